/*
 * Plays a one-shot flash on a ring image and then destroys the scene object that carries it. Awake
 * hides the ring at its start size, and Start launches Flash, which drives the fade and growth
 * through PhoneMotion::Steps. Awake and Flash both read the bound sizes, so Bind has to fill them
 * first.
 */
#include "phone/NumberButtonMotion.h"

#include "phone/PhoneMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void NumberButtonMotion::Awake() {
    if (platform::Image* ring = halo.Get()) {
        ring->SetColor({1, 1, 1, 0});
        ring->Owner()->SetLocalScale(startSize);
    }
}

void NumberButtonMotion::Start() {
    StartRoutine(Flash());
}

platform::Routine NumberButtonMotion::Flash() {
    NumberButtonMotion* self = this;
    // The length is copied once, so a later change to frame cannot move the end step that the
    // callback compares against.
    const int frames = frame;
    co_await PhoneMotion::Steps(
        [self, frames](int t) {
            if (t == PhoneMotion::End(frames)) {
                // The ring's last frame: it goes instead of writing its end once more.
                platform::SceneObject::Destroy(self->Owner());
                return;
            }
            platform::Image* ring = self->halo.Get();
            // A missing ring skips only the drawing; the end step above still removes the object.
            if (!ring) return;
            platform::Color c = ring->GetColor();
            c.a = PhoneMotion::InOutSine(t, 1, 0, frames);
            ring->SetColor(c);
            const platform::Vector3 s = ring->Owner()->LocalScale();
            // With the default sizes the ring stands at scale 1.3 and alpha 0.5 halfway through.
            // The scale's z is written back as it was read.
            ring->Owner()->SetLocalScale(
                {PhoneMotion::InOutSine(t, self->startSize.x, self->endSize.x, frames),
                 PhoneMotion::InOutSine(t, self->startSize.y, self->endSize.y, frames), s.z});
        },
        frames, 0);
}

void NumberButtonMotion::Bind(platform::Binder& b) {
    b.Ref("halo", halo);
    b.Value("startSize", startSize);
    b.Value("endSize", endSize);
    b.Value("frame", frame);
}
