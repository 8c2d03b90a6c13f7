/*
 * Plays animation clips on scene objects, one clip at a time per player, from a single hook in the
 * world's animation phase. Play ties the curves of the chosen clip to fields or setters; Evaluate
 * then samples them, calls the clip's events and moves on one frame. Players that are switched on
 * sit in one list shared by the whole process, which the hook walks. Event handlers may call back
 * into the player, so Play, Stop and switching off raise serial_, and the evaluation in progress
 * compares it after the handlers before going on.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/Animatable.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/Binder.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/FastCast.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldAttachment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

using Kind = AnimatedProperty::Kind;

// The players that are switched on, in the order they were; a player switched off leaves a hole
// that the next clip phase closes, so players may switch each other off while they run.
struct State {
    WorldAttachment attachment;
    // Plain pointers that own nothing: OnDisable and the destructor must null a player's slot
    // before it goes away.
    std::vector<Animator*> live;
    bool holes = false;
};

State& S() {
    static State s;
    return s;
}

void RunClips() {
    State& s = S();
    // Players switched on by a clip event in this phase wait for the next frame.
    const size_t n = s.live.size();
    // Walks by index because an event may switch a player on, and the push_back can move the
    // vector's storage. Holes are closed only after the loop, so no slot shifts under it.
    for (size_t i = 0; i < n; ++i) {
        if (Animator* a = s.live[i]) a->Evaluate();
    }
    if (s.holes) {
        std::erase(s.live, nullptr);
        s.holes = false;
    }
}

void Attach() {
    if (!World::Exists()) return;
    World& world = World::Current();
    State& s = S();
    // Runs on every OnEnable; a second hook in the same world would move each clip on two frames
    // per step.
    if (s.attachment.IsAttachedTo(world)) return;
    auto token = s.attachment.Attach(world);
    // The handler does nothing when called; its capture keeps a copy of the token for as long as
    // the world keeps the handler.
    world.AddReleaseHandler([token] {});
    world.AddHook(
        World::Phase::Animation, [] { RunClips(); }, 0);
}

Component* FindComponentNamed(SceneObject* o, const std::string& type) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
    for (const auto& c : o->Components()) {
        // A registered type is matched by its entry's own test, an unregistered one by exact type
        // name. The first match in component order wins.
        if (entry ? entry->is(c.get()) : c->TypeName() == type) return c.get();
    }
    return nullptr;
}

}  // namespace

Animator::Animator() = default;

Animator::~Animator() {
    auto& live = S().live;
    for (auto& a : live) {
        if (a == this) {
            a = nullptr;
            S().holes = true;
        }
    }
}

// Replacing a clip leaves one that is playing alone, since clip_ holds its own reference; the new
// clip is used from the next Play.
void Animator::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->Name();
    for (auto& c : clips_) {
        if (c.name == name) {
            c.clip = std::move(clip);
            return;
        }
    }
    clips_.push_back({std::move(name), std::move(clip)});
}

std::shared_ptr<AnimationClip> Animator::GetClip(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c.name == name) return c.clip;
    }
    return nullptr;
}

bool Animator::Play(std::string_view name) {
    auto clip = GetClip(name);
    if (!clip) {
        Log::Warning("Animator " + (Owner() ? Owner()->Name() : std::string()) + ": no clip \"" +
                     std::string(name) + "\"");
        return false;
    }
    clip_ = std::move(clip);
    // Tells an Evaluate or FireEvents still on the call stack that its clip is no longer the
    // current one.
    ++serial_;
    current_ = std::string(name);
    frame_ = 0;
    lastFrame_ = 0;
    firstSample_ = true;
    playing_ = true;
    // Comes after clip_ and current_ are set, as it reads both. Targets are looked up only here,
    // so an object or component added later is not animated until the next Play.
    Resolve();
    return true;
}

bool Animator::Play() {
    if (!defaultClip_.empty()) return Play(defaultClip_);
    if (clips_.empty()) return false;
    const std::string first = clips_.front().name;
    return Play(first);
}

void Animator::Stop() {
    ++serial_;
    playing_ = false;
}

// The pointer is good only until parameters_ next grows.
Animator::Parameter* Animator::FindParameter(std::string_view name) {
    for (auto& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    Parameter* p = FindParameter(name);
    if (!p) {
        parameters_.push_back({std::string(name), false, {}});
        p = &parameters_.back();
    }
    // Only a change from off to on plays the clip: setting true twice plays it once, and the
    // parameter must go off before it can trigger again.
    const bool rising = value && !p->value;
    p->value = value;
    if (rising && !p->clip.empty()) {
        const std::string clip = p->clip;
        Play(clip);
    }
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.name == name) return p.value;
    }
    return false;
}

// Tying a clip to a parameter that is already on keeps its value and plays nothing.
void Animator::AddTrigger(std::string parameter, std::string clip) {
    if (Parameter* p = FindParameter(parameter)) {
        p->clip = std::move(clip);
        return;
    }
    parameters_.push_back({std::move(parameter), false, std::move(clip)});
}

void Animator::SetEventHandler(std::string method, EventHandler handler) {
    for (auto& h : handlers_) {
        if (h.method == method) {
            h.fn = std::move(handler);
            return;
        }
    }
    handlers_.push_back({std::move(method), std::move(handler)});
}

// Tries the object's own properties, then the fields an Animatable component offers, then the
// built-in setters. A name that matches with a different kind stays unbound, because the setters
// read a fixed number of values.
AnimatedProperty Animator::ResolveCurve(const std::string& path, const std::string& component,
                                        const std::string& field, Kind kind) {
    AnimatedProperty p;
    SceneObject* target = path.empty() ? Owner() : Owner()->Find(path);
    if (!target) return p;
    auto want = [&](Kind k) { return k == kind; };
    if (component == "GameObject") {
        p.owner = target;
        if (field == "active" && want(Kind::Bool)) {
            p.kind = kind;
            // Curves give floats, so the switch falls at one half: 0.49 is off, 0.5 is on.
            p.setter = [target](const float* v) { target->SetActive(v[0] >= 0.5f); };
        } else if (field == "localPosition" && want(Kind::Vector3)) {
            p.kind = kind;
            p.setter = [target](const float* v) { target->SetLocalPosition({v[0], v[1], v[2]}); };
        } else if (field == "localScale" && want(Kind::Vector3)) {
            p.kind = kind;
            p.setter = [target](const float* v) { target->SetLocalScale({v[0], v[1], v[2]}); };
        }
        return p;
    }
    Component* c = FindComponentNamed(target, component);
    if (!c) return p;
    p.owner = c;
    if (auto* a = FastCast::To<Animatable>(c)) {
        AnimatedFields fields(field);
        a->BindAnimated(fields);
        if (fields.Found() && fields.FoundKind() == kind) {
            p.kind = kind;
            p.field = fields.FoundField();
            return p;
        }
    }
    if (field == "color" && want(Kind::Color)) {
        if (auto* g = FastCast::To<Graphic>(c)) {
            p.kind = kind;
            p.setter = [g](const float* v) { g->SetColor({v[0], v[1], v[2], v[3]}); };
        } else if (auto* r = FastCast::To<SpriteRenderer>(c)) {
            p.kind = kind;
            p.setter = [r](const float* v) { r->SetColor({v[0], v[1], v[2], v[3]}); };
        }
    } else if (field == "fillAmount" && want(Kind::Float)) {
        if (auto* img = FastCast::To<Image>(c)) {
            p.kind = kind;
            p.setter = [img](const float* v) { img->SetFillAmount(v[0]); };
        }
    } else if (auto* rt = FastCast::To<RectTransform>(c); rt && want(Kind::Vector2)) {
        if (field == "anchoredPosition") {
            p.kind = kind;
            p.setter = [rt](const float* v) { rt->SetAnchoredPosition({v[0], v[1]}); };
        } else if (field == "sizeDelta") {
            p.kind = kind;
            p.setter = [rt](const float* v) { rt->SetSizeDelta({v[0], v[1]}); };
        }
    }
    return p;
}

void Animator::Resolve() {
    bindings_.clear();
    if (!clip_ || !Owner()) return;
    for (const auto& curve : clip_->Curves()) {
        // A curve without a target still gets an entry, so that bindings_ keeps the same indices
        // as the curves.
        bindings_.push_back(ResolveCurve(curve.path, curve.component, curve.field, curve.kind));
        if (!bindings_.back().Valid()) {
            Log::Warning("Animator " + Owner()->Name() + ": clip \"" + current_ +
                         "\" animates nothing at " + curve.path + " " + curve.component + "." +
                         curve.field);
        }
    }
}

void Animator::Sample(float frame) {
    const auto& curves = clip_->Curves();
    for (size_t i = 0; i < curves.size() && i < bindings_.size(); ++i) {
        const AnimatedProperty& p = bindings_[i];
        if (!p.Valid()) continue;
        float v[4] = {0, 0, 0, 0};
        const auto& channels = curves[i].channels;
        // Channels the curve lacks stay 0: a colour curve with three channels writes alpha 0.
        for (size_t ch = 0; ch < channels.size() && ch < 4; ++ch)
            v[ch] = channels[ch].Evaluate(frame);
        p.Write(v);
    }
}

// The range leaves out its start unless includeStart is set, so neighbouring frames never call an
// event twice: from 4 to 5, an event at 5 fires and one at 4 does not.
void Animator::FireEvents(float after, float upTo, bool includeStart) {
    // A handler may play another clip or stop this one; then the rest of the old one's events
    // are not called.
    const std::shared_ptr<AnimationClip> clip = clip_;
    const uint64_t serial = serial_;
    for (const auto& e : clip->Events()) {
        const bool inRange = (includeStart ? e.frame >= after : e.frame > after) && e.frame <= upTo;
        if (!inRange) continue;
        const Handler* handler = nullptr;
        for (const auto& h : handlers_) {
            if (h.method == e.method) handler = &h;
        }
        if (handler && handler->fn) {
            handler->fn(e.arg);
        } else {
            Log::Warning("Animator " + (Owner() ? Owner()->Name() : std::string()) +
                         ": no handler for the clip event " + e.method);
        }
        if (serial_ != serial) return;
    }
}

void Animator::Evaluate() {
    if (!playing_ || !clip_) return;
    const float length = clip_->Length();
    // A looping clip of length 0 is treated as one that ends: it is sampled once and stops, and
    // fmod never divides by zero.
    const bool loop = clip_->Loop() && length > 0;
    float at = frame_;
    bool ends = false;
    if (loop) {
        at = std::fmod(frame_, length);
    } else if (at >= length) {
        // The last frame is itself sampled, so a clip of length 10 takes 11 evaluations, frames 0
        // to 10.
        at = length;
        ends = true;
    }
    Sample(at);
    const uint64_t serial = serial_;
    const bool first = firstSample_;
    // This and lastFrame_ are updated before any event is called; done afterwards, they would
    // overwrite what a handler's Play has just reset.
    firstSample_ = false;
    const float before = lastFrame_;
    lastFrame_ = at;
    // The loop has wrapped. With length 30, going from 29 to 0 calls the events after 29 up to 30,
    // then those at 0.
    if (!first && loop && at < before) {
        FireEvents(before, length, false);
        if (serial_ == serial) FireEvents(0, at, true);
    } else {
        FireEvents(before, at, first);
    }
    // Going on would move the new clip past its first frame before it was sampled, or stop it at
    // once.
    if (serial_ != serial) return;  // an event played another clip or stopped this one
    if (ends) {
        playing_ = false;
    } else {
        frame_ += 1;
    }
}

void Animator::OnEnable() {
    Attach();
    // Relies on OnEnable and OnDisable taking turns: a player listed twice would run at double
    // speed.
    S().live.push_back(this);
}

void Animator::OnDisable() {
    for (auto& a : S().live) {
        if (a == this) {
            a = nullptr;
            S().holes = true;
        }
    }
    // If an event handler switched the object off, this also drops the remaining events of that
    // frame.
    ++serial_;
    playing_ = false;
}

void Animator::Bind(Binder& b) {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    b.Value("clips", clips);
    // Clips go in under their own names, so a later one with the same name takes the earlier one's
    // place.
    for (auto& c : clips)
        AddClip(std::move(c));
    b.Value("defaultClip", defaultClip_);
    if (b.Enter("parameters")) {
        if (b.IsArray()) {
            for (size_t i = 0; i < b.ArraySize(); ++i) {
                b.EnterIndex(i);
                std::string name, clip;
                b.Value("name", name);
                b.Value("clip", clip);
                // An entry without a clip becomes a plain boolean that starts off; one without a
                // name is skipped.
                if (!name.empty()) AddTrigger(name, clip);
                b.Leave();
            }
        }
        b.Leave();
    }
}

}  // namespace platform
