/*
 * Keeps the registered cameras, drawables, overlays, groups and layout steps in one shared State
 * and turns them into a frame. Registration hooks the system into the current world; layout steps
 * then run in the Layout phase and RenderFrame in the Render phase. Each pass builds sort keys in
 * a shared scratch list, sorts them and calls Draw in that order.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/WorldAttachment.h"

namespace platform {
namespace {

struct Level {
    int order = 0;
    float z = 0;
    uint64_t seq = 0;
    const void* group = nullptr;  // the sorting group of this level, nullptr for the drawable
};

struct Entry {
    Drawable* drawable = nullptr;
    // Outermost sorting group first, the drawable itself last; depth counts the levels in use.
    Level levels[4];
    int depth = 0;
};

struct LayoutStep {
    int id;
    int order;
    std::function<void()> fn;
};

struct State {
    WorldAttachment attachment;
    std::vector<Camera*> cameras;
    std::vector<Drawable*> drawables;
    std::vector<Drawable*> overlays;
    std::vector<SortingGroup*> groups;
    std::vector<LayoutStep> layoutSteps;
    int nextLayoutStep = 1;
    uint64_t nextSequence = 1;
    std::vector<Entry> scratch;
    std::vector<Camera*> cameraOrder;
};

State& S() {
    static State s;
    return s;
}

// Compares level by level from the outside, skipping groups both entries share; the shorter entry
// repeats its last level. A drawable of order 9 inside a group of order 2 comes before an
// ungrouped one of order 5, because 2 is compared with 5 and the 9 is never reached.
bool Before(const Entry& a, const Entry& b) {
    const int n = std::max(a.depth, b.depth);
    for (int i = 0; i < n; ++i) {
        const Level& la = a.levels[std::min(i, a.depth - 1)];
        const Level& lb = b.levels[std::min(i, b.depth - 1)];
        if (la.group && la.group == lb.group) continue;
        if (la.order != lb.order) return la.order < lb.order;
        if (la.z != lb.z) return la.z > lb.z;  // farther first
        return la.seq < lb.seq;
    }
    return false;
}

void BuildEntry(Entry& e, Drawable* d) {
    e.drawable = d;
    SceneObject* self = d->DrawableObject();
    // Groups from the innermost outwards, then reversed.
    SortingGroup* chain[3];
    int n = 0;
    if (!S().groups.empty()) {
        for (SceneObject* o = self; o && n < 3; o = o->Parent()) {
            for (SortingGroup* g : S().groups) {
                if (g->Owner() == o) chain[n++] = g;
            }
        }
    }
    e.depth = 0;
    for (int i = n - 1; i >= 0; --i) {
        Level& l = e.levels[e.depth++];
        l.order = chain[i]->SortingOrder();
        l.z = chain[i]->Owner()->Position().z;
        // The group's address breaks ties, so two groups equal in order and z do not mix their
        // members.
        l.seq = reinterpret_cast<uintptr_t>(chain[i]);
        l.group = chain[i];
    }
    Level& leaf = e.levels[e.depth++];
    leaf.order = d->SortingOrder();
    // Sums local z up the parents, leaving out their rotation and scale: 1 under 2 under 3 gives
    // 6.
    leaf.z = self->LocalPosition().z;
    for (SceneObject* p = self->Parent(); p; p = p->Parent())
        leaf.z += p->LocalPosition().z;
    leaf.seq = d->DrawSequence();
    leaf.group = nullptr;
}

// Draws the drawables in sorting order; with a camera, only those it sees.
void DrawSorted(const std::vector<Drawable*>& drawables, const Camera* camera,
                RenderContext& context) {
    // Drawing may not change the list; a copy of the pointers is not needed.
    std::vector<Entry>& entries = S().scratch;
    // The list is reused so that its capacity carries over between passes. A Draw must not start
    // another sorted pass, which would clear the list being walked.
    entries.clear();
    for (Drawable* d : drawables) {
        if (camera && !d->IsDrawnBy(*camera)) continue;
        entries.emplace_back();
        BuildEntry(entries.back(), d);
    }
    std::sort(entries.begin(), entries.end(), Before);
    for (const Entry& e : entries)
        e.drawable->Draw(context);
}

void RunLayout() {
    for (size_t i = 0; i < S().layoutSteps.size(); ++i)
        S().layoutSteps[i].fn();
}

}  // namespace

// Layer 5 needs bit 5 (value 32) in the culling mask. A drawable without an object counts as layer
// 0, and the range check keeps the shift valid.
bool Drawable::IsDrawnBy(const Camera& camera) const {
    const SceneObject* o = DrawableObject();
    const int layer = o ? o->Layer() : 0;
    return layer >= 0 && layer < 32 && (camera.CullingMask() & (1 << layer)) != 0;
}

void RenderSystem::Attach() {
    // Without a world no hooks are added, but callers still store what they register; a later
    // registration that calls Attach can then add the hooks.
    if (!World::Exists()) return;
    World& world = World::Current();
    State& s = S();
    if (s.attachment.IsAttachedTo(world)) return;
    // The world keeps the token in a release handler (never copied per frame); the frame hooks
    // capture nothing, so running them allocates nothing.
    auto token = s.attachment.Attach(world);
    world.AddReleaseHandler([token] {});
    world.AddHook(
        World::Phase::Layout, [] { RunLayout(); }, 0);
    world.AddHook(
        World::Phase::Render, [] { RenderFrame(); }, 0);
    world.AddHook(
        World::Phase::EndOfFrame, [] { RenderTarget::TrimPool(300); }, 0);
}

void RenderSystem::AddCamera(Camera* camera) {
    Attach();
    S().cameras.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) {
    std::erase(S().cameras, camera);
}

const std::vector<Camera*>& RenderSystem::Cameras() {
    return S().cameras;
}

void RenderSystem::AddDrawable(Drawable* drawable) {
    Attach();
    // A fresh number on each registration puts a re-added drawable after others of equal order and
    // z. Overlays draw from the same counter.
    drawable->SetDrawSequence(S().nextSequence++);
    S().drawables.push_back(drawable);
}

void RenderSystem::RemoveDrawable(Drawable* drawable) {
    std::erase(S().drawables, drawable);
}

void RenderSystem::AddOverlay(Drawable* overlay) {
    Attach();
    overlay->SetDrawSequence(S().nextSequence++);
    S().overlays.push_back(overlay);
}

void RenderSystem::RemoveOverlay(Drawable* overlay) {
    std::erase(S().overlays, overlay);
}

void RenderSystem::AddSortingGroup(SortingGroup* group) {
    S().groups.push_back(group);
}

void RenderSystem::RemoveSortingGroup(SortingGroup* group) {
    std::erase(S().groups, group);
}

int RenderSystem::AddLayoutStep(std::function<void()> step, int order) {
    Attach();
    State& s = S();
    const int id = s.nextLayoutStep++;
    s.layoutSteps.push_back({id, order, std::move(step)});
    // Stable, so steps of equal order run as they were added: orders 0, 10, 0 run first, third,
    // second.
    std::stable_sort(s.layoutSteps.begin(), s.layoutSteps.end(),
                     [](const LayoutStep& a, const LayoutStep& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveLayoutStep(int id) {
    std::erase_if(S().layoutSteps, [id](const LayoutStep& s) { return s.id == id; });
}

void RenderSystem::DrawVisible(const Camera& camera, RenderContext& context) {
    DrawSorted(S().drawables, &camera, context);
}

bool RenderSystem::SeesOnly(const Camera& camera, const Drawable* allowed) {
    for (const Drawable* d : S().drawables) {
        // An `allowed` of nullptr exempts no drawable, so the first visible one with something to
        // draw makes the answer false.
        if (d != allowed && d->IsDrawnBy(camera) && !d->HasNothingToDraw()) return false;
    }
    return true;
}

void RenderSystem::RenderFrame() {
    State& s = S();
    // The frame walks a copy: a camera added during a Render call waits for the next frame, and
    // one removed is still visited, so it must live until the loop ends.
    s.cameraOrder = s.cameras;
    // Insertion sort: stable, and without the temporary buffer of std::stable_sort.
    for (size_t i = 1; i < s.cameraOrder.size(); ++i) {
        Camera* c = s.cameraOrder[i];
        size_t j = i;
        // The strict comparison keeps cameras of equal depth in registration order: depths 2, 0, 0
        // for A, B, C give B, C, A.
        for (; j > 0 && s.cameraOrder[j - 1]->Depth() > c->Depth(); --j)
            s.cameraOrder[j] = s.cameraOrder[j - 1];
        s.cameraOrder[j] = c;
    }
    for (Camera* c : s.cameraOrder) {
        if (c->IsActiveAndEnabled()) c->Render();
    }
    if (!s.overlays.empty()) {
        DrawBatcher& batcher = DrawBatcher::Instance();
        const int w = Screen::Width(), h = Screen::Height();
        Matrix4 pixels =
            Matrix4::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), -100000, 100000);
        // One unit is one pixel from the bottom left. The null camera given to DrawSorted below
        // turns off the layer test, so every overlay is drawn.
        batcher.BeginPass(nullptr, {0, 0, w, h}, pixels);
        RenderContext ctx{batcher, nullptr, w, h};
        DrawSorted(s.overlays, nullptr, ctx);
        batcher.Flush();
    }
    Graphics::EndFrame();
}

}  // namespace platform
