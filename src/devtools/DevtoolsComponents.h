#pragma once

// The components of src/devtools/ that scene and template files may name, registered with the
// loader by type name. The development tools sit above the start-up folder, so this list also
// brings in every list below it (StartComponents::Register); the program and the data-file test
// call it. To add a component: include its header in DevtoolsComponents.cpp and add a line
//
//     R::Register<MyComponent>("MyComponent");
namespace platform {
class World;
}

class DevtoolsComponents {
public:
    static constexpr const char* ScenePrefix = "dev/";

    static void Register();
    // The game's scenes (StartComponents::RegisterScenes) and the development scenes of
    // data/scenes/dev, named "dev/<file name>".
    static void RegisterScenes(platform::World& world);
};
