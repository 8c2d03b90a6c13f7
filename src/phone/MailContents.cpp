/*
 * Sizes a message bubble to its text and plays its opening. SetTextMsg fills the text, fits the
 * body around it and then sets the row height; Start picks the motion for a typing indicator, a
 * still bubble or a normal one. The growth runs in Scale, which changes the row height along with
 * the scale, while the fade and the read mark come from the base class as separate routines.
 */
#include "phone/MailContents.h"

#include <algorithm>

#include "phone/PhoneMessageContentsDatabase.h"
#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// The z scale is fixed at 1, so the z of startSize and endSize has no effect.
void ScaleXY(platform::SceneObject* o, float x, float y) {
    if (o) o->SetLocalScale({x, y, 1});
}

}  // namespace

void MailContents::Start() {
    if (threePointLeader) {
        // The indicator grows by its icon only and gets no read mark.
        ThreePointLeaderScaleMotion(startSize, endSize, frameTime);
        ParentAlphaMotion(0, 1, frameTime);
        return;
    }
    // A still bubble keeps its scale and row height, and its read mark is on from the start.
    if (noMotion) {
        if (platform::Text* mark = readIcon.Get()) mark->Owner()->SetActive(true);
        return;
    }
    ContentsScaleMotion(startSize, endSize, frameTime);
    ParentAlphaMotion(0, 1, frameTime);
    // Twice the growth time: with the default 15 frames the mark appears after 30.
    if (readIcon.Get()) WaitShowReadIcon(frameTime * 2);
}

float MailContents::BodyHeight() const {
    const platform::SceneObject* body = calloutObj.Get();
    const platform::RectTransform* rect = body ? platform::RectTransform::Of(body) : nullptr;
    return rect ? rect->SizeDelta().y : 0;
}

void MailContents::SetTextMsg(const std::string& fileName) {
    SetTextSize(fileName);
    // Must follow SetTextSize, because BodyHeight reads the body size set there.
    SetOwnHeight(std::max(IconHeight(), BodyHeight()));
}

void MailContents::SetTextSize(const std::string& fileName) {
    platform::Text* text = calloutText.Get();
    if (!text) return;
    // An unknown name keeps the text already there, and the body is still sized to it.
    if (const MessageDatabase* record = PhoneMessageContentsDatabase::Find(fileName)) {
        text->SetText(record->text);
    }
    // The text's own rectangle is the wrap width: a short text is as wide as it runs, a long one
    // wraps there.
    const platform::RectTransform* textRect = platform::RectTransform::Of(text->Owner());
    const float wrap = textRect ? textRect->SizeDelta().x : 0;
    float width = text->PreferredWidth();
    // A text 300 wide with a wrap width of 240 counts as 240, and the paddings of 35 and 20 make
    // the body 295 wide. A wrap width of 0 sets no limit.
    if (wrap > 0) width = std::min(width, wrap);
    const float height = text->PreferredHeight();
    if (platform::SceneObject* body = calloutObj.Get()) {
        if (platform::RectTransform* rect = platform::RectTransform::Of(body)) {
            rect->SetSizeDelta(
                {width + paddingLeft + paddingRight, height + paddingTop + paddingBottom});
        }
    }
}

// The parameters hide the fields of the same names, so the sizes passed in are the ones used.
void MailContents::ContentsScaleMotion(platform::Vector3 startSize, platform::Vector3 endSize,
                                       int frame) {
    StartRoutine(Scale(startSize, endSize, frame, true));
}

void MailContents::ThreePointLeaderScaleMotion(platform::Vector3 startSize,
                                               platform::Vector3 endSize, int frame) {
    StartRoutine(Scale(startSize, endSize, frame, false));
}

platform::Routine MailContents::Scale(platform::Vector3 from, platform::Vector3 to, int frame,
                                      bool body) {
    // The row opens with the bubble: its height follows the eased y scale of the tallest part.
    const float row = body ? std::max(IconHeight(), BodyHeight()) : IconHeight();
    // The full row height is read once, before the first step; a text set during the motion does
    // not change it.
    MailContents* self = this;
    co_await PhoneMotion::Steps(
        [self, from, to, frame, row, body](int t) {
            const float x = PhoneMotion::InOutSine(t, from.x, to.x, frame);
            const float y = PhoneMotion::InOutSine(t, from.y, to.y, frame);
            if (platform::Image* i = self->icon.Get()) ScaleXY(i->Owner(), x, y);
            if (body) ScaleXY(self->calloutObj.Get(), x, y);
            // A row of 80 with y growing from 0.5 to 1 opens from 40 to 80, so the space it takes
            // grows with the bubble.
            self->SetOwnHeight(row * y);
        },
        frame, 0);
}

void MailContents::Bind(platform::Binder& b) {
    b.Ref("icon", icon);
    b.OptionalRef("online", online);
    // These parts may be absent: the code using them checks first, and without a body BodyHeight
    // gives 0.
    b.OptionalRef("readIcon", readIcon);
    b.OptionalRef("calloutObj", calloutObj);
    b.OptionalRef("calloutText", calloutText);
    b.Value("frameTime", frameTime);
    b.Value("startSize", startSize);
    b.Value("endSize", endSize);
    b.Value("threePointLeader", threePointLeader);
    b.Value("noMotion", noMotion);
}
