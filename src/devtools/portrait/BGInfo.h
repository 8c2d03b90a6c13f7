#pragma once

#include <string>

// One background of the development archive "bg", by its asset name as the archive lists it.
struct BGInfo {
    std::string spriteName;

    BGInfo() = default;
    explicit BGInfo(std::string name) : spriteName(std::move(name)) {}
    const std::string& ToString() const { return spriteName; }
};
