#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;
class Text;

// A line of editable text shown through a text component, with a placeholder shown while it is
// empty. A click or a submit starts editing; typed text arrives through InsertText and
// Backspace (from whatever supplies text input); submit, or Deactivate, ends editing and
// reports onEndEdit. characterLimit (0: none) counts characters, not bytes.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool IsFocused() const { return focused_; }
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    void ActivateInputField();
    void DeactivateInputField();
    void InsertText(std::string_view utf8);
    void Backspace();

    UiEvent<std::string>& OnValueChanged() { return onValueChanged_; }
    UiEvent<std::string>& OnEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void Bind(Binder& b);

protected:
    void OnEnable() override;

private:
    void Apply(std::string text, bool notify);
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UiEvent<std::string> onValueChanged_;
    UiEvent<std::string> onEndEdit_;
};

}  // namespace platform
