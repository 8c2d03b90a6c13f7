/*
 * Applies each eased value as the bound object's local y, reading the position afresh so that x
 * and z changes made elsewhere survive.
 */
#include "phone/PhoneRectMotion.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void PhoneRectMotion::Write(float value) {
    if (platform::SceneObject* o = rect.Get()) {
        platform::Vector3 p = o->LocalPosition();
        p.y = value;
        o->SetLocalPosition(p);
    }
}

void PhoneRectMotion::Bind(platform::Binder& b) {
    b.Ref("rect", rect);
    BindMotion(b);
}
