#pragma once

// What the touch gestures ask of the choice menus above them: whether a choice is on screen.
class IChoiceShown {
public:
    virtual bool IsShown() const = 0;

protected:
    ~IChoiceShown() = default;
};
