#pragma once

#include <string>

namespace platform {

class Scene;
class World;

// Scene files: data/scenes/<name>.json hold the root objects of a scene,
//   { "objects": [ { "name": "Main Camera", "components": [ ... ] }, { "name": "Canvas", ... } ] }
// with nodes as in template files (see Template); references reach across the whole file by
// paths that start at a root ("Canvas/Window/Text"). Each file is registered with the world's
// scene manager under its file name, so LoadAdditiveAsync("adv_main") builds it.
class SceneLoader {
public:
    // Registers every *.json of the folder (default: data/scenes). Returns how many.
    static int RegisterScenes(World& world, const std::string& folder = {});
    static bool RegisterScene(World& world, const std::string& path, std::string name = {});
    // Builds a scene file's objects into the scene being built (what the registered builders do).
    static bool BuildInto(Scene& scene, const std::string& path);
    // Reads the scene file of that name ahead and parses the templates it places (see
    // Template::ReadPlacedAhead), and the clips of the data folder (AnimationClip::ReadAllAhead),
    // so that building it later finds them parsed. Nothing for a scene without a file; faults
    // are reported when the scene is built.
    static void ReadAhead(const std::string& name);
};

}  // namespace platform
