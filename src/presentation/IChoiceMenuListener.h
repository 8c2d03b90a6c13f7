#pragma once

#include <cstdint>

namespace platform {
class AudioSource;
}

// What the choice menus ask of the story that shows them, and where a pick goes. The interpreter
// implements it and registers itself with ChoiceMenuManager::SetListener.
class IChoiceMenuListener {
public:
    // The player picked an entry: the story jumps to its label and runs on.
    virtual void OnChoiceSelected(int32_t labelID) = 0;
    // A scene replayed from the gallery: entries read before keep the unread colour.
    virtual bool IsReplayingStill() const = 0;
    // The story is about to fast-forward: the choice keeps still.
    virtual bool IsWaitingJumpSkip() const = 0;
    // A dialog of the story is over the choice: the choice keeps still.
    virtual bool IsWaitForDialog() const = 0;
    // The story's first sound-effect source, on which a timed choice plays its countdown.
    virtual platform::AudioSource* FirstSoundEffectSource() const { return nullptr; }

protected:
    ~IChoiceMenuListener() = default;
};
