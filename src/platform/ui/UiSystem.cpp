/*
 * Runs the interface layout step in a fixed order: scale factors, root rectangles, layout rebuild,
 * then canvas preparation, each using what came before.
 */
#include "platform/ui/UiSystem.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"

namespace platform {

void UiSystem::Ensure() {
    // Keeps repeated calls from adding the step twice; Attach still runs on each call.
    static bool registered = false;
    if (!registered) {
        registered = true;
        RenderSystem::AddLayoutStep([] { UpdateLayout(); }, 0);
    }
    RenderSystem::Attach();
}

void UiSystem::UpdateLayout() {
    for (CanvasScaler* s : CanvasScaler::All())
        s->Handle();
    const auto& canvases = Canvas::All();
    for (size_t i = 0; i < canvases.size(); ++i)
        canvases[i]->UpdateRootRect();
    LayoutRebuilder::RebuildAll();
    for (size_t i = 0; i < canvases.size(); ++i)
        canvases[i]->Prepare();
}

}  // namespace platform
