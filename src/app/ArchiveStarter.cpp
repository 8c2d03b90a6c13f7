/*
 * Runs as one coroutine that waits for the archive list, loads the built-in resources and then the
 * archives, each step finished before the next begins, so that the title movie and the story find
 * their content already open.
 */
#include "ArchiveStarter.h"

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "engine/AdvMain2.h"
#include "input/MyInput.h"
#include "platform/core/SceneObject.h"
#include "presentation/Video3.h"

void ArchiveStarter::Start() { StartRoutine(Run()); }

platform::Routine ArchiveStarter::Run() {
    co_await platform::Until{[] { return AssetBundleManager::IsReady(); }};
    // The title movies and the main theme are built into the program, found without archives.
    auto builtins = AssetLoader::LoadPreinResources();
    co_await std::move(builtins);
    auto loading = AssetLoader::LoadAllAssetBundles(this);
    co_await std::move(loading);
    if (playTitle) {
        auto title = PlayTitle();
        co_await std::move(title);
    }
    if (adv) adv->StartScenario(labelID);
    platform::SceneObject::Destroy(Owner());
}

platform::Routine ArchiveStarter::PlayTitle() {
    // Without an interpreter, a video player or the clip, the title is skipped and Run goes
    // straight on to the story.
    Video3* video = adv ? adv->video.Get() : nullptr;
    auto clip = AssetLoader::LoadVideo(TitleMovie);
    if (!video || !clip) co_return;
    video->Play(clip, AssetLoader::IsMovieWide(TitleMovie), AssetLoader::IsMovieTall(TitleMovie),
                false, true, 60);
    // IsPlaying and Ok are first asked a frame after Play, so a press in the starting frame does
    // not cut the movie.
    co_await platform::NextFrame{};
    while (video->IsPlaying() && !MyInput::Adv().Ok().Push()) co_await platform::NextFrame{};
    video->Stop(true);
}
