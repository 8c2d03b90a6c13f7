/*
 * Spares a frame its two full-screen copies when leaving them out cannot change the picture.
 * Normally the story cameras draw into the story target, a quad copies that into the composed
 * target, and the screen camera shows the composed target through a second quad. A layout step,
 * registered for the object's lifetime, runs the checks over the current cameras. If they all
 * hold, it sends the story cameras straight to the screen and skips the copying ones; otherwise
 * the usual passes run.
 */
#include "content/startup/ScreenPasses.h"

#include <algorithm>

#include "content/SaveDataScreenShot.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"

namespace {

// After the interface's layout (order 0), whose result says which canvases draw anything.
constexpr int kLayoutOrder = 100;

// The viewport is in fractions of the target, so just (0, 0, 1, 1) passes; a height of 0.75 would
// leave a strip untouched.
bool CoversItsTarget(const platform::Camera& camera) {
    const platform::Rect& r = camera.ViewportRect();
    return r.x == 0 && r.y == 0 && r.width == 1 && r.height == 1;
}

// Whether the quad draws, replacing what is there, exactly the texture.
bool CopiesExactly(platform::MeshRenderer& quad, const platform::RenderTarget* texture) {
    // A property block can change what one quad draws without touching its material, so a filled
    // block rules the quad out.
    if (!quad.IsActiveAndEnabled() || !quad.PropertyBlock().IsEmpty()) return false;
    const platform::Material* material = quad.SharedMaterial().get();
    const platform::Material* copy = platform::DefaultMaterials::Copy();
    // Shaders are compared, not materials, so a separate material with the copy shader passes if
    // its main texture is this target.
    return material && copy && material->GetShader() == copy->GetShader() &&
           material->MainTexture().get() == texture;
}

}  // namespace

ScreenPasses::ScreenPasses(std::shared_ptr<platform::RenderTarget> story,
                           std::shared_ptr<platform::RenderTarget> composed,
                           platform::MeshRenderer* storyQuad, platform::Camera* screenCamera,
                           platform::MeshRenderer* screenQuad)
    : story_(std::move(story)),
      composed_(std::move(composed)),
      storyQuad_(storyQuad),
      screenCamera_(screenCamera),
      screenQuad_(screenQuad) {
    layoutStep_ = platform::RenderSystem::AddLayoutStep([this] { Choose(); }, kLayoutOrder);
}

ScreenPasses::~ScreenPasses() {
    // The step's lambda holds this object's bare pointer, so it must go before the object does.
    platform::RenderSystem::RemoveLayoutStep(layoutStep_);
}

bool ScreenPasses::CanDrawStraight() const {
    const platform::RenderTarget* story = story_.get();
    const platform::RenderTarget* composed = composed_.get();
    platform::Camera* screen = screenCamera_.Get();
    platform::MeshRenderer* screenQuad = screenQuad_.Get();
    platform::MeshRenderer* storyQuad = storyQuad_.Get();
    if (!story || !composed || !screen || !screenQuad || !storyQuad) return false;
    // The copies also scale: a 1280x720 target on a 1920x1080 screen still needs them.
    if (story->Width() != platform::Screen::Width() ||
        story->Height() != platform::Screen::Height())
        return false;
    if (SaveDataScreenShot::PicturePending()) return false;
    if (!CopiesExactly(*storyQuad, story) || !CopiesExactly(*screenQuad, composed)) return false;

    // The story cameras must all draw before the story quad is copied, and that copy before
    // the screen camera shows it; the first story camera clears the whole target.
    const platform::Camera* firstStory = nullptr;
    float lastStory = 0, firstComposed = 0, lastComposed = 0;
    bool anyComposed = false, quadCopied = false;
    if (!screen->IsActiveAndEnabled()) return false;
    for (const platform::Camera* camera : platform::RenderSystem::Cameras()) {
        if (!camera->IsActiveAndEnabled()) continue;
        const platform::RenderTarget* target = camera->TargetTexture().get();
        const float depth = camera->Depth();
        if (camera == screen) {
            if (target || !camera->DrawsOnlyDrawables() || !CoversItsTarget(*camera) ||
                !screenQuad->IsDrawnBy(*camera) ||
                !platform::RenderSystem::SeesOnly(*camera, screenQuad))
                return false;
        } else if (target == story) {
            // The order of the next two lines matters: a null firstStory marks the first story
            // camera, whose depth is taken as it is. With depths -3 and -2 lastStory becomes -2; a
            // maximum with the initial 0 would give 0.
            if (!camera->DrawsOnlyDrawables()) return false;
            lastStory = firstStory ? std::max(lastStory, depth) : depth;
            if (!firstStory || depth < firstStory->Depth()) firstStory = camera;
        } else if (target == composed) {
            // A camera on the composed target may miss the quad, but it must see nothing else, as
            // its output is dropped.
            if (!camera->DrawsOnlyDrawables() ||
                !platform::RenderSystem::SeesOnly(*camera, storyQuad))
                return false;
            if (storyQuad->IsDrawnBy(*camera)) {
                if (!CoversItsTarget(*camera)) return false;
                quadCopied = true;
            }
            firstComposed = anyComposed ? std::min(firstComposed, depth) : depth;
            lastComposed = anyComposed ? std::max(lastComposed, depth) : depth;
            anyComposed = true;
        } else if (!target) {
            return false;  // something else draws onto the screen
        }
    }
    // Past this point a composed camera was found, so both composed depths are set.
    if (!firstStory || !quadCopied) return false;
    if (firstStory->ClearFlags() != platform::CameraClearFlags::SolidColor ||
        !CoversItsTarget(*firstStory))
        return false;
    // Story depths 0 and 1, composed 2 and screen 3 pass; equal depths fail, as they do not settle
    // which camera draws first.
    return lastStory < firstComposed && lastComposed < screen->Depth();
}

bool ScreenPasses::Choose() {
    // Nothing is overridden until every check has passed, so a refused frame keeps all its usual
    // passes.
    if (!CanDrawStraight()) return false;
    using Override = platform::Camera::FrameOverride;
    for (platform::Camera* camera : platform::RenderSystem::Cameras()) {
        const platform::RenderTarget* target = camera->TargetTexture().get();
        if (target == story_.get()) {
            camera->OverrideNextFrame(Override::ToScreen);
        } else if (target == composed_.get() || camera == screenCamera_.Get()) {
            // The story target gets no new picture in such a frame, so a copy left running would
            // put an old one over the screen.
            camera->OverrideNextFrame(Override::Skip);
        }
    }
    return true;
}
