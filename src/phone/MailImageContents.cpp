/*
 * Opens a picture bubble: Start sets the row height, then starts the growth, the fade and, where
 * there is one, the delayed read mark. Scale grows icon and picture together and keeps the row
 * height in step.
 */
#include "phone/MailImageContents.h"

#include <algorithm>

#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void MailImageContents::Start() {
    const platform::Image* picture = image.Get();
    // Without a sprite there is no height to open to, so the bubble stays as the template has it.
    if (!picture || !picture->GetSprite()) return;
    SetOwnHeight(PictureHeight());
    ContentsScaleMotion(startSize, endSize, frameTime);
    ParentAlphaMotion(0, 1, frameTime);
    if (readIcon.Get()) WaitShowReadIcon(frameTime * 2);
}

void MailImageContents::ContentsScaleMotion(platform::Vector3 startSize, platform::Vector3 endSize,
                                            int frame) {
    StartRoutine(Scale(startSize, endSize, frame));
}

platform::Routine MailImageContents::Scale(platform::Vector3 from, platform::Vector3 to,
                                           int frame) {
    // The taller part decides: an icon of 90 and a picture of 240 give 240, which opens from 120
    // when y starts at 0.5.
    const float row = std::max(IconHeight(), PictureHeight());
    MailImageContents* self = this;
    co_await PhoneMotion::Steps(
        [self, from, to, frame, row](int t) {
            const float x = PhoneMotion::InOutSine(t, from.x, to.x, frame);
            const float y = PhoneMotion::InOutSine(t, from.y, to.y, frame);
            for (platform::Image* part : {self->icon.Get(), self->image.Get()}) {
                if (part) part->Owner()->SetLocalScale({x, y, 1});
            }
            self->SetOwnHeight(row * y);
        },
        frame, 0);
}

void MailImageContents::Bind(platform::Binder& b) {
    b.Ref("icon", icon);
    b.Ref("image", image);
    b.OptionalRef("readIcon", readIcon);
    b.Value("frameTime", frameTime);
    b.Value("startSize", startSize);
    b.Value("endSize", endSize);
}
