#pragma once

#include <cstdint>

// Told by the menu host when the in-game menu closes, and asked by it to start a story. The
// interpreter, which opened the menu and waits for it (menuWait), implements it.
class IMenuManagerListener {
public:
    virtual void OnGameMenuClosed() = 0;
    // Starts the story at a label id (a GAME START of the title).
    virtual void StartScenario(int32_t labelID) = 0;

protected:
    ~IMenuManagerListener() = default;
};
