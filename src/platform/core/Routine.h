#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/RoutinePool.h"

namespace platform {

struct RoutineRecord;
class World;

// A routine is a C++20 coroutine that returns Routine and is started on a host component:
//
//     Routine Fade(float from, float to, int frames) {
//         for (int f = 0; f <= frames; ++f) { Apply(...); co_await NextFrame{}; }
//     }
//     host->StartRoutine(Fade(0, 1, 60));
//
// Inside a routine one may co_await NextFrame{}, Frames{n}, Seconds{s}, Until{pred},
// While{pred}, EndOfFrame{}, another Routine (runs inline until it ends) or a RoutineHandle
// (waits for a routine running elsewhere).
//
// Compiler caveat (g++ 12): a lambda that captures something with a destructor by value
// (std::string, shared_ptr, std::function, containers) and is written inside a co_await
// expression is destroyed twice. Capture by reference or pointer there (the routine's locals
// live as long as it does), or build the lambda in a named local before the co_await. Until and
// While refuse such predicates at compile time.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        // Frames come from the routine pool, so a routine that ends makes room for the next.
        static void* operator new(size_t size) { return RoutinePool::Allocate(size); }
        static void operator delete(void* frame, size_t size) noexcept {
            RoutinePool::Release(frame, size);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // Awaiting a routine from another one runs it inline; the caller continues when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Identifies a started routine; stays valid (and reports not running) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    World* world = nullptr;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume after n frames; n <= 0 does not wait.
struct Frames {
    int n = 1;
    bool await_ready() const noexcept { return n <= 0; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume in the first frame at which the seconds clock has advanced by s (at least one frame).
struct Seconds {
    double s = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// What Until and While share: a predicate that the routine polls once a frame from the next
// frame on.
struct PredicateWait {
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    PredicateWait(F f) : pred(std::move(f)) {  // NOLINT: made from any predicate
        static_assert(std::is_trivially_destructible_v<F>,
                      "capture by reference or pointer: see the compiler caveat above");
    }
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}

protected:
    // Parks the routine until pred() answers resumeWhen.
    void Park(Routine::Handle h, bool resumeWhen) noexcept;
};

// Resume in the first later frame in which pred() is true.
struct Until : PredicateWait {
    using PredicateWait::PredicateWait;
    void await_suspend(Routine::Handle h) noexcept { Park(h, true); }
};

// Resume in the first later frame in which pred() is false.
struct While : PredicateWait {
    using PredicateWait::PredicateWait;
    void await_suspend(Routine::Handle h) noexcept { Park(h, false); }
};

// Resume at the end of this frame, after rendering (screenshots).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform
