#pragma once

#include <cstdint>

// What the menus and the story ask of the start-up object, which sits above them all: the label
// of a new game, the title played again and whether the start movie plays.
class IEntryPoint {
public:
    virtual int32_t StartSceneID() const = 0;
    virtual void PlayDemo() = 0;
    // The logos and the title movie are playing (a tap then also presses the menu's Ok).
    virtual bool IsStartMovie() const { return false; }

protected:
    ~IEntryPoint() = default;
};
