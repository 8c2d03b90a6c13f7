/*
 * Drives one image through its modes with two animations, move and alpha, which each mode change
 * ends before setting up the new look. Update turns the object, steps both animations, restarts
 * the blink and lets a decision flash pass into Hidden. Select answers only in the waiting mode
 * that fits its arguments, so ChangeMode has to come first.
 */
#include "presentation/Cursor.h"

#include "motion/ImageAlphaTarget.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kClear{1, 1, 1, 0};
constexpr int32_t kBlinkFrames = 60;
constexpr int32_t kSelectMoveFrames = 20;
}  // namespace

Cursor::Cursor() = default;
Cursor::~Cursor() = default;

void Cursor::Bind(platform::Binder& b) {
    b.Ref("image", image);
    b.Value("normal", normal);
    b.Value("white", white);
    b.Value("textWaitPos", textWaitPos);
    b.Value("selectWaitPos", selectWaitPos);
    b.Value("loversColors", loversColors);
}

void Cursor::Awake() {
    move.SetTarget(Owner());
    alpha.SetTarget(ImageAlphaTarget::Make(image.Get()), false);
}

void Cursor::Place(platform::Vector2 position) {
    Owner()->SetLocalPosition({position.x, position.y, 0});
    Owner()->SetLocalScale({1, 1, 1});
}

void Cursor::SetColor(const platform::Color& color) {
    if (image) image->SetColor(color);
}

void Cursor::ChangeMode(Mode next) {
    mode = next;
    // An animation left running would go on writing position or alpha over the values set below.
    move.End();
    alpha.End();
    platform::Image* im = image.Get();
    // DecisionLove puts in the white sprite, so each mode change brings the normal one back.
    if (im) im->SetSprite(normal);
    switch (next) {
        case Mode::Hidden:
            if (im) im->SetEnabled(false);
            break;
        case Mode::TextWait:
            if (im) im->SetEnabled(true);
            Place(textWaitPos);
            SetColor(kWhite);
            // A single fade from opaque to nothing; Update starts it again when it ends, which
            // makes the blink.
            alpha.StartAlpha(0, kBlinkFrames);
            break;
        case Mode::SelectWait:
            if (im) im->SetEnabled(true);
            Place(selectWaitPos);
            SetColor(kClear);
            break;
        case Mode::TimedSelectWait:
            if (im) im->SetEnabled(true);
            if (platform::RectTransform* rect = platform::RectTransform::Of(Owner())) {
                rect->SetAnchoredPosition({0, 70});
            }
            Owner()->SetLocalScale({1, 1, 1});
            SetColor(kClear);
            break;
        case Mode::Decided:
            if (im) im->SetEnabled(true);
            SetColor(kClear);
            break;
    }
}

// Only y is animated; x stays where ChangeMode placed it.
void Cursor::Select(int32_t y) {
    if (mode != Mode::SelectWait) return;
    move.StartY(y, kSelectMoveFrames, MoveAnim2::Easing::Cubic);
}

void Cursor::Select(int32_t x, int32_t y) {
    if (mode != Mode::TimedSelectWait) return;
    move.StartX(x, kSelectMoveFrames, MoveAnim2::Easing::Cubic);
    move.StartY(y, kSelectMoveFrames, MoveAnim2::Easing::Cubic);
}

void Cursor::DecisionLove(int32_t who) {
    mode = Mode::Decided;
    move.End();
    alpha.End();
    if (platform::Image* im = image.Get()) {
        im->SetEnabled(true);
        im->SetSprite(white);
    }
    // A number outside the list leaves the colour as it was: with 5 colours, -1 and 5 both do.
    if (who >= 0 && static_cast<size_t>(who) < loversColors.size()) {
        SetColor(loversColors[static_cast<size_t>(who)]);
    }
    move.StartScale(400, 40, MoveAnim2::Easing::Cubic);
    // The fade ends 10 frames before the scaling. Update goes by the fade, so the mode is Hidden
    // after 30 frames while the scaling runs on unseen.
    alpha.StartAlpha(0, 30);
}

void Cursor::Update() {
    platform::Vector3 euler = Owner()->LocalEulerAngles();
    // One degree per update makes a full turn in 360, and it goes on in every mode.
    euler.z += 1.0f;
    Owner()->SetLocalEulerAngles(euler);
    move.Update();
    alpha.Update();
    if (mode == Mode::Decided && alpha.IsEnded()) {
        mode = Mode::Hidden;
    } else if (mode == Mode::TextWait && alpha.IsEnded()) {
        SetColor(kWhite);
        alpha.StartAlpha(0, kBlinkFrames);
    }
}
