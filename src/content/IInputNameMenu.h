#pragma once

// The name-entry screen as the episode selection reaches it (through Global::InputNameMenu),
// without knowing the screen: it loads the scene on top, and one frame later, once the screen
// has registered itself, marks it as opened from there.
class IInputNameMenu {
public:
    // The scene that holds the screen, loaded on top of the running ones.
    static constexpr const char* SceneName = "InputNameScene";

    // Opened from the episode selection: the screen shows its return button and, when left,
    // shows the episode selection again with the user-name button selected.
    virtual void SetFromGameStartMenu(bool value) = 0;
    virtual bool FromGameStartMenu() const = 0;

protected:
    ~IInputNameMenu() = default;
};
