#pragma once

// The moments around automatic reading at which the device's automatic sleep is switched off
// and allowed again. On the desktop this is the screen saver: while the message window reads
// by itself with the option "automaticSleep" off, the screen is kept awake; back in normal
// reading the desktop may blank it again.
class AutoSleep {
public:
    static void BeginDisabled();
    static void EndDisabled();
    // Whether the screen is being kept awake (between BeginDisabled and EndDisabled).
    static bool Disabled() { return disabled; }

private:
    static inline bool disabled = false;
};
