#pragma once

#include "platform/core/Ref.h"

// Where a story insert (Jail, Sniper, NumInput, SwitchView) hands control back when it ends:
// the interpreter, which clears its insert wait and goes on with the story. An insert takes the
// one its scene binds, else the one registered here (the interpreter registers itself when it
// wakes).
class IStoryInsertListener {
public:
    virtual void EndExtra() = 0;

    static void SetCurrent(platform::Ref<IStoryInsertListener> value) { current = value; }
    static IStoryInsertListener* Current() { return current.Get(); }
    // The bound one, else the registered one.
    static IStoryInsertListener* Resolve(const platform::Ref<IStoryInsertListener>& bound) {
        if (IStoryInsertListener* l = bound.Get()) return l;
        return Current();
    }

protected:
    ~IStoryInsertListener() = default;

private:
    static inline platform::Ref<IStoryInsertListener> current;
};
