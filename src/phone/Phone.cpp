/*
 * Runs the chat panel as a set of frame-by-frame routines. Show and Dismiss slide the panel, while
 * Text moves the older balloons up, makes a new one, types the message and then waits for OK. Each
 * of the three raises anim before its routine starts and the routine lowers it at the end, so a
 * caller can poll Anim from the moment of the call. Update handles the OK press and passes control
 * back to the story through adv. The children list holds the balloons still on the panel.
 */
#include "phone/Phone.h"

#include <algorithm>
#include <string>

#include "content/AssetLoader.h"
#include "content/EnvironmentData.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "phone/PhoneBaloon.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Cursor.h"
#include "presentation/ITextWindow2Listener.h"

namespace {

// Cubic ease-out: fast at first, slow at the end. 0 gives 0, 0.5 gives 0.875 and 1 gives 1.
float EaseOut(float p) {
    const float u = p - 1.0f;
    return u * u * u + 1.0f;
}

void Trace(const std::string& what) {
    if (StoryTrace::Enabled()) StoryTrace::Write("phone " + what);
}

}  // namespace

void Phone::Bind(platform::Binder& b) {
    b.OptionalRef("dest", dest);
    b.Value("me", me);
    b.Value("other", other);
    b.OptionalRef("cursor", cursor);
    b.OptionalRef("adv", adv);
    b.Value("alreadyReadColor", alreadyReadColor);
}

// The panel starts below the screen, where Pop begins its slide.
void Phone::Awake() {
    SetPanelY(HiddenY);
}

void Phone::SetPanelY(float y) {
    if (platform::RectTransform* rect = platform::RectTransform::Of(Owner())) {
        rect->SetAnchoredPosition({0, y});
    }
}

void Phone::Show() {
    anim = true;
    textWait = false;
    Trace("show");
    StartRoutine(Pop());
}

void Phone::Dismiss() {
    anim = true;
    textWait = false;
    Trace("dismiss");
    StartRoutine(DismissMotion());
}

void Phone::Text(int32_t textID) {
    anim = true;
    textWait = false;
    StartRoutine(TextSequence(textID));
}

platform::Routine Phone::Pop() {
    for (int f = 0; f < PanelFrames; ++f) {
        // HiddenY is negative, so this runs from -540 up towards 0: at eased value 0.875 it gives
        // 472.5 - 540 = -67.5. The last frame uses 44/45, which leaves the panel within a
        // hundredth of a unit of 0.
        SetPanelY(-HiddenY * EaseOut(static_cast<float>(f) / PanelFrames) + HiddenY);
        co_await platform::NextFrame{};
    }
    anim = false;
    shown = true;
}

platform::Routine Phone::DismissMotion() {
    for (int f = 0; f < PanelFrames; ++f) {
        SetPanelY(HiddenY * EaseOut(static_cast<float>(f) / PanelFrames));
        co_await platform::NextFrame{};
    }
    anim = false;
    shown = false;
    // The balloons go only after the slide has ended, so the panel does not empty while it is
    // still in view.
    RemoveAllChildren();
}

platform::Routine Phone::TextSequence(int32_t textID) {
    AllChildMoveUp();
    // MoveUp raises each balloon's anim at once, so this wait sees the moves started just above.
    // The new balloon is made only when its place at the bottom is free.
    while (AnyChildAnim())
        co_await platform::NextFrame{};
    // The side is read after the wait, so SetItsAMe must hold the right value until the older
    // balloons have stopped.
    const platform::Template& prefab = itsAMe ? me : other;
    platform::SceneObject* made =
        prefab ? prefab.Instantiate(dest ? dest.Get() : Owner()) : nullptr;
    PhoneBaloon* baloon = made ? made->GetComponentInChildren<PhoneBaloon>(true) : nullptr;
    if (!baloon) {
        // Nothing to type into: the message still waits for OK, as the player expects.
        Util::LogErr("Phone.Text: the balloon template could not be made; text " +
                     std::to_string(textID) + " is not shown");
        if (made) platform::SceneObject::Destroy(made);
    } else {
        made->SetActive(true);
        // Own balloons sit at x = 185 and the other side's at -185. The anchored position is
        // written last, and MoveUp later starts from it.
        made->SetLocalPosition({itsAMe ? NewBaloonX : -NewBaloonX, NewBaloonY, 0});
        if (platform::RectTransform* rect = platform::RectTransform::Of(made)) {
            rect->SetAnchoredPosition({itsAMe ? NewBaloonX : -NewBaloonX, NewBaloonY});
        }
        children.push_back(baloon);
    }
    // Update marks this id as read when OK is pressed. The read check below therefore sees the
    // state from before this showing, and a message seen for the first time is drawn in black.
    currentTextID = textID;
    const std::string text = AssetLoader::GetText(textID).value_or("");
    const bool read = EnvironmentData::instance && EnvironmentData::OptionSystemData().clorChange &&
                      GlobalData::instance && GlobalData::IsAlreadyRead(textID);
    Trace("text " + std::to_string(textID) + (itsAMe ? " me " : " other ") +
          StoryTrace::OneLine(text));
    if (baloon) baloon->Show(text, read ? alreadyReadColor : platform::Color{0, 0, 0, 1});
    // Show has already raised the new balloon's anim, so this lasts until the final character is
    // typed.
    while (AnyChildAnim())
        co_await platform::NextFrame{};
    anim = false;
    textWait = true;
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::TextWait);
}

void Phone::Update() {
    if (!textWait || !MyInput::Adv().Ok().Push()) return;
    if (GlobalData::instance) GlobalData::SetAlreadyRead(currentTextID);
    // The wait and the cursor are put away before Next is called, so anything Next starts finds
    // them already cleared.
    textWait = false;
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::Hidden);
    Trace("next");
    if (ITextWindow2Listener* story = adv.Get()) story->Next();
}

// A reference whose balloon is gone counts as still, so it cannot hold up a message.
bool Phone::AnyChildAnim() const {
    return std::any_of(children.begin(), children.end(), [](const platform::Ref<PhoneBaloon>& c) {
        const PhoneBaloon* b = c.Get();
        return b && b->Anim();
    });
}

void Phone::AllChildMoveUp() {
    for (const platform::Ref<PhoneBaloon>& c : std::vector(children)) {
        if (PhoneBaloon* b = c.Get()) b->MoveUp([this](PhoneBaloon* gone) { RemoveChild(gone); });
    }
}

// Also drops references that no longer resolve, so the list is tidied even if the child itself
// already reads as null.
void Phone::RemoveChild(PhoneBaloon* child) {
    std::erase_if(children, [child](const platform::Ref<PhoneBaloon>& c) {
        return c.Get() == child || !c.Get();
    });
}

void Phone::RemoveAllChildren() {
    // Dismiss calls RemoveChild at once, which erases from children. Looping over a copy keeps the
    // iteration valid.
    for (const platform::Ref<PhoneBaloon>& c : std::vector(children)) {
        if (PhoneBaloon* b = c.Get()) b->Dismiss([this](PhoneBaloon* gone) { RemoveChild(gone); });
    }
    children.clear();
}
