#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Component;
class SceneObject;

// Where a curve of a clip writes: a field of a component (found through the component's
// Animatable declaration) or a property of the engine's own types set through a setter.
// Writing checks that the component (or object) still exists.
struct AnimatedProperty {
    enum class Kind { None, Float, Int, Bool, Color, Vector2, Vector3 };

    Kind kind = Kind::None;
    void* field = nullptr;  // the field itself, when the component declared it
    // A setter for engine properties; takes up to four channels.
    std::function<void(const float*)> setter;
    Ref<Object> owner;  // the component or object the field lives in

    bool Valid() const { return kind != Kind::None && (field || setter); }
    static int Channels(Kind kind);
    // Writes the channels; nothing when the owner is gone.
    void Write(const float* values) const;
};

}  // namespace platform
