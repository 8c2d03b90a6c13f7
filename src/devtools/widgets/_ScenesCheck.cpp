#include "devtools/widgets/_ScenesCheck.h"

#include <string>

#include "content/StoryTrace.h"
#include "platform/assets/Binder.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

void _ScenesCheck::Bind(platform::Binder& b) {
    b.Value("waitTime", waitTime);
}

void _ScenesCheck::Start() {
    StartRoutine(Reload());
}

platform::Routine _ScenesCheck::Reload() {
    co_await platform::Seconds{waitTime};
    platform::World& world = platform::World::Current();
    platform::Scene* active = world.Scenes().Active();
    if (!active) co_return;
    // The reload destroys this component with its scene, so it runs from a hook of the next
    // frame, outside this routine, and the hook removes itself.
    const std::string name = active->Name();
    auto hook = std::make_shared<platform::World::HookId>(0);
    *hook = world.AddHook(platform::World::Phase::PreUpdate, [&world, name, hook] {
        world.RemoveHook(*hook);
        if (StoryTrace::Enabled()) StoryTrace::Write("scenes reload " + name);
        world.Scenes().LoadSingle(name);
    });
}
