#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// Switches on the scope part of a name; it never switches any of them off (the dispatcher's
// Clear switches the whole set piece off).
class ObjectControllerForScope : public platform::Component {
public:
    platform::SceneObject* scopeOpen = nullptr;
    platform::SceneObject* scopeClose = nullptr;
    platform::SceneObject* vibeImageLoop = nullptr;

    void SetScopeObject(std::string_view name);
    void Bind(platform::Binder& b);
};
