#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

class Cursor;
class ITextWindow2Listener;
class PhoneBaloon;

namespace platform {
class Binder;
class RectTransform;
class SceneObject;
}  // namespace platform

// An earlier form of the story phone: a panel that slides up from below the screen and shows
// the story's messages as chat balloons, one per message, typed out, older ones moving up and
// off the top. While it is up the interpreter sends each message here instead of to the
// message window, and OK advances as there. Nothing in the story shows it, so it stays down
// with Shown, Anim and TextWait false; the interpreter still asks it.
class Phone final : public platform::Component {
public:
    static constexpr int PanelFrames = 45;
    static constexpr float HiddenY = -540;
    static constexpr float NewBaloonX = 185;
    static constexpr float NewBaloonY = 70;

    void Bind(platform::Binder& b);

    void Show();
    void Dismiss();
    void Text(int32_t textID);

    bool Anim() const { return anim; }
    bool Shown() const { return shown; }
    bool TextWait() const { return textWait; }
    bool ItsAMe() const { return itsAMe; }
    void SetItsAMe(bool value) { itsAMe = value; }
    int32_t CurrentTextID() const { return currentTextID; }

    bool AnyChildAnim() const;
    void AllChildMoveUp();
    void RemoveChild(PhoneBaloon* child);
    void RemoveAllChildren();
    const std::vector<platform::Ref<PhoneBaloon>>& Children() const { return children; }

    // Balloons are made under this object.
    platform::Ref<platform::SceneObject> dest;
    // Templates of the own side's and the other side's balloons.
    platform::Template me;
    platform::Template other;
    platform::Ref<Cursor> cursor;
    platform::Ref<ITextWindow2Listener> adv;
    platform::Color alreadyReadColor = platform::Color::FromBytes(234, 187, 1, 255);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine Pop();
    platform::Routine DismissMotion();
    platform::Routine TextSequence(int32_t textID);
    void SetPanelY(float y);

    bool anim = false;
    bool shown = false;
    bool textWait = false;
    bool itsAMe = false;
    int32_t currentTextID = 0;
    std::vector<platform::Ref<PhoneBaloon>> children;
};
