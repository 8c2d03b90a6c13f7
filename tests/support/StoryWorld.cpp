/*
 * Builds a playable story from script source and runs it frame by frame for a test. The
 * constructor compiles the source into a temporary folder, points storage and input at this
 * object's folders and world, and has trace lines appended to a vector. The first Start loads the
 * scenes; Step, Tap and ReadToEnd then advance the world, feeding keys through the shared input
 * state. Events and FrameOf read the outcome back from the collected lines.
 */
#include "support/StoryWorld.h"

#include <stdexcept>

#include "content/AssetLoader.h"
#include "content/StoryTrace.h"
#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "presentation/TextWindow2.h"

namespace testsupport {

StoryWorld::StoryWorld(std::string_view source) {
    Tellmark::Tools::ScenarioCompiler compiler;
    compiler.AddSource("story.sks", source);
    auto compiled = compiler.Compile();
    if (!compiled) {
        std::string all;
        for (const auto& e : compiler.Errors())
            all += e.ToString() + "\n";
        throw std::runtime_error("story does not compile:\n" + all);
    }
    std::string error;
    if (!compiled->WriteTo(content.Path(), error)) throw std::runtime_error(error);
    platform::StorageFolders::SetContentPath(content.Path());
    platform::StorageFolders::SetSaveRoot(saves.Path());
    platform::Input::Reset();
    platform::Input::Attach(world);
    state.SetUp({.readSaves = false, .loadTables = false});
    StoryTrace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
}

// The world goes first (it is the last member), then the story-wide state is put back.
StoryWorld::~StoryWorld() {
    // Members are destroyed after this body, so input is reset while the world attached to it
    // still exists.
    platform::Input::Reset();
}

void StoryWorld::MakeScene() {
    menus = platform::SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
    GameComponents::Register();
    const std::string scene = platform::AssetPaths::Scenes() + "/adv_main.json";
    // The checks run left to right: the scene is registered before it is loaded by name, and
    // Global::Adv() is read only once the load has succeeded.
    if (!platform::SceneLoader::RegisterScene(world, scene) ||
        !world.Scenes().LoadAdditive("adv_main") || !Global::Adv()) {
        throw std::runtime_error("the story scene " + scene + " does not load");
    }
    adv = Global::Adv();
    window = adv->textWindow.Get();
    // The backlog's own scene, as start-up loads it after the story's.
    const std::string log = platform::AssetPaths::Scenes() + "/menu.json";
    if (!platform::SceneLoader::RegisterScene(world, log) || !world.Scenes().LoadAdditive("menu") ||
        !Global::Backlog()) {
        throw std::runtime_error("the backlog scene " + log + " does not load");
    }
    backlog = Global::Backlog();
}

void StoryWorld::Start(std::string_view label) {
    if (!adv) MakeScene();
    adv->StartScenario(label.empty() ? 1 : AssetLoader::GetLabelID(label));
    Step();
}

void StoryWorld::Step(int frames) {
    world.StepFrames(frames);
}

void StoryWorld::Tap(platform::Key key) {
    platform::Input::Keys().SetHeld(key, true);
    Step();
    platform::Input::Keys().SetHeld(key, false);
}

void StoryWorld::ReadToEnd(int maxFrames) {
    bool pressed = false;
    for (int f = 0; f < maxFrames && !(adv && adv->isEnd); ++f) {
        // A press lasts one frame and is followed by a released one, so while textWait stays true
        // the key goes down, up, down, and each press is a new one.
        const bool press = !pressed && window && window->textWait;
        platform::Input::Keys().SetHeld(platform::Key::Return, press);
        Step();
        pressed = press;
    }
    // The loop can end right after a pressed frame, which would leave the key held.
    platform::Input::Keys().SetHeld(platform::Key::Return, false);
}

std::vector<std::string> StoryWorld::Events() const {
    std::vector<std::string> out;
    // "12 show bg" becomes "show bg"; without a space, npos + 1 wraps to 0 and the whole line is
    // kept.
    for (const std::string& line : trace)
        out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

int64_t StoryWorld::FrameOf(std::string_view text) const {
    for (const std::string& line : trace) {
        if (line.find(text) != std::string::npos) return std::stoll(line.substr(0, line.find(' ')));
    }
    return -1;
}

std::string StoryWorld::SavedFile(std::string_view name) const {
    std::string text;
    // An unreadable file and an empty one look the same to the caller.
    if (!platform::File::ReadAllText(saves / name, text)) return {};
    return text;
}

}  // namespace testsupport
