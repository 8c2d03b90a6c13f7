#include "motion/Anim.h"

#include <functional>
#include <utility>

namespace {

// Lives in the routine's frame: if the frame goes before the run has ended (its host was
// switched off or destroyed), the run ends there with its end values.
class RunGuard {
public:
    explicit RunGuard(std::function<void()> onLost) : onLost_(std::move(onLost)) {}
    ~RunGuard() { onLost_(); }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    std::function<void()> onLost_;
};

}  // namespace

void Anim::Start(platform::Component* host, int frames) {
    isEnded = false;
    quiet = false;
    frame = frames;
    parent = host;
    handle = {};
    if (host) handle = host->StartRoutine(Run(shared_from_this(), frames));
    // A host that cannot run routines (switched off, or none) ends the run at once.
    if (!isEnded && !handle.IsRunning()) Complete();
}

platform::Routine Anim::Run(std::shared_ptr<Anim> self, int total) {
    Anim& a = *self;
    const RunGuard guard([&a] {
        if (!a.isEnded && !a.quiet) a.Complete();
    });
    if (total <= 0) {
        a.Complete();
        co_return;
    }
    for (;;) {
        co_await platform::NextFrame{};
        if (a.isEnded) {
            a.FinalUpdate();
            a.Finish();
            co_return;
        }
        a.frame -= 1;
        a.UpdateInternal(1.0f - static_cast<float>(a.frame) / static_cast<float>(total));
        if (a.frame <= 0) {
            a.Complete();
            co_return;
        }
    }
}

void Anim::Complete() {
    FinalUpdate();
    Finish();
}

void Anim::StopRoutine() {
    platform::Component* host = parent.Get();
    if (!host || !handle.IsRunning()) return;
    // The routine's frame may go now or at the end of the frame; either way it must not end
    // the run itself.
    quiet = true;
    host->StopRoutine(handle);
}

void Anim::Finish() {
    parent.Reset();
    handle = {};
    FinishInternal();
    isEnded = true;
}

void Anim::End() {
    StopRoutine();
    FinalUpdate();
    Finish();
}
