#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/startup/StartComponents.h"
#include "devtools/DevtoolsComponents.h"
#include "engine/GameComponents.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "support/LogCapture.h"
#include "support/StoryWorld.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(ADV_SOURCE_DIR) / "data";

std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every type name a data file gives: component entries, typed references and event targets all
// name their type in a "component" member.
void CollectTypeNames(const nlohmann::json& j, const std::string& where,
                      std::map<std::string, std::string>& names) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "component" && value.is_string()) {
                names.emplace(value.get<std::string>(), where);
            } else {
                CollectTypeNames(value, where + "/" + key, names);
            }
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            CollectTypeNames(j[i], where + "/" + std::to_string(i), names);
    }
}

std::map<std::string, std::string> TypeNamesOfTheDataFiles() {
    std::map<std::string, std::string> names;
    for (const char* folder : {"scenes", "templates"}) {
        for (const fs::path& file : JsonFiles(kData / folder)) {
            std::ifstream in(file);
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << file << " is no JSON";
            CollectTypeNames(j, fs::relative(file, kData).string(), names);
        }
    }
    return names;
}

TEST(GameComponents, EveryTypeThatASceneOrTemplateNamesIsRegistered) {
    GameComponents::Register();
    GameComponents::Register();  // a second call adds nothing twice
    // The start scene's entry object sits above every game folder and registers with it.
    DevtoolsComponents::Register();
    const auto names = TypeNamesOfTheDataFiles();
    // The walk itself must see the story screen's own types, or it checks nothing.
    for (const char* known : {"AdvMain2", "TextWindow2", "ChoiceMenuManager", "Person2", "Image"})
        EXPECT_TRUE(names.count(known)) << known << " not found in the data files";
    for (const auto& [name, where] : names) {
        const auto* entry = platform::ComponentRegistry::Find(name);
        EXPECT_NE(entry, nullptr) << where << ": unknown component type \"" << name << "\"";
    }
}

TEST(GameComponents, EveryTemplateAndSceneFileBuildsWithoutAFault) {
    testsupport::StoryWorld story("*scene_00-01\n========\n*end\n");
    std::set<std::string> seen;
    for (const fs::path& file : JsonFiles(kData / "templates")) {
        const std::string name = file.stem().string();
        testsupport::LogCapture log;
        platform::SceneObject* root = platform::Template::Load(name).Instantiate(nullptr);
        EXPECT_NE(root, nullptr) << name;
        EXPECT_TRUE(log.Errors().empty()) << name << ": " << log.Errors().front();
        if (root) platform::SceneObject::Destroy(root);
        seen.insert(name);
    }
    EXPECT_TRUE(seen.count("StoryScreen"));
    // The menu scene ("SampleScene") holds the menu host that the story scene's buttons reach,
    // and loads first, as in the program. The start scene brings the story-wide state up itself;
    // its own tests load it into a world of its own.
    DevtoolsComponents::Register();
    for (const fs::path& file : JsonFiles(kData / "scenes")) {
        const std::string name = file.stem().string();
        if (name == "StartScene") continue;
        testsupport::LogCapture log;
        ASSERT_TRUE(platform::SceneLoader::RegisterScene(story.world, file.string())) << file;
        EXPECT_TRUE(story.world.Scenes().LoadAdditive(name)) << name;
        EXPECT_TRUE(log.Errors().empty()) << name << ": " << log.Errors().front();
        story.Step();
    }
}

}  // namespace
