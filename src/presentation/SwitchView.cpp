/*
 * Runs a picture sequence as one routine over two stacked renderers and a wipe material. Start
 * enters Hoge, which checks the pictures and renderers and then starts Sequence; both the full run
 * and a refused one end in Finish. With the constants of the class a run lasts 60 + 5 * 30 + 60 =
 * 270 frames.
 */
#include "presentation/SwitchView.h"

#include <algorithm>
#include <string>

#include "content/StoryTrace.h"
#include "content/Util.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/IStoryInsertListener.h"

namespace {

// The cubic ease-out, clamped where it moves the insert.
float EaseOut(float p) {
    // Fast at first, slow at the end: p = 0 gives 0, p = 0.5 gives 0.875 and p = 1 gives 1.
    const float u = p - 1.0f;
    return u * u * u + 1.0f;
}

float Clamped(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

platform::Vector3 Lerp(const platform::Vector3& a, const platform::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

void Trace(const std::string& what) {
    if (StoryTrace::Enabled()) StoryTrace::Write("insert SwitchView " + what);
}

}  // namespace

void SwitchView::Bind(platform::Binder& b) {
    b.OptionalRef("main", main);
    b.Value("sp", sp);
    b.OptionalRef("fore", fore);
    b.OptionalRef("back", back);
    b.Value("mat", mat);
    b.Value("startPos", startPos);
    b.Value("startScale", startScale);
    b.Value("finishPos", finishPos);
    b.Value("finishScale", finishScale);
    // Bound by name as well, so the run can be started through the binder's method name and not
    // just from Start.
    b.Method("Hoge", [this] { Hoge(); });
}

void SwitchView::Start() {
    if (!mat && fore) mat = fore->GetMaterial();
    Hoge();
}

void SwitchView::Hoge() {
    Owner()->SetActive(true);
    if (sp.size() < PictureCount || !fore || !back) {
        // The run shows six pictures on two renderers; without them it would index past its
        // pictures. It hands the story back at once instead.
        Util::LogErr("SwitchView: " + std::to_string(sp.size()) + " pictures" +
                     (fore && back ? "" : " and no front or back picture") + "; " +
                     std::to_string(PictureCount) + " are needed; the insert ends at once");
        // Finish still reports to the story, which would otherwise go on waiting for the insert's
        // end.
        Finish();
        return;
    }
    Trace("start");
    StartRoutine(Sequence());
}

void SwitchView::Increment(int index) {
    // A negative index turns into a huge unsigned value and fails the size check below.
    const auto i = static_cast<size_t>(index);
    if (fore && i < sp.size()) fore->SetSprite(sp[i]);
    if (back && i + 1 < sp.size()) back->SetSprite(sp[i + 1]);
    // Back to 0 together with the new pictures, so the front one covers the back one again before
    // the next wipe.
    if (mat) mat->SetFloat(ThresholdName, 0);
}

platform::Routine SwitchView::Sequence() {
    platform::SceneObject* self = Owner();
    fore->SetColor({0, 0, 0, 1});
    back->SetColor({1, 1, 1, 1});
    Increment(0);
    // Zoom out: the front picture from black to white, the insert from its start place.
    for (int f = 1; f <= ScaleFrames; ++f) {
        const float p = static_cast<float>(f) / ScaleFrames;
        const float c = Clamped(EaseOut(p));
        // The brightness follows the plain progress p, while place and size follow the eased c.
        if (fore) fore->SetColor({p, p, p, 1});
        self->SetLocalPosition(Lerp(startPos, {0, 0, 0}, c));
        self->SetLocalScale(Lerp(startScale, {1, 1, 1}, c));
        co_await platform::NextFrame{};
    }
    // Six pictures need five wipes. The first pair is already set, so picture 0 skips Increment;
    // the last wipe, picture 4, goes from sp[4] to sp[5].
    for (int picture = 0; picture < PictureCount - 1; ++picture) {
        if (picture > 0) Increment(picture);
        for (int f = 1; f <= SlideFrames; ++f) {
            if (mat) mat->SetFloat(ThresholdName, EaseOut(static_cast<float>(f) / SlideFrames));
            co_await platform::NextFrame{};
        }
    }
    // Zoom in on the last picture, from white to black.
    for (int f = 1; f <= ScaleFrames; ++f) {
        const float p = static_cast<float>(f) / ScaleFrames;
        const float c = Clamped(EaseOut(p));
        // After the last wipe the visible picture is sp[5] on the back renderer, so that one is
        // darkened.
        if (back) back->SetColor({1 - p, 1 - p, 1 - p, 1});
        self->SetLocalPosition(Lerp({0, 0, 0}, finishPos, c));
        self->SetLocalScale(Lerp({1, 1, 1}, finishScale, c));
        co_await platform::NextFrame{};
    }
    Finish();
}

void SwitchView::Finish() {
    Owner()->SetActive(false);
    Trace("end");
    if (IStoryInsertListener* story = IStoryInsertListener::Resolve(main)) story->EndExtra();
}
