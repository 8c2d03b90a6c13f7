#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedProperty.h"
#include "platform/assets/MethodArg.h"
#include "platform/core/Component.h"

namespace platform {

class AnimationClip;
class Binder;

// The clip player of an object: holds clips by name and plays one at a time, from its first
// frame. Each frame, after the routines and before LateUpdate, the playing clip's curves are
// sampled at the clip's current frame and written into the fields they name, and the events
// between the last sampled frame and this one call their methods; then the clip moves on one
// frame. At its end a looping clip starts again; any other clip writes its last frame and stops,
// and its fields keep those values. Switching the object off stops the clip.
//
// Boolean parameters may be tied to a clip: turning such a parameter on plays its clip (a
// "start" trigger). Events call the handler registered for the method's name.
//
// Authored:
//   { "component": "Animator", "clips": [ "EyeClose", { inline clip... } ],
//     "defaultClip": "EyeClose", "parameters": [ { "name": "start", "clip": "JailOpen" } ] }
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // Adds a clip under a name (its own name when empty); a clip of the same name is replaced.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    size_t ClipCount() const { return clips_.size(); }
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    const std::string& DefaultClip() const { return defaultClip_; }
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }

    // Plays the clip of that name from its first frame; false (nothing changes) when there is
    // none.
    bool Play(std::string_view name);
    // Plays the default clip (the first clip added when none is named).
    bool Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Name of the clip playing or last played (empty before any).
    const std::string& CurrentClip() const { return current_; }
    // Frame of the clip that the next evaluation samples.
    float Frame() const { return frame_; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Turning the parameter on plays the clip.
    void AddTrigger(std::string parameter, std::string clip);

    using EventHandler = std::function<void(const MethodArg&)>;
    // Called by clip events naming this method; replaces an earlier handler of that name.
    void SetEventHandler(std::string method, EventHandler handler);

    // Samples the playing clip and moves it on one frame; the world's clip phase calls this.
    void Evaluate();

    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct NamedClip {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    struct Parameter {
        std::string name;
        bool value = false;
        std::string clip;
    };
    struct Handler {
        std::string method;
        EventHandler fn;
    };

    void Resolve();
    AnimatedProperty ResolveCurve(const std::string& path, const std::string& component,
                                  const std::string& field, AnimatedProperty::Kind kind);
    void Sample(float frame);
    void FireEvents(float after, float upTo, bool includeStart);
    Parameter* FindParameter(std::string_view name);

    std::vector<NamedClip> clips_;
    std::string defaultClip_;
    std::vector<Parameter> parameters_;
    std::vector<Handler> handlers_;

    std::shared_ptr<AnimationClip> clip_;
    std::string current_;
    std::vector<AnimatedProperty> bindings_;  // parallel to the clip's curves
    uint64_t serial_ = 0;                     // grows with every Play and Stop
    bool playing_ = false;
    bool firstSample_ = true;
    float frame_ = 0;
    float lastFrame_ = 0;
};

}  // namespace platform
