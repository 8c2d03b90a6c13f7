#pragma once

// Told by the menu host when the in-game menu closes. The interpreter, which opened it and waits
// for it (menuWait), implements it.
class IMenuManagerListener {
public:
    virtual void OnGameMenuClosed() = 0;

protected:
    ~IMenuManagerListener() = default;
};
