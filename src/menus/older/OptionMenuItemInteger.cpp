/*
 * Holds a clamped number, shows it as a sprite and passes changes to listeners. Steps from moves
 * or buttons go through Store and then Draw, so listeners run before the gauge image is updated.
 */
#include "menus/older/OptionMenuItemInteger.h"

#include <algorithm>

#include "platform/assets/Binder.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/Image.h"

void OptionMenuItemInteger::Bind(platform::Binder& b) {
    BindItem(b);
    b.OptionalRef("gauge", gauge);
    b.Value("gaugeValues", gaugeValues);
    b.Value("vertical", vertical);
    b.Value("value", _value);
    b.Method("Increase", [this] { Increase(); });
    b.Method("Decrease", [this] { Decrease(); });
}

void OptionMenuItemInteger::Awake() {
    OptionMenuItem::Awake();
    // A bound value may lie outside the range: 12 becomes 10 here. Listeners are not told of this
    // starting value.
    _value = std::clamp(_value, MinValue, MaxValue);
    Draw();
}

void OptionMenuItemInteger::Draw() {
    const size_t i = static_cast<size_t>(_value);
    // The clamped value is never negative, so the cast is exact; a sprite list too short for it
    // leaves the image as it was.
    if (gauge && i < gaugeValues.size()) gauge->SetSprite(gaugeValues[i]);
}

void OptionMenuItemInteger::Store(int v) {
    // Clamped before the calls, so listeners receive the stored number: Increase at 10 asks for 11
    // and announces 10 again.
    _value = std::clamp(v, MinValue, MaxValue);
    for (const auto& listener : OnValueChanged)
        if (listener) listener(_value);
}

void OptionMenuItemInteger::SetValue(int v) {
    Store(v);
}

void OptionMenuItemInteger::Increase() {
    Store(_value + 1);
    Draw();
}

void OptionMenuItemInteger::Decrease() {
    Store(_value - 1);
    Draw();
}

void OptionMenuItemInteger::OnMove(platform::AxisEventData& eventData) {
    using D = platform::MoveDirection;
    const D d = eventData.moveDir;
    // Moves across the gauge's own axis change nothing.
    if (vertical) {
        if (d == D::Down) Decrease();
        if (d == D::Up) Increase();
    } else {
        if (d == D::Left) Decrease();
        if (d == D::Right) Increase();
    }
}
