#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Routine.h"

namespace platform {

class Component;

// Scheduling state of one started routine (and of the routines it awaits inline).
struct RoutineRecord {
    enum class Wait { None, Frame, Time, Predicate, PredicateFalse, EndOfFrame };

    uint64_t id = 0;
    Component* host = nullptr;
    std::weak_ptr<const bool> hostLife;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, the one to resume

    Wait wait = Wait::None;
    int64_t resumeFrame = 0;  // earliest frame for every kind of wait but EndOfFrame
    double resumeTime = 0.0;
    std::function<bool()> predicate;

    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool failed = false;
};

}  // namespace platform
