#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class IInputNameMenuListener;

// The screen on which the player renames the heroine, in the scene "InputNameScene" that the
// story's name-input command loads on top. Until the screen itself is built it shows the
// current name and confirms it, unchanged, with the menu context's Ok.
class InputNameMenu final : public platform::Component {
public:
    static constexpr const char* SceneName = "InputNameScene";

    // The name the screen shows.
    const std::string& ShownName() const { return shownName; }
    // Leaves the screen with the player name it holds.
    void Decide();

    // Who hears that the screen was left (the interpreter, which registers itself).
    static void SetListener(platform::Ref<IInputNameMenuListener> value) { listener = value; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string shownName;
    bool leaving = false;

    static inline platform::Ref<IInputNameMenuListener> listener;
};
