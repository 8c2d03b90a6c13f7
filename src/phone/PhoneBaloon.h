#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
class RectTransform;
class Text;
}  // namespace platform

// One chat balloon of the older chat phone: its body grows, the message is typed into it one
// text unit a frame, and it moves up as newer balloons come; above the panel's top it is gone.
class PhoneBaloon final : public platform::Component {
public:
    using Remover = std::function<void(PhoneBaloon*)>;

    static constexpr int GrowFrames = 30;
    static constexpr int MoveFrames = 30;
    static constexpr float BodyWidth = 440;
    static constexpr float BodyHeight = 115;
    static constexpr float MoveStep = 130;
    // A balloon whose anchored y is above this after a move has left the panel.
    static constexpr float TopLimit = 460;

    void Bind(platform::Binder& b);

    void Show(const std::string& value, const platform::Color& textColor);
    void MoveUp(Remover remover);
    void Dismiss(const Remover& remover);
    bool Anim() const { return anim; }

    platform::Ref<platform::RectTransform> baloon;
    platform::Ref<platform::Text> text;

protected:
    void Awake() override;

private:
    platform::Routine Sequence(std::string value);
    platform::Routine MoveUpRoutine(Remover remover);

    bool anim = false;
};
