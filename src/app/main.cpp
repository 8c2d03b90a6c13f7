#include <cstdio>
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "LogicalInputFile.h"
#include "StoryBootstrap.h"
#include "content/StoryTrace.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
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

    if (cmd.trace) {
        StoryTrace::SetSink([](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        });
    }

    // Declared before the application so that the records outlive the world's objects.
    StoryBootstrap story;
    platform::Application::Options options;
    options.fullscreen = cmd.fullscreen;
    options.headless = cmd.headless;
    // A headless run is a replay: the same input gives the same frames, blinks included.
    if (cmd.headless) platform::Random::Seed(1);
    options.frames = cmd.frames;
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
    if (!story.Start(app.GetWorld(), cmd.startLabel, error)) {
        platform::Log::Error("advplayer: " + error);
        return 2;
    }
    const int status = app.Run();
    std::fflush(stdout);
    StoryTrace::SetSink({});
    return status;
}
