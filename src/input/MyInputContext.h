#pragma once

#include <array>
#include <memory>

#include "input/MyInputButton.h"

// A set of the twelve logical buttons with one on/off switch. Screens ask the context that
// belongs to them (story, menu or backlog); a context that is off answers every query with false.
// Buttons are shared so that the key assignment can move one from a freshly built context into
// the story context.
class MyInputContext {
public:
    enum class Button { Ok, Cancel, Menu, Log, Prev, Next, Load, Save, Left, Right, Down, Up };
    static constexpr int ButtonCount = 12;

    virtual ~MyInputContext();
    MyInputContext(const MyInputContext&) = delete;
    MyInputContext& operator=(const MyInputContext&) = delete;

    MyInputButton& Ok() const { return Get(Button::Ok); }
    MyInputButton& Cancel() const { return Get(Button::Cancel); }
    MyInputButton& Menu() const { return Get(Button::Menu); }
    MyInputButton& Log() const { return Get(Button::Log); }
    MyInputButton& Prev() const { return Get(Button::Prev); }
    MyInputButton& Next() const { return Get(Button::Next); }
    MyInputButton& Load() const { return Get(Button::Load); }
    MyInputButton& Save() const { return Get(Button::Save); }
    MyInputButton& Left() const { return Get(Button::Left); }
    MyInputButton& Right() const { return Get(Button::Right); }
    MyInputButton& Down() const { return Get(Button::Down); }
    MyInputButton& Up() const { return Get(Button::Up); }

    void SetOk(std::shared_ptr<MyInputButton> b) { Set(Button::Ok, std::move(b)); }
    void SetCancel(std::shared_ptr<MyInputButton> b) { Set(Button::Cancel, std::move(b)); }
    void SetMenu(std::shared_ptr<MyInputButton> b) { Set(Button::Menu, std::move(b)); }
    void SetLog(std::shared_ptr<MyInputButton> b) { Set(Button::Log, std::move(b)); }
    void SetPrev(std::shared_ptr<MyInputButton> b) { Set(Button::Prev, std::move(b)); }
    void SetNext(std::shared_ptr<MyInputButton> b) { Set(Button::Next, std::move(b)); }
    void SetLoad(std::shared_ptr<MyInputButton> b) { Set(Button::Load, std::move(b)); }
    void SetSave(std::shared_ptr<MyInputButton> b) { Set(Button::Save, std::move(b)); }
    void SetLeft(std::shared_ptr<MyInputButton> b) { Set(Button::Left, std::move(b)); }
    void SetRight(std::shared_ptr<MyInputButton> b) { Set(Button::Right, std::move(b)); }
    void SetDown(std::shared_ptr<MyInputButton> b) { Set(Button::Down, std::move(b)); }
    void SetUp(std::shared_ptr<MyInputButton> b) { Set(Button::Up, std::move(b)); }

    // By index. Throws std::out_of_range for a value outside the twelve buttons.
    MyInputButton& Get(Button button) const { return *Share(button); }
    const std::shared_ptr<MyInputButton>& Share(Button button) const;
    // Replaces a button; its parent is left as it is (ReParent it first). A button belongs in one
    // context only: in two it would be updated twice a frame. Throws
    // std::invalid_argument for an empty button and std::out_of_range for a bad index.
    void Set(Button button, std::shared_ptr<MyInputButton> replacement);

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    // Updates the twelve buttons in declaration order; called once per frame by MyInput.
    void Update();

protected:
    MyInputContext() = default;

    std::array<std::shared_ptr<MyInputButton>, ButtonCount> buttons;

private:
    bool enabled = false;
};
