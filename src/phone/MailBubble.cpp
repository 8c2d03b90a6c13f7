/*
 * Carries out what the bubbles share: the row height, the fade of the whole bubble and the delayed
 * read mark. Fade and read mark run as routines started on the component, so their callers go on
 * without waiting for them.
 */
#include "phone/MailBubble.h"

#include "phone/PhoneMotion.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

float MailBubble::SpriteHeight(const platform::Image* image) {
    return image && image->GetSprite() ? image->GetSprite()->GetRect().height : 0;
}

void MailBubble::SetOwnHeight(float height) {
    if (platform::RectTransform* own = platform::RectTransform::Of(Owner())) {
        own->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height);
    }
}

void MailBubble::ParentAlphaMotion(float startVal, float endVal, int frame) {
    StartRoutine(Alpha(startVal, endVal, frame));
}

platform::Routine MailBubble::Alpha(float from, float to, int frame) {
    platform::CanvasGroup* group = Owner()->GetComponent<platform::CanvasGroup>();
    // Without a CanvasGroup on the bubble's own object nothing can fade, and the routine ends at
    // once.
    if (!group) co_return;
    co_await PhoneMotion::Steps(
        [group, from, to, frame](int t) {
            group->SetAlpha(PhoneMotion::InOutSine(t, from, to, frame));
        },
        frame, 0);
}

void MailBubble::WaitShowReadIcon(int waitFrame) {
    StartRoutine(ReadMark(waitFrame));
}

platform::Routine MailBubble::ReadMark(int waitFrame) {
    platform::Text* mark = readIcon.Get();
    if (!mark) co_return;
    // Hidden first, so a mark that the template left on does not show during the wait.
    mark->Owner()->SetActive(false);
    co_await platform::Frames{waitFrame};
    // Fetched again, because the text may be gone once the frames have passed.
    if (platform::Text* again = readIcon.Get()) again->Owner()->SetActive(true);
}
