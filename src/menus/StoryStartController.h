#pragma once

#include <cstdint>
#include <functional>

#include "menus/GameMenuController.h"
#include "platform/core/Routine.h"

// The start of a story from the title's first GAME START or from the command line (--start):
// before a label of chapter 2 onward it runs the archive check of GameMenuController (list,
// check, size prompt, download, retries, offline go-ahead), then opens the archives the story
// needs and hands over. One start at a time.
class StoryStartController final : public GameMenuController {
public:
    using Action = std::function<void()>;

    StoryStartController();
    ~StoryStartController() override;

    static StoryStartController* Instance() { return instance; }

    // Checks and opens what the label needs, then calls started; calls cancelled instead when
    // the player declines the download or cancels a retry. False (and nothing is called) while
    // another start is under way.
    bool Begin(int32_t labelID, Action started, Action cancelled);
    bool IsBusy() const { return busy; }

    void Bind(platform::Binder&) {}

protected:
    void OnGameMenuDecide() override;
    void OnGMDownloadCancel() override;

private:
    platform::Routine OpenAndStart();

    int32_t pendingLabel = 0;
    bool busy = false;
    bool opening = false;
    Action started;
    Action cancelled;

    static inline StoryStartController* instance = nullptr;
};
