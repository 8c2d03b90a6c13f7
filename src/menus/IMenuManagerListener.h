#pragma once

#include <cstdint>
#include <string_view>

class Sound2;
class TextWindow2;
class Video3;

// Told by the menu host when the in-game menu closes, and asked by the menus to start a story
// or a still's replay; the in-game, save and load menus reach the story through it (jump skip,
// reset, the menu-wait and story flags). The interpreter, which opened the menu and waits for it
// (menuWait), implements it.
class IMenuManagerListener {
public:
    virtual void OnGameMenuClosed() = 0;
    // Starts the story at a label id (a GAME START of the title).
    virtual void StartScenario(int32_t labelID) = 0;
    // The gallery's replay of one still: whether its scene can be found, and the start.
    virtual bool CanStartStillScene(int32_t stillID) const = 0;
    virtual void StartStillScene(int32_t stillID) = 0;
    // The story screen's movie and sound players, on which the gallery plays its movies.
    virtual Video3* StoryVideo() const = 0;
    virtual Sound2* StorySound() const = 0;

    // --- what the in-game, save and load menus ask of the story ---
    virtual bool CanExecJumpSkip(int32_t targetPosition, std::string_view targetLabelName,
                                 bool jsBan) const = 0;
    virtual bool ExecJumpSkip(int32_t targetPosition, std::string_view targetLabelName,
                              bool jsBan) = 0;
    virtual void ResetAll(bool alsoStop, bool keepLog) = 0;
    virtual void SetMenuWait(bool value) = 0;
    virtual void SetIsAdv(bool value) = 0;
    // The story's message window (nullptr when the story scene has none).
    virtual TextWindow2* StoryTextWindow() const = 0;

protected:
    ~IMenuManagerListener() = default;
};
