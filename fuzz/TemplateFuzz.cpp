// A template file: parsed, then made under a parent. A faulty one makes nothing and leaves
// nothing behind.
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

ADV_FUZZ_TARGET(template) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const platform::Template t = platform::Template::FromJson(text, "fuzz");
    if (!t.IsValid()) return;
    platform::World world;
    platform::SceneObject* parent = platform::SceneObject::Create("Parent");
    const size_t before = world.ObjectCount();
    platform::SceneObject* made = t.Instantiate(parent);
    if (!made) {
        FUZZ_CHECK(world.ObjectCount() == before);
    } else {
        world.Step();
    }
    platform::SceneObject::DestroyImmediate(parent);
}
