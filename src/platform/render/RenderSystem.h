#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Camera;
class Drawable;
class SortingGroup;
class World;
struct RenderContext;

// Keeps the enabled cameras, drawables and sorting groups and renders the frame: in the world's
// Render phase every enabled camera in depth order, then the screen overlays (interface canvases
// drawn over everything) in their sorting order. It registers its hooks in the current world the
// first time something registers with it, so a program needs no set-up call.
class RenderSystem {
public:
    // Registers the frame hooks in the current world now (idempotent).
    static void Attach();

    static void AddCamera(Camera* camera);
    static void RemoveCamera(Camera* camera);
    static const std::vector<Camera*>& Cameras();
    static void AddDrawable(Drawable* drawable);
    static void RemoveDrawable(Drawable* drawable);
    // Drawn after all cameras, directly onto the screen, by increasing sorting order.
    static void AddOverlay(Drawable* overlay);
    static void RemoveOverlay(Drawable* overlay);
    static void AddSortingGroup(SortingGroup* group);
    static void RemoveSortingGroup(SortingGroup* group);

    // Work that must run in the Layout phase before any camera draws (the interface's layout
    // and meshes). Returns an id for RemoveLayoutStep.
    static int AddLayoutStep(std::function<void()> step, int order = 0);
    static void RemoveLayoutStep(int id);

    // Draws, in camera order, every drawable the camera sees (used by Camera::Render).
    static void DrawVisible(const Camera& camera, RenderContext& context);
    // Whether every drawable the camera sees is `allowed` or has nothing to draw.
    static bool SeesOnly(const Camera& camera, const Drawable* allowed);
    // One whole frame: cameras, then overlays. The Render hook calls it.
    static void RenderFrame();
};

}  // namespace platform
