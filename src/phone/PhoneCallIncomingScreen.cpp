/*
 * Shows the press on the accept icon of the ringing screen: the icon darkens while a halo grows
 * and fades. Default puts back what PushIconMotion changes, so the same screen can ring again.
 */
#include "phone/PhoneCallIncomingScreen.h"

#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void PhoneCallIncomingScreen::Default() {
    if (platform::Image* icon = acceptIcon.Get()) icon->SetColor({1, 1, 1, 1});
    // A finished motion leaves the halo clear and at endSize, so both its colour and its scale are
    // restored.
    if (platform::Image* h = halo.Get()) {
        h->SetColor({1, 1, 1, 1});
        h->Owner()->SetLocalScale(startSize);
    }
}

void PhoneCallIncomingScreen::PushIconMotion(int frame) {
    if (platform::Image* icon = acceptIcon.Get()) icon->SetColor({0.8f, 0.8f, 0.8f, 1});
    ActAlphaAndScaleMotion(halo.Get(), startSize, endSize, frame);
}

// The size parameters hide the members of the same name, so the motion uses the values passed in.
void PhoneCallIncomingScreen::ActAlphaAndScaleMotion(platform::Image* image,
                                                     platform::Vector3 startSize,
                                                     platform::Vector3 endSize, int frame) {
    if (image) StartRoutine(Halo(image, startSize, endSize, frame));
}

platform::Routine PhoneCallIncomingScreen::Halo(platform::Image* image, platform::Vector3 from,
                                                platform::Vector3 to, int frame) {
    // The image is looked up again on each step, so the motion skips its writes once it is gone.
    // The lambda may capture target by reference because this routine's frame holds it until Steps
    // has finished.
    platform::Ref<platform::Image> target(image);
    co_await PhoneMotion::Steps(
        [&target, from, to, frame](int t) {
            platform::Image* i = target.Get();
            if (!i) return;
            platform::Color c = i->GetColor();
            c.a = PhoneMotion::InOutSine(t, 1, 0, frame);
            i->SetColor(c);
            const platform::Vector3 s = i->Owner()->LocalScale();
            i->Owner()->SetLocalScale({PhoneMotion::InOutSine(t, from.x, to.x, frame),
                                       PhoneMotion::InOutSine(t, from.y, to.y, frame), s.z});
        },
        frame, 0);
}

void PhoneCallIncomingScreen::Bind(platform::Binder& b) {
    b.Ref("acceptIcon", acceptIcon);
    b.Ref("halo", halo);
    b.Value("startSize", startSize);
    b.Value("endSize", endSize);
}
