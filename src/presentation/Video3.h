#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/video/RenderTargetSink.h"

class IVideo3Listener;
class VideoRendering;

namespace platform {
class AudioSource;
class Binder;
class VideoClip;
class VideoPlayer;
}  // namespace platform

// The story screen's movie player: starts a script movie by id (with the wide, tall and loop
// flags of that movie) or any clip directly, decodes it into the display's render target, sends
// its sound to `sound` at the movie volume, tells the listener once when the first picture is
// on screen, and stops a movie that does not loop at its end, leaving its last picture shown.
class Video3 final : public platform::Component {
public:
    // The id of a clip played directly while no movie id was set.
    static constexpr int32_t DirectClipID = 999;

    Video3();
    ~Video3() override;

    void Bind(platform::Binder& b);

    // A script movie. False when the id is 0 or less (the movie shown is stopped and cleared),
    // when it is the movie playing already (which goes on), or when its clip is missing (the
    // movie shown has been stopped and cleared by then).
    bool Play(int32_t movieID, int32_t frame);
    // Any clip. With resetRenderer the target starts transparent, the display returns to its
    // origin and fades in over `frame` frames; without it the display keeps its place and alpha,
    // so one movie can follow another seamlessly.
    void Play(std::shared_ptr<const platform::VideoClip> clip, bool isWide, bool isTall,
              bool isLoop, bool resetRenderer, int32_t frame);
    // Stops the movie; with clear the display is emptied too, otherwise it keeps its picture.
    void Stop(bool clear);
    bool IsPlaying() const { return currentMovieID != 0; }
    int32_t CurrentMovieID() const { return currentMovieID; }
    void Listener(IVideo3Listener* value) { listener = value; }
    // Whether a script movie of that id is to be started: a different id stops and clears the
    // movie shown and answers true; the same id leaves it playing; 0 or less stops and clears it.
    bool ToBePlayedNorSkip(int32_t movieID);
    void ResetRenderer(int32_t frame);

    platform::VideoPlayer* Player() const { return video.Get(); }

    platform::Ref<VideoRendering> render;
    platform::Ref<platform::AudioSource> sound;
    int32_t currentMovieID = 0;
    platform::Ref<platform::VideoPlayer> video;
    // A movie was started and has not shown its first picture yet.
    bool waitForLoad = false;
    bool originIsLooping = false;
    IVideo3Listener* listener = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMovieFinished();

    platform::RenderTargetSink sink;
    int loopListener = 0;
};
