/*
 * Keeps a text string and mirrors it into a text component and a placeholder. Every edit through
 * the setters, InsertText or Backspace ends in Apply, which trims, compares, stores, refreshes and
 * then notifies. Focus gates typed input, and leaving focus reports the final text once.
 */
#include "platform/ui/InputField.h"

#include "platform/assets/Binder.h"
#include "platform/core/Utf16.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Relies on Utf16::Next moving pos past one character on each call; an empty string gives 0.
size_t CharCount(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size();) {
        Utf16::Next(s, pos);
        ++n;
    }
    return n;
}

// Cuts at a character boundary, never inside a multi-byte sequence; a count beyond the end returns
// the whole string.
std::string FirstChars(std::string_view s, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < s.size(); ++n)
        Utf16::Next(s, pos);
    return std::string(s.substr(0, pos));
}

}  // namespace

// Trimming comes before the comparison, so typing at a full limit changes nothing and raises no
// event: with limit 3, "abc" plus "d" is cut back to "abc". The text is stored and shown before
// listeners run, so they read the new state.
void InputField::Apply(std::string text, bool notify) {
    if (characterLimit_ > 0 && CharCount(text) > static_cast<size_t>(characterLimit_)) {
        text = FirstChars(text, static_cast<size_t>(characterLimit_));
    }
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

// Negative limits become 0, meaning none. Text already too long is cut at once, with a change
// event.
void InputField::SetCharacterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    Apply(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (readOnly_ || !IsInteractable()) return;
    focused_ = true;
}

// The flag is cleared before the event, so a listener that deactivates again, or a deselect after
// a submit, raises no second onEndEdit.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

// Text is appended at the end, as there is no caret position.
void InputField::InsertText(std::string_view utf8) {
    if (!focused_ || readOnly_) return;
    SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
    // The empty check also keeps n - 1 below from wrapping around.
    if (!focused_ || readOnly_ || text_.empty()) return;
    const size_t n = CharCount(text_);
    SetText(FirstChars(text_, n - 1));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (focused_) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::Bind(Binder& b) {
    Selectable::Bind(b);
    b.Value("text", text_);
    b.Value("characterLimit", characterLimit_);
    b.Value("readOnly", readOnly_);
    b.OptionalRef("textComponent", textComponent_);
    b.OptionalRef("placeholder", placeholder_);
    b.Event("onValueChanged", onValueChanged_);
    b.Event("onEndEdit", onEndEdit_);
}

}  // namespace platform
