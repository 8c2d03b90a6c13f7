/*
 * Checks when routines run on a host component, on which frame a wait ends and what stops a
 * routine early. Small coroutines write to a Trace, which puts the frame number before each entry,
 * so a test starts them, steps the world and compares one list that shows both order and timing.
 * The last test checks the order of phases within a frame, through a global list that hooks,
 * component methods and a routine append to.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

class Host : public Component {};

// Add("start") in frame 1 gives "1:start"; the count is 0 until the first Step.
struct Trace {
    std::vector<std::string> lines;
    void Add(const std::string& what) { lines.push_back(std::to_string(Time::FrameCount()) + ":" + what); }
};

Routine WaitFrames(Trace& t, int n) {
    t.Add("start");
    co_await Frames{n};
    t.Add("resumed");
}

Routine Child(Trace& t) {
    t.Add("child start");
    co_await NextFrame{};
    t.Add("child end");
}

Routine Parent(Trace& t) {
    t.Add("parent start");
    co_await Child(t);
    t.Add("parent after child");
    co_await Child(t);
    t.Add("parent end");
}

class Routines : public ::testing::Test {
protected:
    // Must stay above host: members are initialised in this order, and SceneObject::Create is
    // given no world, so one has to exist by then.
    World world;
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    Trace t;
};

TEST_F(Routines, FirstSegmentRunsAtOnceAndFramesResumeOnTheRightFrame) {
    world.Step();  // frame 1
    host->StartRoutine(WaitFrames(t, 3));
    EXPECT_EQ(t.lines, (std::vector<std::string>{"1:start"}));
    // The wait counts from the frame in which it began: 1 + 3 = 4.
    world.StepFrames(3);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"1:start", "4:resumed"}));
}

TEST_F(Routines, ZeroFramesDoesNotWait) {
    host->StartRoutine(WaitFrames(t, 0));
    EXPECT_EQ(t.lines, (std::vector<std::string>{"0:start", "0:resumed"}));
}

// A child starts in the frame in which it is awaited, and the parent goes on in the frame in which
// the child ends. The two waits end in frames 1 and 2, so the third step adds nothing.
TEST_F(Routines, NestedRoutinesRunInline) {
    host->StartRoutine(Parent(t));
    world.StepFrames(3);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"0:parent start", "0:child start", "1:child end",
                                                 "1:parent after child", "1:child start",
                                                 "2:child end", "2:parent end"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(Routines, DeactivatedHostStopsItsRoutinesForGood) {
    host->StartRoutine(WaitFrames(t, 2));
    host->Owner()->SetActive(false);
    // Reactivating, even within the same frame, does not bring back the wait that was due in frame
    // 2.
    host->Owner()->SetActive(true);
    world.StepFrames(5);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"0:start"}));
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutines) {
    host->StartRoutine(WaitFrames(t, 2));
    host->SetEnabled(false);
    world.StepFrames(2);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"0:start", "2:resumed"}));
}

TEST_F(Routines, DestroyedHostStopsItsRoutines) {
    host->StartRoutine(WaitFrames(t, 3));
    SceneObject::Destroy(host->Owner());
    world.StepFrames(5);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"0:start"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(Routines, InactiveHostCannotStartARoutine) {
    testsupport::LogCapture log;
    host->Owner()->SetActive(false);
    // Calling the coroutine runs none of its body; that begins inside StartRoutine, so a refused
    // start leaves the trace empty.
    RoutineHandle h = host->StartRoutine(WaitFrames(t, 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(t.lines.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

Routine Seconds1(Trace& t) {
    co_await Seconds{1.0};
    t.Add("second");
}

// The flag is read through a reference in later frames, so the caller's variable must outlive the
// wait.
Routine UntilFlag(Trace& t, const bool& flag) {
    co_await Until{[&flag] { return flag; }};
    t.Add("flag");
}

TEST_F(Routines, SecondsAndConditions) {
    bool flag = false;
    host->StartRoutine(Seconds1(t));
    host->StartRoutine(UntilFlag(t, flag));
    world.StepFrames(10);
    flag = true;
    // The flag set after frame 10 is seen in frame 11. One second ends in frame 60, so a step
    // lasts 1/60 s.
    world.StepFrames(55);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"11:flag", "60:second"}));
}

Routine StopsItself(Trace& t, Host* host) {
    t.Add("before");
    host->StopAllRoutines();
    co_await NextFrame{};
    t.Add("never");
}

Routine Throws(Trace& t) {
    t.Add("before");
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(Routines, StoppingItselfEndsAtTheNextWaitAndErrorsEndOnlyThatRoutine) {
    testsupport::LogCapture log;
    host->StartRoutine(StopsItself(t, host));
    // Started after StopsItself has made its stop call, so that call does not reach these two. The
    // exception in frame 1 is logged and leaves the routine beside it to resume in frame 2.
    RoutineHandle failing = host->StartRoutine(Throws(t));
    RoutineHandle waiting = host->StartRoutine(WaitFrames(t, 2));
    world.StepFrames(3);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"0:before", "0:before", "0:start", "2:resumed"}));
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(log.Contains("boom"));
}

Routine AwaitOther(Trace& t, RoutineHandle other) {
    co_await other;
    t.Add("other done");
}

TEST_F(Routines, AwaitingAHandleWaitsForThatRoutine) {
    RoutineHandle h = host->StartRoutine(WaitFrames(t, 3));
    Host* second = SceneObject::Create("second")->AddComponent<Host>();
    // The waiter sits on another host and still resumes in frame 3, the frame in which the awaited
    // routine ends.
    second->StartRoutine(AwaitOther(t, h));
    world.StepFrames(5);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"0:start", "3:resumed", "3:other done"}));
}

// Every phase of a frame, in order.
std::vector<std::string>* gPhases = nullptr;

class PhaseRecorder : public Component {
protected:
    void Update() override { gPhases->push_back("Update"); }
    void LateUpdate() override { gPhases->push_back("LateUpdate"); }
};

// Has no end of its own. It waits before it records, so starting it adds nothing to the list.
Routine PhaseRoutine() {
    for (;;) {
        co_await NextFrame{};
        gPhases->push_back("Routine");
        co_await EndOfFrame{};
        gPhases->push_back("EndOfFrameRoutine");
    }
}

TEST(FramePhases, RunInTheirFixedOrder) {
    std::vector<std::string> phases;
    // The list outlives the World of the inner scope, and the pointer is cleared after that world
    // is gone, so a late push still has a target.
    gPhases = &phases;
    {
        World world;
        auto* rec = SceneObject::Create("r")->AddComponent<PhaseRecorder>();
        rec->StartRoutine(PhaseRoutine());
        // Hooks are added in another order than the phases run, so the expected list cannot come
        // from the order of registration.
        for (auto [phase, name] : {std::pair{World::Phase::Present, "Present"},
                                   std::pair{World::Phase::PreUpdate, "PreUpdate"},
                                   std::pair{World::Phase::Render, "Render"},
                                   std::pair{World::Phase::Animation, "Animation"},
                                   std::pair{World::Phase::EndOfFrame, "EndOfFrame"},
                                   std::pair{World::Phase::Layout, "Layout"}}) {
            world.AddHook(phase, [n = std::string(name)] { gPhases->push_back(n); });
        }
        world.Step();
        // Drops the first frame; the second starts with the routine already waiting at the top of
        // its loop.
        phases.clear();
        world.Step();
    }
    gPhases = nullptr;
    EXPECT_EQ(phases, (std::vector<std::string>{"PreUpdate", "Update", "Routine", "Animation",
                                               "LateUpdate", "Layout", "Render", "EndOfFrame",
                                               "EndOfFrameRoutine", "Present"}));
}

}  // namespace
