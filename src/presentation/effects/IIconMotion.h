#pragma once

// A motion of an unlock icon, started when the icon shows and when it hides.
class IIconMotion {
public:
    virtual void AllShow() = 0;
    virtual void AllHide() = 0;

protected:
    ~IIconMotion() = default;
};
