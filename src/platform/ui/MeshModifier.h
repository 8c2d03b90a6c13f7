#pragma once

#include "platform/core/Component.h"

namespace platform {

class Graphic;
class VertexHelper;

// A component that changes the mesh of the graphic on its object each time that mesh is built
// (vertex positions and colours): vertex gradients, outlines, skews. Enabling or disabling it
// rebuilds the graphic; call SetDirty when its own settings change.
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    // Has the graphic build its mesh again.
    void SetDirty();
    Graphic* TargetGraphic() const;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace platform
