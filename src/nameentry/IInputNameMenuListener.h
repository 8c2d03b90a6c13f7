#pragma once

// Told by the name-entry screen when the player has left it with a name. The interpreter, which
// opened the screen for the script, implements it and goes on with the story.
class IInputNameMenuListener {
public:
    virtual void OnInputNameMenuClosed() = 0;

protected:
    ~IInputNameMenuListener() = default;
};
