/*
 * Checks loading and unloading of scenes that are built by code rather than from files. The
 * fixture registers builder functions under names; a load runs the builder, and objects made in it
 * belong to the new scene. Counters raised in Awake and OnDestroy, together with the world's
 * object count, show what was built and removed. Asynchronous loads are finished by stepping the
 * world, and failed loads must leave the loaded scenes as they were.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

// Global because the components are made inside builders, out of a test's reach; SetUp sets both
// back to 0.
int gAwakes = 0;
int gDestroys = 0;

class Counted : public Component {
protected:
    void Awake() override { ++gAwakes; }
    void OnDestroy() override { ++gDestroys; }
};

class Loader : public Component {
public:
    AsyncOperationPtr op;
    bool loadedSeen = false;
    // op is set before the first wait. That part runs inside StartRoutine, so the test can read op
    // straight after the start.
    Routine LoadMenu() {
        op = World::Current().Scenes().LoadAdditiveAsync("menu");
        co_await op->Wait();
        loadedSeen = World::Current().Scenes().Find("menu") != nullptr;
    }
};

class Scenes : public ::testing::Test {
protected:
    // Registering builds nothing. A loaded "menu" has two objects with one Counted on the child,
    // and "story" has one object with one Counted.
    void SetUp() override {
        gAwakes = gDestroys = 0;
        world.Scenes().Register("menu", [](Scene&) {
            SceneObject* root = SceneObject::Create("MenuRoot");
            SceneObject::Create("Button", root)->AddComponent<Counted>();
        });
        world.Scenes().Register(
            "story", [](Scene&) { SceneObject::Create("StoryRoot")->AddComponent<Counted>(); });
    }
    World world;
};

TEST_F(Scenes, LoadOnTopAndUnloadWithTheirObjects) {
    Scene* story = world.Scenes().LoadAdditive("story");
    Scene* menu = world.Scenes().LoadAdditive("menu");
    ASSERT_TRUE(story && menu);
    EXPECT_EQ(gAwakes, 2);
    EXPECT_EQ(menu->Roots().size(), 1u);
    EXPECT_EQ(menu->Roots()[0]->Name(), "MenuRoot");
    EXPECT_EQ(menu->Roots()[0]->Find("Button")->GetScene(), menu);
    EXPECT_TRUE(world.Scenes().Unload("menu"));
    // Unload destroys at once, with no Step between. Of three objects the menu's two go, which
    // leaves StoryRoot.
    EXPECT_EQ(gDestroys, 1);
    EXPECT_EQ(world.Scenes().Find("menu"), nullptr);
    EXPECT_NE(world.Scenes().Find("story"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(Scenes, AsyncLoadIsAwaitedByARoutine) {
    auto* loader = SceneObject::Create("loader")->AddComponent<Loader>();
    loader->StartRoutine(loader->LoadMenu());
    EXPECT_FALSE(loader->op->IsDone());
    world.Step();
    EXPECT_TRUE(loader->op->Succeeded());
    EXPECT_TRUE(loader->loadedSeen);
}

TEST_F(Scenes, PersistentObjectsSurviveSingleLoads) {
    SceneObject* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Counted>();
    // Moves the object into the persistent scene, which LoadSingle does not clear; "Temporary"
    // stays behind and is removed.
    world.Scenes().DontDestroyOnLoad(keeper);
    SceneObject::Create("Temporary");
    world.Scenes().LoadSingle("story");
    EXPECT_EQ(keeper->GetScene(), world.Scenes().Persistent());
    EXPECT_EQ(world.Scenes().Active()->Name(), "story");
    EXPECT_EQ(world.ObjectCount(), 2u);  // Keeper and StoryRoot
}

TEST_F(Scenes, UnknownSceneFailsAndSaysSo) {
    testsupport::LogCapture log;
    EXPECT_EQ(world.Scenes().LoadAdditive("nowhere"), nullptr);
    auto op = world.Scenes().LoadAdditiveAsync("nowhere");
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    // One entry from each of the two loads; the asynchronous one also reports its failure through
    // op.
    EXPECT_EQ(log.Count("nowhere"), 2);
}

TEST_F(Scenes, ReleaseUnusedAssetsRunsEveryHandler) {
    int released = 0;
    world.AddReleaseHandler([&] { ++released; });
    const auto id = world.AddReleaseHandler([&] { released += 10; });
    world.ReleaseUnusedAssets();
    world.RemoveReleaseHandler(id);
    world.ReleaseUnusedAssets();
    // The first release adds 1 + 10; the second adds 1, as the other handler has been removed by
    // then.
    EXPECT_EQ(released, 12);
}

}  // namespace

TEST_F(Scenes, AFailedLoadLeavesTheLoadedScenesAndNoStandIn) {
    testsupport::LogCapture log;
    world.Scenes().LoadSingle("story");
    const size_t loaded = world.Scenes().Loaded().size();
    // An unknown scene changes nothing: no empty stand-in replaces the loaded scene.
    EXPECT_EQ(world.Scenes().LoadSingle("nowhere"), nullptr);
    ASSERT_NE(world.Scenes().Active(), nullptr);
    EXPECT_EQ(world.Scenes().Active()->Name(), "story");
    EXPECT_NE(world.Scenes().Find("story"), nullptr);
    EXPECT_EQ(world.Scenes().Loaded().size(), loaded);
    // A builder that reports failure: what it made is removed and the load fails.
    world.Scenes().Register("broken", [](Scene& scene) {
        SceneObject::Create("Half");
        // The builder has already made "Half" when it reports failure, so there is something to
        // clean up.
        scene.FailBuild();
    });
    // Counted after registering, which runs no builder, so it is the state that the failed load
    // must return to.
    const size_t before = world.ObjectCount();
    auto op = world.Scenes().LoadAdditiveAsync("broken");
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(world.Scenes().Find("broken"), nullptr);
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_EQ(log.Count("broken"), 1);
}
