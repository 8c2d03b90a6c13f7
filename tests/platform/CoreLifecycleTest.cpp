/*
 * Checks the order in which a World calls its components' lifecycle methods, and how destruction,
 * references, the hierarchy and transforms behave around that. Recorder components append
 * "tag:method" strings to a vector reached through gCalls, which the fixture sets before a test
 * and clears after it. The lifecycle tests change objects, run frames with world.Step() and
 * compare what was recorded, either the full list or just the tags of the Update calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

std::vector<std::string>* gCalls = nullptr;

class Recorder : public Component {
public:
    // Read at each call, so a tag set after AddComponent shows only in later entries: unless a
    // ConstructionScope holds them back, Awake and OnEnable of a component added to an active
    // object still carry "r".
    std::string tag = "r";
    int order = 0;
    int ExecutionOrder() const override { return order; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (gCalls) gCalls->push_back(tag + ":" + what);
    }
};

// A listener interface, as lower folders declare them for whoever drives them.
class IPinged {
public:
    virtual void Ping() = 0;

protected:
    ~IPinged() = default;
};

class Pinged : public Component, public IPinged {
public:
    void Ping() override { ++pings; }
    int pings = 0;
};

// Only Start and LateUpdate: the world must still start it and run its LateUpdate each frame.
class LateOnly : public Component {
public:
    int starts = 0, lates = 0;

protected:
    void Start() override { ++starts; }
    void LateUpdate() override { ++lates; }
};

// Nothing each frame: started once, then left out of the frame's updates.
class StartOnly : public Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

class CoreLifecycle : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    // calls is declared after world and so is destroyed first. Without this reset, a component
    // noting OnDisable or OnDestroy while the world is torn down would write to a dead vector.
    void TearDown() override { gCalls = nullptr; }
    World world;
    std::vector<std::string> calls;
};

TEST_F(CoreLifecycle, CallsArriveInLifecycleOrder) {
    SceneObject* o = SceneObject::Create("a");
    // The object is active, so Awake and OnEnable run inside AddComponent, while Start waits for
    // the next Step and comes ahead of that frame's Update.
    o->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Update", "r:LateUpdate"}));
    calls.clear();
    // Destroy only queues the object: it still gets a full Update and LateUpdate in the next Step,
    // and OnDisable and OnDestroy follow those.
    SceneObject::Destroy(o);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable",
                                               "r:OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(CoreLifecycle, AwakeWaitsForActivationAndDisablingSkipsUpdates) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent);
    // Turning off the parent makes the child inactive in the hierarchy though its own flag stays
    // true, so the Recorder added below is not woken until the parent is back on.
    parent->SetActive(false);
    auto* r = child->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();
    // Switched off before its first frame: the only entry is OnDisable, and Start stays owed until
    // the component is on again.
    r->SetEnabled(false);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable"}));
    calls.clear();
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

// The components are created with orders 10, -100 and 0, so the expected sequence -100, 0, 10
// cannot come from creation order. LateUpdate is a second pass that begins once all three have had
// Update.
TEST_F(CoreLifecycle, ExecutionOrderDecidesUpdateOrder) {
    SceneObject* o = SceneObject::Create("a");
    auto* late = o->AddComponent<Recorder>();
    late->tag = "late";
    late->order = 10;
    auto* early = SceneObject::Create("b")->AddComponent<Recorder>();
    early->tag = "input";
    early->order = -100;
    auto* mid = SceneObject::Create("c")->AddComponent<Recorder>();
    mid->tag = "mid";
    world.Step();
    calls.clear();
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"input:Update", "mid:Update", "late:Update",
                                               "input:LateUpdate", "mid:LateUpdate",
                                               "late:LateUpdate"}));
}

TEST_F(CoreLifecycle, ConstructionScopeDelaysAwakeUntilValuesAreSet) {
    Recorder* r = nullptr;
    {
        // While the scope lives AddComponent wakes nothing. Its destructor at the closing brace
        // delivers Awake and OnEnable, by when the tag reads "loaded" instead of "r".
        World::ConstructionScope scope(world);
        r = SceneObject::Create("a")->AddComponent<Recorder>();
        r->tag = "loaded";
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded:Awake", "loaded:OnEnable"}));
}

TEST_F(CoreLifecycle, DestroyedObjectsReadAsEmptyReferences) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent);
    auto* comp = child->AddComponent<Recorder>();
    Ref<SceneObject> childRef(child);
    Ref<Recorder> compRef(comp);
    SceneObject::Destroy(parent);
    EXPECT_TRUE(childRef);
    world.Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(CoreLifecycle, AReferenceToAnInterfaceFollowsTheComponentBehindIt) {
    SceneObject* o = SceneObject::Create("o");
    auto* comp = o->AddComponent<Pinged>();
    // IPinged does not derive from Component, so the reference has to find the component behind
    // the interface pointer to learn when it is gone.
    Ref<IPinged> listener(comp);
    ASSERT_TRUE(listener);
    listener->Ping();
    EXPECT_EQ(comp->pings, 1);
    SceneObject::Destroy(o);
    world.Step();
    EXPECT_FALSE(listener) << "a listener that is gone must not be called";
    // Only what the world owns can be referred to: anything else reads as empty at once.
    struct Loose : IPinged {
        void Ping() override {}
        virtual ~Loose() = default;
    } loose;
    EXPECT_FALSE(Ref<IPinged>(&loose));
}

TEST_F(CoreLifecycle, RemovedComponentIsGoneAtTheEndOfTheFrame) {
    SceneObject* o = SceneObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    world.Step();
    calls.clear();
    Component::Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), r) << "still there until the end of the frame";
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable",
                                               "r:OnDestroy"}));
    EXPECT_TRUE(o->Components().empty());
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST_F(CoreLifecycle, QueuedRemovalGoesWithAnObjectDestroyedAtOnce) {
    SceneObject* doomed = SceneObject::Create("a");
    Component::Destroy(doomed->AddComponent<Recorder>());
    SceneObject::DestroyImmediate(doomed);
    // The freed component's memory is likely handed straight to this one.
    SceneObject* next = SceneObject::Create("b");
    // A queue entry left behind for the old component would match this one if it has the same
    // address, and the Step below would then remove the wrong component.
    auto* fresh = next->AddComponent<Recorder>();
    fresh->tag = "fresh";
    // Discards the doomed component's calls as well as Awake and OnEnable of the new one, which
    // were noted under "r".
    calls.clear();
    world.Step();
    EXPECT_EQ(next->GetComponent<Recorder>(), fresh);
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh:Start", "fresh:Update", "fresh:LateUpdate"}));
}

// Removals from the update list over several frames, of components that have run and of ones
// still waiting for their first update (the newest, the oldest and one between), leave the
// others updating in their order.
TEST_F(CoreLifecycle, RemovalsKeepTheOthersUpdatingInOrder) {
    // Indexed by creation: a is 0, b is 1, up to i at 8. Pointers to removed components stay in
    // the vector so that the indices hold, and must not be used again.
    std::vector<Recorder*> r;
    auto add = [&](const char* tag, int order) {
        r.push_back(SceneObject::Create(tag)->AddComponent<Recorder>());
        r.back()->tag = tag;
        r.back()->order = order;
    };
    auto updates = [&] {
        calls.clear();
        world.Step();
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            // The colon in the suffix matters: "a:LateUpdate" also ends in "Update" and would be
            // counted without it.
            if (c.ends_with(":Update")) out.push_back(c.substr(0, c.find(':')));
        }
        return out;
    };
    add("a", 0);
    add("b", 5);
    add("c", 0);
    add("d", -5);
    // Ascending order, with ties in creation order: d at -5, a and c at 0, b at 5.
    EXPECT_EQ(updates(), (std::vector<std::string>{"d", "a", "c", "b"}));
    SceneObject::DestroyImmediate(r[2]->Owner());  // c, in the list
    add("e", 0);
    add("f", 5);
    add("g", 0);
    SceneObject::DestroyImmediate(r[6]->Owner());  // g, the newest waiting
    SceneObject::DestroyImmediate(r[4]->Owner());  // e, the oldest waiting
    // e and g were removed before their first frame and so never update; f shares order 5 with b
    // and follows it as the newer one.
    EXPECT_EQ(updates(), (std::vector<std::string>{"d", "a", "b", "f"}));
    Component::Destroy(r[0]);  // a, at the end of this frame
    add("h", -5);
    EXPECT_EQ(updates(), (std::vector<std::string>{"d", "h", "a", "b", "f"}));
    SceneObject::DestroyImmediate(r[3]->Owner());  // d, now first
    add("i", 0);
    SceneObject::DestroyImmediate(r[8]->Owner());  // i, the only one waiting
    EXPECT_EQ(updates(), (std::vector<std::string>{"h", "b", "f"}));
    SceneObject::DestroyImmediate(r[1]->Owner());
    SceneObject::DestroyImmediate(r[5]->Owner());
    SceneObject::DestroyImmediate(r[7]->Owner());
    EXPECT_TRUE(updates().empty());
}

// Components leave the frame's updates while they are off and come back in their own place; one
// switched off and on again before the frame keeps its updates; classes without an Update or a
// LateUpdate still get what they have.
TEST_F(CoreLifecycle, ComponentsSwitchedOffComeBackInTheirPlace) {
    auto add = [&](const char* tag) {
        auto* r = SceneObject::Create(tag)->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    };
    auto updates = [&] {
        calls.clear();
        world.Step();
        std::string out;
        for (const std::string& c : calls) {
            if (c.ends_with(":Update")) out += c.substr(0, c.find(':'));
        }
        return out;
    };
    Recorder* a = add("a");
    Recorder* b = add("b");
    auto* lateOnly = SceneObject::Create("l")->AddComponent<LateOnly>();
    Recorder* c = add("c");
    auto* startOnly = SceneObject::Create("s")->AddComponent<StartOnly>();
    EXPECT_EQ(updates(), "abc");
    EXPECT_EQ(updates(), "abc");
    b->SetEnabled(false);
    EXPECT_EQ(updates(), "ac");
    b->SetEnabled(true);
    EXPECT_EQ(updates(), "abc") << "b comes back between a and c";
    // Off and on with no frame between: b must appear once, neither lost nor entered twice.
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(updates(), "abc");
    // Two ways of being off, the owner's active flag and the component's own; they are undone in
    // the opposite order and the places still hold.
    a->Owner()->SetActive(false);
    c->SetEnabled(false);
    EXPECT_EQ(updates(), "b");
    c->SetEnabled(true);
    a->Owner()->SetActive(true);
    EXPECT_EQ(updates(), "abc");
    EXPECT_EQ(lateOnly->starts, 1);
    // updates() has run seven frames by now and this component was on in each.
    EXPECT_EQ(lateOnly->lates, 7);
    startOnly->SetEnabled(false);
    world.Step();
    startOnly->SetEnabled(true);
    world.Step();
    EXPECT_EQ(startOnly->starts, 1);
    // Started while it was off: its Start waits for it to be on.
    auto* late = SceneObject::Create("late")->AddComponent<StartOnly>();
    late->SetEnabled(false);
    world.Step();
    EXPECT_EQ(late->starts, 0);
    late->SetEnabled(true);
    world.Step();
    EXPECT_EQ(late->starts, 1);
}

TEST_F(CoreLifecycle, HierarchyOrderAndPaths) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject* b = SceneObject::Create("b", root);
    SceneObject* c = SceneObject::Create("c", b);
    EXPECT_EQ(root->Find("b/c"), c);
    EXPECT_EQ(root->Find("b/x"), nullptr);
    EXPECT_EQ(root->FindDeep("c"), c);
    EXPECT_EQ(c->Path(), "root/b/c");
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    c->SetParent(a);
    EXPECT_EQ(b->ChildCount(), 0);
    EXPECT_EQ(a->GetChild(0), c);
    testsupport::LogCapture log;
    // c is under a and a is under root, so this would make root its own ancestor. The call leaves
    // root without a parent and logs one error, which log must already be in place to catch.
    root->SetParent(c);
    EXPECT_EQ(root->Parent(), nullptr) << "a cycle is refused";
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CoreLifecycle, WorldTransformsCompose) {
    SceneObject* parent = SceneObject::Create("p");
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalScale({2, 2, 1});
    SceneObject* child = SceneObject::Create("c", parent);
    child->SetLocalPosition({10, -5, 0});
    // The parent's scale applies to the offset before its position is added: 100 + 2 * 10 = 120
    // and 50 + 2 * -5 = 40.
    EXPECT_FLOAT_EQ(child->Position().x, 120);
    EXPECT_FLOAT_EQ(child->Position().y, 40);
    // With true the child keeps its place in the world, so its local values take over what the
    // parent contributed: x 120 and scale 2.
    child->SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(child->LocalPosition().x, 120);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 2);
    parent->SetLocalEulerAngles({0, 0, 90});
    SceneObject* rotated = SceneObject::Create("r", parent);
    rotated->SetLocalPosition({10, 0, 0});
    // The offset of 10 is scaled to 20 and turned from x to y by 90 degrees, giving (100, 50 +
    // 20). The rotation goes through floating point, hence the tolerance.
    EXPECT_NEAR(rotated->Position().x, 100, 1e-4);
    EXPECT_NEAR(rotated->Position().y, 70, 1e-4);
}

}  // namespace

namespace {

TEST(WorldHooks, AHookMayRemoveItselfAndAddAnotherWhileRunning) {
    World world;
    std::vector<std::string> ran;
    World::HookId self = 0;
    self = world.AddHook(World::Phase::PreUpdate, [&] {
        ran.push_back("once");
        // The lambda still uses its captures after this call, so the world has to keep the running
        // hook alive until it returns.
        world.RemoveHook(self);
        world.AddHook(World::Phase::PreUpdate, [&] { ran.push_back("added"); }, 10);
    });
    world.StepFrames(3);
    // Three entries of "added" in three frames: the new hook already runs in the frame that added
    // it.
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "added", "added", "added"}));
}

}  // namespace
