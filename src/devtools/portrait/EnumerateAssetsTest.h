#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class EnumerateAssets;

namespace platform {
class Binder;
}

// The viewer scene's glue: waits until the enumerator is ready and hands it to the viewer on
// the main camera's object.
class EnumerateAssetsTest final : public platform::Component {
public:
    platform::Ref<EnumerateAssets> enumerator;

    void Bind(platform::Binder& b);

protected:
    void Start() override;

private:
    platform::Routine HandOver();
};
