#pragma once

#include <functional>
#include <memory>

#include "platform/core/Routine.h"

namespace platform {
class Material;
}

// The eased write of one float property of a material, as a routine that resumes once a frame
// (with Easing::InOutSine):
//   on the starting call it writes `from`; after an optional hold of `waitFrames` frames it
//   writes the curve at step k = 1..frames, one step a frame, `to` at step frames + 1, and on the
//   following frame `to` once more, runs the end action and ends.
// So nothing beyond the end of the curve is ever written, and with frames 1 the starting call
// already shows `to`.
//
// A second property (`followId`, unless it is -1) may follow the eased steps from `followFrom`
// to 1 (the distortion's size); the closing write touches only the main property.
class MaterialEase {
public:
    struct Follow {
        int id;
        float from;
    };
    static constexpr Follow NoFollow{-1, 0};

    static platform::Routine Run(std::shared_ptr<platform::Material> material, int propertyId,
                                 float from, float to, int frames, int waitFrames = 0,
                                 std::function<void()> onEnd = {}, Follow follow = NoFollow);
};
