#pragma once

#include <cstdint>

// What the menus and the story ask of the start-up object, which sits above them all: the label
// of a new game and the title played again.
class IEntryPoint {
public:
    virtual int32_t StartSceneID() const = 0;
    virtual void PlayDemo() = 0;

protected:
    ~IEntryPoint() = default;
};
