/*
 * Registers scene files with the world and builds their objects on demand. Registering stores only
 * a callback with the path; the file is read when that callback runs BuildInto, which takes the
 * document read ahead if there is one and otherwise reads and parses it. The nodes then go to
 * ObjectTreeBuilder.
 */
#include "platform/assets/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/ObjectTreeBuilder.h"
#include "platform/assets/PlainFileName.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/io/File.h"

namespace platform {

int SceneLoader::RegisterScenes(World& world, const std::string& folder) {
    const std::string dir = folder.empty() ? AssetPaths::Scenes() : folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory order is arbitrary; sorting makes the order of registration repeatable.
    std::sort(files.begin(), files.end());
    int n = 0;
    for (const auto& f : files)
        n += RegisterScene(world, f.string()) ? 1 : 0;
    return n;
}

// True means registered, not readable: a missing or broken file shows only when the scene is
// built.
bool SceneLoader::RegisterScene(World& world, const std::string& path, std::string name) {
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    // The path is captured by value because the callback outlives this call. It returns nothing,
    // so a failure is passed on through FailBuild.
    world.Scenes().Register(name, [path](Scene& scene) {
        if (!BuildInto(scene, path)) scene.FailBuild();
    });
    return true;
}

void SceneLoader::ReadAhead(const std::string& name) {
    // Scene names are file names in the scenes folder, never paths.
    if (!PlainFileName::IsPlain(name)) return;
    Template::ReadPlacedAhead(AssetPaths::Scenes() + "/" + name + ".json");
    AnimationClip::ReadAllAhead();
}

bool SceneLoader::BuildInto(Scene& scene, const std::string& path) {
    nlohmann::json doc;
    if (!Template::TakeReadAhead(path, doc)) {
        std::string text;
        if (!File::ReadAllText(path, text)) {
            Log::Error("Scene file not found: " + path);
            return false;
        }
        try {
            doc = nlohmann::json::parse(text);
        } catch (const std::exception& e) {
            Log::Error("Scene file " + path + " is not valid JSON: " + e.what());
            return false;
        }
    }
    // Accepts {"objects": [...]}, a bare array or a single node. nodes refers into doc without a
    // copy, so doc must live until Build returns.
    const nlohmann::json& nodes = doc.is_object() && doc.contains("objects") ? doc["objects"] : doc;
    std::vector<SceneObject*> roots;
    ObjectTreeBuilder builder(scene.Name());
    return builder.Build(nodes, nullptr, roots);
}

}  // namespace platform
