/*
 * Suspends and resumes routines through a record shared by a whole chain of nested ones. Each
 * awaiter stores in it the handle to resume (leaf) and what to wait for. Awaiting a Routine passes
 * the record down to the child, and the child's end hands control back to the parent. The record
 * must be set before a routine reaches a wait, since RecordOf dereferences it.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/RoutineRecord.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineRecord* r = p.record;
    // A failed child does not resume its parent: the whole chain ends with it. Otherwise only the
    // outermost routine, which has no continuation, marks the record finished.
    if (r && !r->failed && p.continuation) {
        r->leaf = p.continuation;
        return p.continuation;
    }
    if (r) r->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn the exception's type; both handlers swallow it, and the final
        // suspend then sees failed.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
    if (record) {
        record->failed = true;
        record->finished = true;
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineRecord* r = parent.promise().record;
    handle_.promise().record = r;
    handle_.promise().continuation = parent;
    if (r) r->leaf = handle_;
    // Returning the child's handle starts it at once, without waiting for a frame.
    return handle_;
}

namespace {
RoutineRecord& RecordOf(Routine::Handle h) { return *h.promise().record; }

void WaitFrames(Routine::Handle h, int frames) {
    RoutineRecord& r = RecordOf(h);
    r.leaf = h;
    r.wait = RoutineRecord::Wait::Frame;
    // Frames{3} awaited in frame 10 gives 13.
    r.resumeFrame = Time::FrameCount() + frames;
}
}  // namespace

bool RoutineHandle::IsRunning() const { return world && id && world->IsRoutineRunning(id); }

void RoutineHandle::await_suspend(Routine::Handle h) const {
    RoutineRecord& r = RecordOf(h);
    r.leaf = h;
    r.wait = RoutineRecord::Wait::Predicate;
    r.resumeFrame = Time::FrameCount() + 1;
    // Holds copies of the world and id, so it does not depend on the RoutineHandle that was
    // awaited.
    r.predicate = [w = world, i = id]() { return !w->IsRoutineRunning(i); };
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { WaitFrames(h, 1); }

void Frames::await_suspend(Routine::Handle h) const noexcept { WaitFrames(h, n); }

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord& r = RecordOf(h);
    r.leaf = h;
    r.wait = RoutineRecord::Wait::Time;
    r.resumeFrame = Time::FrameCount() + 1;
    r.resumeTime = Time::Seconds() + s;
}

void PredicateWait::Park(Routine::Handle h, bool resumeWhen) noexcept {
    RoutineRecord& r = RecordOf(h);
    r.leaf = h;
    // While keeps its predicate as given and waits for false, instead of wrapping it in a
    // negation.
    r.wait = resumeWhen ? RoutineRecord::Wait::Predicate : RoutineRecord::Wait::PredicateFalse;
    r.resumeFrame = Time::FrameCount() + 1;
    // Moved out of the awaiter, so an Until or While object serves for one wait.
    r.predicate = std::move(pred);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord& r = RecordOf(h);
    r.leaf = h;
    r.wait = RoutineRecord::Wait::EndOfFrame;
    // This frame, not the next, since the wait ends within it.
    r.resumeFrame = Time::FrameCount();
}

}  // namespace platform
