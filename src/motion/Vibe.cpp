#include "motion/Vibe.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Mathf.h"

namespace {

// The rest place of every object that has at least one shake running.
struct Rest {
    uint64_t id = 0;
    platform::Ref<platform::SceneObject> target;
    platform::Vector3 position;
    int shakes = 0;
};

std::vector<Rest>& Rests() {
    static std::vector<Rest> rests = [] {
        std::vector<Rest> r;
        r.reserve(16);
        return r;
    }();
    return rests;
}

Rest* FindRest(platform::SceneObject* target) {
    for (Rest& r : Rests()) {
        // An entry whose object died reads as empty, even if the address was reused since.
        if (r.target.Get() == target) return &r;
    }
    return nullptr;
}

// Takes part in the object's rest place for the life of one shake routine: the first shake
// records it; the last one to go lets it go. A routine stopped before its end (its frame is
// destroyed without having finished) puts the object back on the way out.
class RestHold {
public:
    explicit RestHold(platform::SceneObject* target) : target_(target) {
        static uint64_t nextId = 1;
        Rest* r = FindRest(target);
        if (!r) {
            std::erase_if(Rests(), [](const Rest& e) { return !e.target; });
            Rests().push_back({nextId++, target, target->LocalPosition(), 0});
            r = &Rests().back();
        }
        ++r->shakes;
        id_ = r->id;
        position_ = r->position;
    }
    ~RestHold() {
        if (!finished_) Restore();
        for (auto it = Rests().begin(); it != Rests().end(); ++it) {
            if (it->id == id_) {
                if (--it->shakes <= 0) Rests().erase(it);
                break;
            }
        }
    }
    RestHold(const RestHold&) = delete;
    RestHold& operator=(const RestHold&) = delete;

    const platform::Vector3& Position() const { return position_; }
    platform::SceneObject* Target() const { return target_.Get(); }
    // The shake has run to its end: the object goes back now, in step with the frames.
    void Finish() {
        Restore();
        finished_ = true;
    }

private:
    void Restore() {
        if (platform::SceneObject* target = target_.Get()) target->SetLocalPosition(position_);
    }

    uint64_t id_ = 0;
    platform::Ref<platform::SceneObject> target_;
    platform::Vector3 position_;
    bool finished_ = false;
};

}  // namespace

float Vibe::Calc(int t, int distance, int totaltime) {
    const float fade =
        platform::Mathf::Clamp01(1.0f - static_cast<float>(t) / static_cast<float>(totaltime));
    return std::cos(static_cast<float>(t) * platform::Mathf::PI) * fade *
           static_cast<float>(distance);
}

int Vibe::ShakenCount() {
    int n = 0;
    for (const Rest& r : Rests()) {
        if (r.target && r.shakes > 0) ++n;
    }
    return n;
}

platform::Routine Vibe::Shake(platform::SceneObject* target, int distance, int frame,
                              bool vertical) {
    RestHold rest(target);
    const platform::Vector3 p = rest.Position();
    for (int t = 0; t < frame; ++t) {
        platform::SceneObject* o = rest.Target();
        if (!o) co_return;
        const float offset = Calc(t, distance, frame);
        o->SetLocalPosition(vertical ? platform::Vector3{p.x, p.y + offset, p.z}
                                     : platform::Vector3{p.x + offset, p.y, p.z});
        co_await platform::NextFrame{};
    }
    rest.Finish();
}

platform::RoutineHandle Vibe::StartVibeX(platform::Component* owner, platform::SceneObject* target,
                                         int distance, int frame) {
    if (!owner || !target) return {};
    return owner->StartRoutine(Shake(target, distance, frame, false));
}

platform::RoutineHandle Vibe::StartVibeY(platform::Component* owner, platform::SceneObject* target,
                                         int distance, int frame) {
    if (!owner || !target) return {};
    return owner->StartRoutine(Shake(target, distance, frame, true));
}
