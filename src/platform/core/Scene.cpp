/*
 * Looks up a scene's root by exact name; the first match wins.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace platform {

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (SceneObject* o : roots_) {
        if (o->Name() == name) return o;
    }
    return nullptr;
}

}  // namespace platform
