#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class IStoryInsertListener;

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class Binder;
}  // namespace platform

// A story insert like Jail whose animation also calls for three sounds (reload, shot, the case
// falling) through clip events of those names.
class Sniper final : public platform::Component {
public:
    void Bind(platform::Binder& b);
    void InitExtra();
    void EndExtra();
    void ReloadSound();
    void ShotSound();
    void CaseSound();
    // Plays the clip once at the sound-effect volume of the options.
    void PlaySE(const std::shared_ptr<platform::AudioClip>& clip);

    platform::Ref<IStoryInsertListener> adv;
    std::shared_ptr<platform::AudioClip> reloadSound;
    std::shared_ptr<platform::AudioClip> shotSound;
    std::shared_ptr<platform::AudioClip> caseSound;
    platform::Ref<platform::AudioSource> soundSource;
    platform::Ref<platform::Animator> anim;

protected:
    void Awake() override;
};
