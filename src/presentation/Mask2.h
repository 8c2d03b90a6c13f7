#pragma once

#include <functional>
#include <memory>

#include "engine/script/base/Sk2.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

class IMask2Listener;
class SingleAlphaAnim;

// The colour mask: a full-screen image over the story screen that fades in to hide the scene and
// fades out to reveal it. While it fades towards opaque the interpreter waits (AnimWait); at the
// end of a fade towards opaque the scene's pictures are cleared (unless told not to), and at the
// end of every fade the interpreter is resumed.
//
// Requests that arrive during a fade: a Show stops the running fade and starts its own, and a
// Hide waits for the running fade to end and is carried out then, so the screen is never left
// covered because a Hide came too early.
class Mask2 final : public platform::Component {
public:
    using AdvMask = Tellmark::Base::Sk2::AdvMask;
    using FadeCallback = std::function<void(bool isFadeOut)>;

    // The colour of a mask kind; Undefined and unknown kinds leave the colour as it is.
    void Mode(AdvMask mode);
    void Show(int32_t frame, bool noClear, FadeCallback callback);
    void Hide(int32_t frame, FadeCallback callback);
    // Ends a running fade at once with its end colour, and forgets it and any Hide waiting for
    // it: no callback, no clearing, no resuming.
    void StopAnim();

    // A fade towards opaque is running or has ended and not been handled yet.
    bool AnimWait() const { return anim != nullptr && isFadeOut; }
    bool IsFading() const { return anim != nullptr; }
    bool HideWaiting() const { return hidePending; }
    // Handles a fade that has ended as the next update would (colour, clearing, callback, the
    // waiting Hide, resuming the interpreter). False, doing nothing, while none has ended.
    bool EndFinishedFade();
    platform::Image* MaskImage() const { return mask; }

    void Bind(platform::Binder& b);
    // Whom the end of a fade is reported to: the authored "main", else the interpreter that
    // holds this mask sets itself here when it wakes.
    void Listener(platform::Ref<IMask2Listener> value) { main = value; }
    bool HasListener() const { return static_cast<bool>(main); }

protected:
    void Update() override;

private:
    void StartHide(int32_t frame, FadeCallback callback);

    platform::Image* mask = nullptr;
    platform::Ref<IMask2Listener> main;
    std::shared_ptr<SingleAlphaAnim> anim;
    bool isFadeOut = false;
    bool noClear = false;
    FadeCallback fadeCallback;

    bool hidePending = false;
    int32_t pendingFrame = 0;
    FadeCallback pendingCallback;
};
