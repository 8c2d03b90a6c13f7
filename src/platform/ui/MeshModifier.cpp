/*
 * Looks up the graphic on the modifier's own object and marks its vertices dirty; without one,
 * nothing happens.
 */
#include "platform/ui/MeshModifier.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace platform {

Graphic* MeshModifier::TargetGraphic() const {
    return Owner() ? Owner()->GetComponent<Graphic>() : nullptr;
}

void MeshModifier::SetDirty() {
    if (Graphic* g = TargetGraphic()) g->SetVerticesDirty();
}

}  // namespace platform
