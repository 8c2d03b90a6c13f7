/*
 * Plays one clip at a time on a player component created in Awake, decoding through sink into the
 * target that VideoRendering hands out. Playing by id first settles whether a change is needed,
 * then loads the clip and passes it to the other Play, which sets up picture and sound and raises
 * waitForLoad. Update polls until the first picture arrives or the player gives up, and then tells
 * the listener. The loop point callback ends movies that should not repeat.
 */
#include "presentation/Video3.h"

#include <utility>

#include "content/AssetLoader.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderTarget.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/IVideo3Listener.h"
#include "presentation/Sound2.h"
#include "presentation/VideoRendering.h"

Video3::Video3() = default;

Video3::~Video3() = default;

void Video3::Bind(platform::Binder& b) {
    b.Ref("render", render);
    b.Ref("sound", sound);
}

void Video3::Awake() {
    platform::VideoPlayer* player = Owner()->AddComponent<platform::VideoPlayer>();
    player->SetPlayOnAwake(false);
    player->SetWaitForFirstFrame(true);
    // The player always loops; a movie that should not is stopped at its loop point, which
    // keeps its last picture in the target.
    player->SetLooping(true);
    player->SetPlaybackSpeed(1.0);
    player->SetTargetTexture(&sink);
    player->SetAspectRatio(platform::VideoAspectRatio::FitHorizontally);
    player->SetAudioOutputMode(platform::VideoPlayer::AudioOutputMode::AudioSource);
    loopListener =
        player->AddLoopPointReached([this](platform::VideoPlayer&) { OnMovieFinished(); });
    video = player;
}

void Video3::OnDestroy() {
    if (platform::VideoPlayer* player = video.Get()) {
        // The callback captures this and the player points at the member sink, so both are
        // detached before the component goes away.
        player->RemoveListener(loopListener);
        player->Stop();
        player->SetTargetTexture(nullptr);
    }
}

void Video3::Update() {
    platform::VideoPlayer* player = video.Get();
    if (!waitForLoad || !player) return;
    if (player->Frame() >= 0) {
        // Lowered before the call, so that a listener which starts another movie from inside it
        // does not have the new wait wiped out afterwards.
        waitForLoad = false;
        if (listener) listener->OnVideoPrepared(this);
        return;
    }
    if (!player->IsPlaying() && !player->IsPaused()) {
        // The movie could not be read (the player has logged why) or had no picture at all. It
        // will never show one; whoever waits for it is told all the same, and finds it no
        // longer playing.
        Stop(false);
        if (listener) listener->OnVideoPrepared(this);
    }
}

bool Video3::Play(int32_t movieID, int32_t frame) {
    // Asked before loading, so a repeated request for the movie already playing costs no load.
    if (!ToBePlayedNorSkip(movieID)) return false;
    std::shared_ptr<const platform::VideoClip> clip = AssetLoader::LoadVideo(movieID);
    if (!clip) return false;
    // Has to come after the check above, whose Stop sets the id to 0, and before the call below,
    // which would otherwise take the id 0 for a direct clip and set 999.
    currentMovieID = movieID;
    Play(std::move(clip), AssetLoader::IsMovieWide(movieID), AssetLoader::IsMovieTall(movieID),
         AssetLoader::IsMovieLoop(movieID), true, frame);
    return true;
}

void Video3::Play(std::shared_ptr<const platform::VideoClip> clip, bool isWide, bool isTall,
                  bool isLoop, bool resetRenderer, int32_t frame) {
    platform::VideoPlayer* player = video.Get();
    VideoRendering* display = render.Get();
    if (!player || !display) return;
    // IsPlaying tests for a non-zero id, so a direct clip needs one too. A clip that follows a
    // script movie without a stop keeps that movie's id.
    if (clip && currentMovieID == 0) currentMovieID = DirectClipID;
    std::shared_ptr<platform::RenderTarget> target = display->SwitchTarget(isWide, isTall);
    sink.SetTarget(target);
    player->SetTargetTexture(&sink);
    if (resetRenderer && target) target->Clear(platform::Color::Clear());
    player->SetTargetAudioSource(0, sound.Get());
    player->EnableAudioTrack(0, true);
    if (player->CanSetDirectAudioVolume())
        player->SetDirectAudioVolume(0, Sound2::GetMovieVolume());
    // Noted now because the move on the next line leaves clip empty.
    const bool hasClip = clip != nullptr;
    player->SetClip(std::move(clip));
    originIsLooping = isLoop;
    if (platform::AudioSource* s = sound.Get()) s->SetVolume(Sound2::GetMovieVolume());
    if (hasClip) {
        player->Play();
        waitForLoad = true;
    }
    if (resetRenderer) ResetRenderer(frame);
}

void Video3::Stop(bool clear) {
    if (platform::VideoPlayer* player = video.Get()) {
        player->Stop();
        player->SetClip(nullptr);
    }
    currentMovieID = 0;
    waitForLoad = false;
    // Without clear the materials and the sink keep their target, which is what leaves the last
    // picture on the display. With clear the sink must let go too, as the display's materials have
    // just dropped that target.
    if (clear) {
        if (VideoRendering* display = render.Get()) {
            display->Clear();
            display->ReleaseTargets();
        }
        sink.SetTarget(nullptr);
    }
}

bool Video3::ToBePlayedNorSkip(int32_t movieID) {
    if (movieID <= 0) {
        Stop(true);
        return false;
    }
    if (movieID != currentMovieID) {
        Stop(true);
        return true;
    }
    return false;
}

void Video3::ResetRenderer(int32_t frame) {
    VideoRendering* display = render.Get();
    if (!display) return;
    display->ResetPos();
    // Ends any running fade and sets the alpha to 0, so the new fade has to be started after it;
    // the other way round it would be ended at once.
    display->Clear();
    display->alpha.StartAlpha(1000, frame);
}

void Video3::OnMovieFinished() {
    // A movie that ends without a single picture is left to the update, which tells whoever
    // waits for one.
    if (waitForLoad) return;
    if (!originIsLooping) Stop(false);
}
