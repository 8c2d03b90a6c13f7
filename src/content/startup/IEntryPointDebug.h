#pragma once

class EntryPoint;

// The development operations of the start scene's development buttons. The development tools
// sit above the start-up object, so they implement this and hand themselves over
// (EntryPoint::debugTools); the start-up object's own operations forward to it.
class IEntryPointDebug {
public:
    virtual void DebugAll(EntryPoint& entry) = 0;
    virtual void DebugClr(EntryPoint& entry) = 0;
    virtual void ToggleSceneSelectPanel(EntryPoint& entry) = 0;

protected:
    ~IEntryPointDebug() = default;
};
