#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/startup/StoryState.h"
#include "platform/core/World.h"
#include "platform/input/Key.h"
#include "support/TempFolder.h"

class AdvMain2;
class Backlog;
class MenuManager;
class TextWindow2;

namespace testsupport {

// A story scene in a fresh world, over a scenario compiled into a temporary content folder, with
// fresh records saving into a temporary folder and the trace collected.
class StoryWorld {
public:
    // Compiles the source (a failure throws with the compiler's errors) and sets the tables up.
    explicit StoryWorld(std::string_view source);
    ~StoryWorld();
    StoryWorld(const StoryWorld&) = delete;
    StoryWorld& operator=(const StoryWorld&) = delete;

    // Loads the story and backlog scenes from their data files and makes the menu host.
    void MakeScene();
    // Starts at a label (the first when empty) and runs the frame in which the script begins.
    void Start(std::string_view label = "");
    void Step(int frames = 1);
    // Holds a key for exactly one frame.
    void Tap(platform::Key key);
    // Steps frames, pressing Ok whenever a message waits (a press completes a text still being
    // revealed, the next one advances), until the scenario ends or the frames run out.
    void ReadToEnd(int maxFrames = 3000);

    // Trace lines without their frame numbers, and the frame of the first line that contains
    // the text (-1 when none).
    std::vector<std::string> Events() const;
    int64_t FrameOf(std::string_view text) const;
    bool Traced(std::string_view text) const { return FrameOf(text) >= 0; }
    std::string SavedFile(std::string_view name) const;

    TempFolder content;
    TempFolder saves;
    // The story-wide state, set up as the program does (without reading saves or the data
    // folder's tables) and put back when the world has gone.
    StoryState state;
    Global& global = state.global;
    ContentsDatabase& contents = state.contents;
    EnvironmentData& env = state.env;
    GlobalData& glb = state.glb;
    PlayingData& ply = state.ply;
    std::vector<std::string> trace;
    platform::World world;
    AdvMain2* adv = nullptr;
    MenuManager* menus = nullptr;
    TextWindow2* window = nullptr;
    Backlog* backlog = nullptr;
};

}  // namespace testsupport
