/*
 * Holds one pending start with its two callbacks and ends it through exactly one of them. Begin
 * stores the request, OnGameMenuDecide runs the asset check, and OpenAndStart loads the archives
 * and calls started, while OnGMDownloadCancel calls cancelled.
 */
#include "menus/StoryStartController.h"

#include <utility>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/StoryTrace.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("download " + line);
}

}  // namespace

StoryStartController::StoryStartController() {
    instance = this;
}

StoryStartController::~StoryStartController() {
    if (instance == this) instance = nullptr;
}

bool StoryStartController::Begin(int32_t labelID, Action onStarted, Action onCancelled) {
    if (busy) return false;
    busy = true;
    pendingLabel = labelID;
    started = std::move(onStarted);
    cancelled = std::move(onCancelled);
    OnGameMenuDecide();
    return true;
}

void StoryStartController::OnGameMenuDecide() {
    if (!busy || opening) return;
    const bool ch2OrLater = pendingLabel > 0 && AssetLoader::IsCh2OrLater(pendingLabel);
    // On false the request stays pending with busy set, until this method is called again or the
    // download is cancelled.
    if (!StartCheckAssets(ch2OrLater)) return;
    opening = true;
    StartRoutine(OpenAndStart());
}

platform::Routine StoryStartController::OpenAndStart() {
    const bool ch2OrLater = pendingLabel > 0 && AssetLoader::IsCh2OrLater(pendingLabel);
    // Chapter 1 always; chapter 2 onward must be open (not merely absent) when the story
    // starts there.
    if (AssetBundleManager::HasArchives() &&
        (!AssetLoader::IsLoadedAssetBundles(false, true) ||
         !AssetLoader::IsLoadedAssetBundles(true, !ch2OrLater))) {
        platform::Routine loading = AssetLoader::LoadAllAssetBundles(this);
        co_await std::move(loading);
    }
    opening = false;
    busy = false;
    // The callback is moved out after the flags are cleared, so it may call Begin itself without
    // overwriting the function being run.
    Action action = std::move(started);
    cancelled = nullptr;
    if (action) action();
}

void StoryStartController::OnGMDownloadCancel() {
    if (!busy) return;
    Trace("cancelled");
    busy = false;
    Action action = std::move(cancelled);
    // Dropped before the callback runs, so that a new Begin made there keeps its own.
    started = nullptr;
    if (action) action();
}
