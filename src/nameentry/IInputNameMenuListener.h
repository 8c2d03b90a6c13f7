#pragma once

// Told by the name-entry screen where to go when the player has left it. The interpreter
// implements it (it registers itself when it wakes): opened by the script, the story goes on;
// opened from the episode selection, that selection comes back with its user-name button.
class IInputNameMenuListener {
public:
    virtual void OnInputNameMenuClosed() = 0;
    virtual void OnInputNameMenuReturnToGameStart() = 0;

protected:
    ~IInputNameMenuListener() = default;
};
