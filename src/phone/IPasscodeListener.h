#pragma once

#include <cstdint>

class Cursor;

// What the passcode pad asks of the story once a code is decided. The interpreter implements it
// and registers itself with EnterPasscode::SetListener.
class IPasscodeListener {
public:
    // The story jumps to the label (a jump that runs on from it, the command buffer emptied).
    virtual void JumpFromPasscode(int32_t labelID) = 0;
    // Runs the script on until something waits; returns at once when it already waits.
    virtual void Next() = 0;
    // The story screen's text cursor, for a pad whose file cannot name it (or nullptr).
    virtual Cursor* StoryCursor() const = 0;

protected:
    ~IPasscodeListener() = default;
};
