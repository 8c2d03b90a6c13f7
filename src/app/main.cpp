#include <cstdio>
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "LogicalInputFile.h"
#include "content/AssetBundleManager.h"
#include "content/Global.h"
#include "content/StoryTrace.h"
#include "content/startup/EntryPoint.h"
#include "content/startup/StartComponents.h"
#include "content/startup/StoryState.h"
#include "devtools/DevtoolsComponents.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/io/StorageFolders.h"

int main(int argc, char** argv) {
    CommandLine cmd;
    std::string error;
    if (!cmd.Parse(argc, argv, error)) {
        std::fprintf(stderr, "advplayer: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }

    if (!cmd.saveDir.empty()) platform::StorageFolders::SetSaveRoot(cmd.saveDir);
    if (!cmd.contentDir.empty()) platform::StorageFolders::SetContentPath(cmd.contentDir);
    AssetBundleManager::SetContentServer(cmd.contentServer);

    if (cmd.trace) {
        StoryTrace::SetSink([](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        });
    }

    // Declared before the application so that the records outlive the world's objects; the
    // start scene's entry object sets it up.
    StoryState state;
    EntryPoint::UseState(&state);
    platform::Application::Options options;
    options.fullscreen = cmd.fullscreen;
    options.headless = cmd.headless;
    // A headless run is a replay: the same input gives the same frames, blinks included.
    if (cmd.headless) platform::Random::Seed(1);
    options.frames = cmd.frames;
    // A fixed clock runs with the frames, so that a replay shows the same times.
    if (cmd.clockMillis >= 0) {
        platform::Time::SetClock([start = cmd.clockMillis] {
            return start + platform::Time::FrameCount() * 1000 / platform::Time::FrameRate;
        });
    }
    platform::Application app(options);
    if (!app.Initialize()) return 1;
    for (const auto& shot : cmd.screenshots)
        app.ScreenshotAt(shot.frame, shot.path);

    platform::InputScript script;
    if (!cmd.inputScript.empty()) {
        if (!LogicalInputFile::Load(cmd.inputScript, script, error)) {
            platform::Log::Error("advplayer: " + cmd.inputScript + ": " + error);
            return 2;
        }
        script.Attach(app.GetWorld());
    }
    DevtoolsComponents::RegisterScenes(app.GetWorld());
    // A development scene stands alone: it brings up what it needs itself.
    if (!cmd.scene.empty()) {
        if (!app.GetWorld().Scenes().LoadSingle(cmd.scene)) {
            platform::Log::Error("advplayer: the scene " + cmd.scene + " cannot be loaded");
            return 2;
        }
        const int status = app.Run();
        std::fflush(stdout);
        StoryTrace::SetSink({});
        return status;
    }
    // The start scene brings the game up; --start maps onto its switch to start the story at
    // once.
    if (!app.GetWorld().Scenes().LoadAdditive(EntryPoint::SceneName) || !Global::instance ||
        !Global::EntryPoint()) {
        platform::Log::Error(std::string("advplayer: the scene ") + EntryPoint::SceneName +
                             " cannot be loaded");
        return 2;
    }
    EntryPoint* entry = Global::EntryPoint();
    // --dev: the start scene's development buttons, and the value list and debug text over the
    // game.
    if (cmd.dev) {
        if (platform::SceneObject* debug = entry->debug.Get()) debug->SetActive(true);
        app.GetWorld().Scenes().LoadAdditive(std::string(DevtoolsComponents::ScenePrefix) +
                                             "Widgets");
    }
    if (!cmd.startLabel.empty()) {
        entry->immediateStart = true;
        entry->startLabel = cmd.startLabel;
    }
    const int status = app.Run();
    std::fflush(stdout);
    StoryTrace::SetSink({});
    return status;
}
