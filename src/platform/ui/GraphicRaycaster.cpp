#include "platform/ui/GraphicRaycaster.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

Canvas* GraphicRaycaster::GetCanvas() const {
    Canvas* c = Owner()->GetComponent<Canvas>();
    return c ? c->RootCanvas() : nullptr;
}

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* c = GetCanvas();
    return c ? c->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Camera* cam = canvas->EventCamera();
    const Vector2 sp = eventData.position;
    if (cam) {
        const RectInt r = cam->PixelRect();
        if (sp.x < r.x || sp.y < r.y || sp.x > r.x + r.width || sp.y > r.y + r.height) return;
    }
    const Canvas* own = Owner()->GetComponent<Canvas>();
    // The canvas lists its graphics in drawing order (each one's depth is its place there), so
    // walking the list from its end gives the hits topmost first, with no sort (and no sort
    // buffer on every frame that the pointer is over something).
    const auto& graphics = canvas->Graphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->RaycastTarget() || g->Depth() < 0) continue;
        // Each canvas answers for its own graphics; nested canvases have their own raycasters.
        if (g->NearestCanvas() != own) continue;
        if (ignoreReversedGraphics_) {
            const Matrix4 m = g->Owner()->WorldMatrix();
            if (m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0) < 0) continue;
        }
        if (!g->Raycast(sp, cam)) continue;
        RaycastResult r;
        r.gameObject = g->Owner();
        r.module = this;
        r.depth = g->Depth();
        r.sortingOrder = canvas->SortingOrder();
        r.cameraDepth = cam ? cam->Depth() : 1e9f;
        r.screenPosition = sp;
        r.worldPosition = RectTransformUtility::ScreenToWorld(sp, cam);
        results.push_back(r);
    }
}

void GraphicRaycaster::Bind(Binder& b) {
    b.Value("ignoreReversedGraphics", ignoreReversedGraphics_);
}

}  // namespace platform
