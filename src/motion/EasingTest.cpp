/*
 * Start stores the object's position as the animation's defaults, so the Reset in each click
 * returns there before the new target and timing are set. Update writes the position every frame,
 * with z at 0.
 */
#include "motion/EasingTest.h"

#include "platform/core/SceneObject.h"

void EasingTest::Start() {
    const platform::Vector3& p = Owner()->LocalPosition();
    moveAnim = EasingAnim2(p.x, p.y);
}

void EasingTest::OnClick() {
    moveAnim.Reset();
    moveAnim.SetTo1(to.x);
    moveAnim.SetTo2(to.y);
    moveAnim.SetCurve(curve);
    moveAnim.SetDelay(delay);
    moveAnim.SetDuration(duration);
    moveAnim.Start();
}

void EasingTest::Update() {
    moveAnim.Update();
    Owner()->SetLocalPosition({moveAnim.Value1(), moveAnim.Value2(), 0.0f});
}
