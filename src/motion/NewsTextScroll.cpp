/*
 * Keeps a line of text running by moving three text objects and putting one that has left behind
 * its predecessor. Start makes the two copies, SetText fills and places all three and sets start_,
 * and LateUpdate then moves them until Clear. SetText has to come after Start, which hides the
 * lines and leaves the ticker stopped. The stored positions pos1_ to pos3_ drive the motion, and
 * the objects are only written from them.
 */
#include "motion/NewsTextScroll.h"

#include <cmath>

#include "motion/UiObjectCopy.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

platform::Text* TextOf(platform::RectTransform* r) {
    return r ? r->Owner()->GetComponent<platform::Text>() : nullptr;
}

}  // namespace

void NewsTextScroll::Awake() {
    if (platform::RectTransform* r = textRect.Get()) initPos_ = r->Owner()->LocalPosition();
}

void NewsTextScroll::Start() {
    if (platform::RectTransform* r = textRect.Get()) {
        // The copies are made before Show(false), so that it hides them along with the authored
        // text.
        copyTxetRect_ = platform::RectTransform::Of(UiObjectCopy::Copy(r->Owner(), Owner()));
        copyTxetRect2_ = platform::RectTransform::Of(UiObjectCopy::Copy(r->Owner(), Owner()));
    }
    Show(false);
    start_ = false;
}

platform::RectTransform* NewsTextScroll::Line(int i) const {
    switch (i) {
        case 0:
            return textRect.Get();
        case 1:
            return copyTxetRect_.Get();
        case 2:
            return copyTxetRect2_.Get();
        default:
            return nullptr;
    }
}

void NewsTextScroll::Show(bool shown) {
    if (auto* background = Owner()->GetComponent<platform::Image>()) background->SetEnabled(shown);
    for (int i = 0; i < 3; ++i) {
        if (platform::Text* t = TextOf(Line(i))) t->SetEnabled(shown);
    }
}

void NewsTextScroll::PlaceCopies() {
    platform::RectTransform* first = Line(0);
    platform::RectTransform* copy = Line(1);
    platform::RectTransform* copy2 = Line(2);
    if (!first || !copy || !copy2) return;
    // The copies are placed from where the first line stands now, so a new text set during a run
    // carries on from there. Only x is changed.
    const float step = textRectSize_ + textSpan;
    const platform::Vector3 p = first->Owner()->LocalPosition();
    const platform::Vector3 c = copy->Owner()->LocalPosition();
    copy->Owner()->SetLocalPosition({p.x + step, c.y, c.z});
    const platform::Vector3 c2 = copy2->Owner()->LocalPosition();
    copy2->Owner()->SetLocalPosition({p.x + 2 * step, c2.y, c2.z});
}

void NewsTextScroll::SetText(const std::string& newsText) {
    Show(true);
    for (int i = 0; i < 3; ++i) {
        if (platform::Text* t = TextOf(Line(i))) t->SetText(newsText);
    }
    platform::Text* first = TextOf(Line(0));
    // The spacing depends on the width of the new text, so it is measured after the text is set
    // and before the copies are placed.
    textRectSize_ = first ? first->PreferredWidth() : 0;
    PlaceCopies();
    if (!Line(0) || !Line(1) || !Line(2)) return;
    pos1_ = Line(0)->Owner()->LocalPosition();
    pos2_ = Line(1)->Owner()->LocalPosition();
    pos3_ = Line(2)->Owner()->LocalPosition();
    start_ = true;
}

void NewsTextScroll::LateUpdate() {
    if (!start_) return;
    platform::RectTransform* lines[3] = {Line(0), Line(1), Line(2)};
    if (!lines[0] || !lines[1] || !lines[2]) return;
    platform::Vector3* pos[3] = {&pos1_, &pos2_, &pos3_};
    const float limit = 1.5f * textRectSize_;
    const float step = textRectSize_ + textSpan;
    // Each line follows the one before it in the cycle: the first follows the second copy.
    for (int i = 0; i < 3; ++i) {
        // With width 200 the limit is 300 and the step 300. Starting at 0, 300 and 600 with speed
        // 1, the first line reaches -301 while the third is at 299, so the first goes to 599. A
        // line beyond the limit on the right also passes the test, but is only put where it
        // already belongs, one step after its predecessor.
        if (std::fabs(pos[i]->x) > limit) {
            pos[i]->x = pos[(i + 2) % 3]->x + step;
            break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        pos[i]->x -= textScrollSpeed;
        lines[i]->Owner()->SetLocalPosition(*pos[i]);
        // The offsets are read after the position is written, so their x keeps the move just made
        // while their y is set to 0.
        const platform::Vector2 lo = lines[i]->OffsetMin();
        const platform::Vector2 hi = lines[i]->OffsetMax();
        lines[i]->SetOffsetMin({lo.x, 0});
        lines[i]->SetOffsetMax({hi.x, 0});
    }
}

void NewsTextScroll::Clear() {
    for (int i = 0; i < 3; ++i) {
        if (platform::Text* t = TextOf(Line(i))) t->SetText("");
    }
    // The first line goes home before PlaceCopies, which measures from it.
    if (platform::RectTransform* first = Line(0)) first->Owner()->SetLocalPosition(initPos_);
    PlaceCopies();
    Show(false);
    start_ = false;
}

void NewsTextScroll::Bind(platform::Binder& b) {
    b.Ref("textRect", textRect);
    b.Value("textScrollSpeed", textScrollSpeed);
}
