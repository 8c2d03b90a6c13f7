/*
 * Tests clip playback from single curves up to clips authored in a template or read from files. A
 * probe component offers fields for clips to write and notes what it finds there in Update and
 * LateUpdate, which shows where in a frame the sampling falls. The tests on the small rig parse a
 * clip from inline JSON, start it by name or through a boolean parameter, and step the world a
 * counted number of frames. The first step after a start samples frame 0, so frame n is written on
 * step n + 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/Binder.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// A component with animated fields that records, in LateUpdate, what the clip left there.
class AnimProbe : public Component, public Animatable {
public:
    // Starts at a value that none of the clips here writes, so an untouched field can be told from
    // one set to 0.
    float value = -1;
    int index = -1;
    bool flag = false;
    Color color;
    Vector2 offset;
    std::vector<float> seenInLateUpdate;
    std::vector<float> seenInUpdate;
    std::vector<float> seenInRoutine;
    Animator* playInUpdate = nullptr;
    std::string clipToPlay;

    void BindAnimated(AnimatedFields& f) override {
        f.Float("value", value);
        f.Int("index", index);
        f.Bool("flag", flag);
        f.Color("color", color);
        f.Vector2("offset", offset);
    }
    void Bind(Binder&) {}

protected:
    void Update() override {
        seenInUpdate.push_back(value);
        if (playInUpdate) {
            playInUpdate->Play(clipToPlay);
            // Cleared so that the start happens once. A Play in each Update would keep starting
            // the clip over, and it would not get past frame 0.
            playInUpdate = nullptr;
        }
    }
    void LateUpdate() override { seenInLateUpdate.push_back(value); }
};

// Runs during static initialisation, before a test can load a template that names the probe by
// this string. The bool exists only to make the call happen, hence maybe_unused.
[[maybe_unused]] const bool animProbeRegistered =
    ComponentRegistry::Register<AnimProbe>("AnimProbe");

std::shared_ptr<AnimationClip> ClipOf(const std::string& json) {
    std::string error;
    auto clip = AnimationClip::Parse(json, "test", &error);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A faulty clip
    // therefore comes back null after the failure is noted.
    EXPECT_TRUE(clip) << error << " in " << json;
    return clip;
}

struct Rig {
    // Members are initialised in the order they are declared. Create is given no world, so the
    // world has to stand first, and both components need the object before them.
    World world;
    SceneObject* object = SceneObject::Create("Piece");
    AnimProbe* probe = object->AddComponent<AnimProbe>();
    Animator* anim = object->AddComponent<Animator>();
};

TEST(AnimationCurve, SamplesSmoothAndSteppedKeys) {
    const AnimationCurve smooth({{0, 0}, {10, 10}}, AnimationCurve::Mode::Smooth);
    const AnimationCurve stepped({{0, 0}, {10, 10}, {20, 4}}, AnimationCurve::Mode::Stepped);
    const AnimationCurve peak({{0, 0}, {10, 10}, {20, 0}}, AnimationCurve::Mode::Smooth);
    // Frames outside the keys take the nearest key's value: -5 gives 0 and 30 gives 10. A stepped
    // curve changes on the key itself, so 9.9 still gives 0 while 10 gives 10. The smooth curve
    // passes 5 at frame 5 because its easing is the same at both ends.
    struct Case {
        const AnimationCurve* curve;
        float frame;
        float expected;
    } cases[] = {
        {&smooth, -5, 0},  {&smooth, 0, 0},     {&smooth, 5, 5},    {&smooth, 10, 10},
        {&smooth, 30, 10}, {&stepped, 9.9f, 0}, {&stepped, 10, 10}, {&stepped, 19, 10},
        {&stepped, 20, 4}, {&stepped, 99, 4},   {&peak, 10, 10},    {&peak, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.frame), c.expected, 1e-4f) << "frame " << c.frame;
    // Eased in and out: slow at the ends, and never past a key at a turning point.
    EXPECT_LT(smooth.Evaluate(1), 1.0f);
    for (float f = 0; f <= 20; f += 0.25f) {
        EXPECT_LE(peak.Evaluate(f), 10.0f + 1e-4f) << f;
        EXPECT_GE(peak.Evaluate(f), -1e-4f) << f;
    }
    // Monotone between rising keys of uneven spacing.
    const AnimationCurve uneven({{0, 0}, {2, 9}, {30, 10}}, AnimationCurve::Mode::Smooth);
    float last = -1;
    for (float f = 0; f <= 30; f += 0.5f) {
        const float v = uneven.Evaluate(f);
        EXPECT_GE(v, last - 1e-5f) << f;
        last = v;
    }
}

TEST(Animator, ClipIsSampledAfterRoutinesAndBeforeLateUpdate) {
    Rig r;
    r.anim->AddClip(ClipOf(R"({"curves": [{"component": "AnimProbe", "field": "value",
        "mode": "stepped", "keys": [[0, 10], [1, 11], [2, 12]]}]})"),
                    "Rise");
    r.probe->playInUpdate = r.anim;
    r.probe->clipToPlay = "Rise";
    std::vector<float> inRoutine;
    // The pointers are passed as parameters because a coroutine copies those into its own frame.
    // Captures would live in the temporary lambda, which is gone by the time the routine resumes.
    r.probe->StartRoutine([](AnimProbe* p, std::vector<float>* out) -> Routine {
        for (;;) {
            co_await NextFrame{};
            out->push_back(p->value);
        }
    }(r.probe, &inRoutine));
    r.world.StepFrames(3);
    // Frame 1: Play in Update; the routine still sees the old value, LateUpdate frame 0 of the
    // clip. Then one clip frame per world frame.
    EXPECT_EQ(r.probe->seenInUpdate, (std::vector<float>{-1, 10, 11}));
    // In frame 2 Update and the routine both read the 10 left from frame 1; then the clip writes
    // 11 and LateUpdate reads that. So these two lists trail the LateUpdate list by one frame.
    EXPECT_EQ(inRoutine, (std::vector<float>{-1, 10, 11}));
    EXPECT_EQ(r.probe->seenInLateUpdate, (std::vector<float>{10, 11, 12}));
    EXPECT_FALSE(r.anim->IsPlaying()) << "frame 2 was the last";
}

TEST(Animator, AClipThatDoesNotLoopHoldsItsLastValueAndStops) {
    Rig r;
    r.anim->AddClip(ClipOf(R"({"curves": [
        {"component": "AnimProbe", "field": "value", "keys": [[0, 0], [10, 1]]},
        {"component": "AnimProbe", "field": "index", "type": "sprite", "keys": [[0, 0], [4, 1], [8, 2]]},
        {"component": "AnimProbe", "field": "color", "type": "color", "keys": [[0, "#FF000080"], [10, [0, 0, 1, 1]]]}
      ]})"),
                    "Once");
    ASSERT_TRUE(r.anim->Play("Once"));
    r.world.StepFrames(5);
    EXPECT_EQ(r.probe->index, 1) << "sprite indices are stepped";
    r.world.StepFrames(6);  // frame 10 sampled on the 11th world frame
    EXPECT_FALSE(r.anim->IsPlaying());
    EXPECT_FLOAT_EQ(r.probe->value, 1);
    EXPECT_EQ(r.probe->index, 2);
    EXPECT_EQ(r.probe->color, Color(0, 0, 1, 1));
    // Overwritten by hand, because a clip that kept writing its last value would otherwise look
    // just like one that has stopped.
    r.probe->value = 5;
    r.world.StepFrames(3);
    EXPECT_FLOAT_EQ(r.probe->value, 5) << "a stopped clip writes nothing more";
    EXPECT_EQ(r.anim->CurrentClip(), "Once");
}

TEST(Animator, LoopingClipStartsAgainAndFiresItsEventsEachRound) {
    Rig r;
    r.anim->AddClip(ClipOf(R"({"loop": true, "length": 4,
        "curves": [{"component": "AnimProbe", "field": "value", "mode": "stepped",
                    "keys": [[0, 0], [1, 1], [2, 2], [3, 3]]}],
        "events": [{"frame": 0, "method": "Start"}, {"frame": 2, "method": "Mid", "arg": 7}]})"),
                    "Loop");
    std::vector<std::string> calls;
    r.anim->SetEventHandler("Start", [&](const MethodArg&) { calls.push_back("Start"); });
    r.anim->SetEventHandler(
        "Mid", [&](const MethodArg& a) { calls.push_back("Mid" + std::to_string(a.As<int>())); });
    r.anim->Play("Loop");
    std::vector<float> values;
    // Nine steps cover two rounds of four frames and the first frame of a third. Frame 4 counts as
    // frame 0 of the next round, so Start fires on steps 1, 5 and 9 and Mid on steps 3 and 7.
    for (int i = 0; i < 9; ++i) {
        r.world.Step();
        values.push_back(r.probe->value);
    }
    EXPECT_EQ(values, (std::vector<float>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"Start", "Mid7", "Start", "Mid7", "Start"}));
    EXPECT_TRUE(r.anim->IsPlaying());
}

TEST(Animator, EventCanPlayAnotherClipAndUnhandledEventsAreLogged) {
    Rig r;
    r.anim->AddClip(ClipOf(R"({"curves": [{"component": "AnimProbe", "field": "value",
        "keys": [[0, 1], [5, 1]]}], "events": [{"frame": 2, "method": "Next"},
        {"frame": 2, "method": "NeverReached"}, {"frame": 3, "method": "Missing"}]})"),
                    "A");
    r.anim->AddClip(ClipOf(R"({"curves": [{"component": "AnimProbe", "field": "value",
        "keys": [[0, 9], [5, 9]]}]})"),
                    "B");
    int next = 0, never = 0;
    r.anim->SetEventHandler("Next", [&](const MethodArg&) {
        ++next;
        r.anim->Play("B");
    });
    r.anim->SetEventHandler("NeverReached", [&](const MethodArg&) { ++never; });
    r.anim->Play("A");
    testsupport::LogCapture log;
    // Three steps reach frame 2 of A, where two events lie and are called in their listed order.
    // Next swaps the clip, so the second one is dropped, and frame 3 with its Missing event is not
    // reached in this run.
    r.world.StepFrames(3);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(never, 0) << "the rest of a replaced clip's events are not called";
    EXPECT_EQ(r.anim->CurrentClip(), "B");
    r.world.Step();
    EXPECT_FLOAT_EQ(r.probe->value, 9);
    EXPECT_FALSE(log.Contains("Missing"));

    r.anim->Play("A");
    // A handler set under a name already in use replaces the old one. With this empty one A is not
    // swapped out, and five steps take it past frame 3, whose event has no handler.
    r.anim->SetEventHandler("Next", [](const MethodArg&) {});
    r.world.StepFrames(5);
    EXPECT_TRUE(log.Contains("no handler for the clip event Missing"));
}

TEST(Animator, BooleanParameterTiedToAClipStartsItWhenItTurnsOn) {
    Rig r;
    r.anim->AddClip(ClipOf(R"({"curves": [{"component": "AnimProbe", "field": "value",
        "keys": [[0, 0], [20, 20]]}]})"),
                    "Open");
    r.anim->AddTrigger("start", "Open");
    r.world.Step();
    EXPECT_FALSE(r.anim->IsPlaying());
    // SetBool itself starts the clip; no frame has to pass first. What counts is the change from
    // false to true, not the value.
    r.anim->SetBool("start", true);
    EXPECT_TRUE(r.anim->GetBool("start"));
    EXPECT_TRUE(r.anim->IsPlaying());
    r.world.StepFrames(5);
    const float frame = r.anim->Frame();
    r.anim->SetBool("start", true);
    EXPECT_EQ(r.anim->Frame(), frame) << "staying on does not restart the clip";
    r.anim->SetBool("start", false);
    r.world.Step();
    EXPECT_TRUE(r.anim->IsPlaying()) << "turning it off does not stop the clip";
    r.anim->SetBool("start", true);
    EXPECT_EQ(r.anim->Frame(), 0) << "on again: from the start";
    r.anim->SetBool("other", true);
    EXPECT_TRUE(r.anim->GetBool("other"));
    EXPECT_FALSE(r.anim->GetBool("unknown"));
}

TEST(Animator, SwitchingTheObjectOffStopsTheClipAndUnknownClipsPlayNothing) {
    Rig r;
    r.anim->AddClip(ClipOf(R"({"curves": [{"component": "AnimProbe", "field": "value",
        "keys": [[0, 0], [20, 20]]}]})"),
                    "Open");
    testsupport::LogCapture log;
    EXPECT_FALSE(r.anim->Play("Nope"));
    EXPECT_FALSE(r.anim->IsPlaying());
    EXPECT_TRUE(r.anim->Play());  // the first clip without a default
    r.world.StepFrames(3);
    r.object->SetActive(false);
    EXPECT_FALSE(r.anim->IsPlaying());
    r.object->SetActive(true);
    // Three steps left the clip on frame 2 of 20, on a rising curve. Had it carried on from there,
    // frames 3 to 5 would have raised the value.
    const float before = r.probe->value;
    r.world.StepFrames(3);
    EXPECT_FLOAT_EQ(r.probe->value, before);
    // From here on the rig's object, probe and anim pointers dangle, so the test only steps the
    // world. The clip phase must no longer reach for the destroyed player.
    SceneObject::DestroyImmediate(r.object);
    r.world.StepFrames(2);  // no player left behind in the clip phase
}

TEST(Animator, AuthoredPlayerReachesEngineAndGameFieldsBelowIt) {
    World world;
    // Paths start at the object that holds the Animator, so "Door/Probe" leads two levels down.
    // "GameObject" in a curve means the object itself, with its position and active switch, and
    // not a component on it.
    const Template t = Template::FromJson(R"({
      "name": "Set", "rect": {"sizeDelta": [100, 100]},
      "components": [ {"component": "Animator", "defaultClip": "Show",
        "parameters": [{"name": "start", "clip": "Show"}],
        "clips": [ {"name": "Show", "curves": [
          {"path": "Door", "component": "GameObject", "field": "localPosition", "type": "vector3",
           "keys": [[0, [0, 0, 0]], [10, [100, 50, 0]]]},
          {"path": "Door", "component": "Image", "field": "color", "type": "color",
           "keys": [[0, "#000000"], [10, "#FFFFFF"]]},
          {"path": "Door", "component": "Image", "field": "fillAmount", "keys": [[0, 0], [10, 1]]},
          {"path": "Door", "component": "RectTransform", "field": "sizeDelta", "type": "vector2",
           "keys": [[0, [1, 1]], [10, [30, 40]]]},
          {"path": "Door/Probe", "component": "AnimProbe", "field": "flag", "type": "bool",
           "keys": [[0, false], [5, true]]},
          {"path": "Door/Probe", "component": "AnimProbe", "field": "offset", "type": "vector2",
           "keys": [[0, [0, 0]], [10, [2, 4]]]},
          {"path": "Lamp", "component": "GameObject", "field": "active", "type": "bool",
           "keys": [[0, true], [10, false]]} ]} ]} ],
      "children": [ {"name": "Door", "rect": {}, "components": [{"component": "Image"}],
                     "children": [{"name": "Probe", "components": [{"component": "AnimProbe"}]}]},
                    {"name": "Lamp"} ] })",
                                          "set");
    ASSERT_TRUE(t.IsValid());
    SceneObject* root = t.Instantiate();
    auto* anim = root->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->ClipCount(), 1u);
    anim->SetBool("start", true);
    // Eleven steps put the clip on frame 10, its last. The flag has been true since frame 5, while
    // Lamp goes off on this very frame.
    world.StepFrames(11);
    SceneObject* door = root->Find("Door");
    EXPECT_EQ(door->LocalPosition(), Vector3(100, 50, 0));
    auto* image = door->GetComponent<Image>();
    EXPECT_EQ(image->GetColor(), Color::White());
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    EXPECT_EQ(RectTransform::Of(door)->SizeDelta(), Vector2(30, 40));
    auto* probe = root->Find("Door/Probe")->GetComponent<AnimProbe>();
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->offset, Vector2(2, 4));
    EXPECT_FALSE(root->Find("Lamp")->ActiveSelf());
}

TEST(AnimationClip, FaultyClipsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"[1]", "JSON object"},
        {"{ nope", "not valid JSON"},
        {R"({"curves": [{"field": "x", "keys": [[0, 1]]}]})", "component and a field"},
        {R"({"curves": [{"component": "A", "field": "x", "type": "quaternion", "keys": [[0, 1]]}]})",
         "no type quaternion"},
        {R"({"curves": [{"component": "A", "field": "x", "mode": "bouncy", "keys": [[0, 1]]}]})",
         "no mode bouncy"},
        {R"({"curves": [{"component": "A", "field": "x", "keys": []}]})", "needs keys"},
        {R"({"curves": [{"component": "A", "field": "x", "type": "color", "keys": [[0, 1]]}]})",
         "[frame, value]"},
        {R"({"curves": [{"component": "A", "field": "x", "keys": [[-1, 1]]}]})", "before frame 0"},
        {R"({"events": [{"frame": 3}]})", "frame and a method"},
        {R"({"length": -2})", "frame count"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimationClip::Parse(c.json, "x", &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave " << error;
    }
    auto clip = ClipOf(R"({"curves": [{"component": "A", "field": "x", "keys": [[12, 1]]}],
                          "events": [{"frame": 20, "method": "End"}]})");
    // The keys end at 12 and the event lies at 20, so the later of the two counts. A clip that
    // ended at 12 would stop before its event.
    EXPECT_FLOAT_EQ(clip->Length(), 20) << "the length reaches the last event";
    testsupport::LogCapture log;
    EXPECT_EQ(AnimationClip::Load("../escape"), nullptr);
    EXPECT_EQ(AnimationClip::Load("no_such_clip_here"), nullptr);
}

TEST(AnimationClip, ClipsReadAheadAreTakenOnceAndAFaultyOneIsReportedWhenLoaded) {
    testsupport::TempFolder data;
    std::filesystem::create_directories(data / "clips");
    // The data folder is a process-wide setting, so the old one is kept and put back at the end.
    // Later tests would otherwise look for their files in this test's temporary folder.
    const std::string previous = AssetPaths::DataFolder();
    AssetPaths::SetDataFolder(data.Path());
    const auto write = [&](const std::string& file, const std::string& text) {
        ASSERT_TRUE(File::WriteAllText(data / ("clips/" + file), text));
    };
    write("Open.json", R"({"length": 10})");
    write("Broken.json", "{not json");
    testsupport::LogCapture log;
    AnimationClip::ReadAllAhead();
    AnimationClip::ReadAllAhead();
    // Without this wait the rewriting of the files below could overtake the reading, and it would
    // be chance which text the first loads get.
    AnimationClip::WaitForReadAhead();
    EXPECT_TRUE(log.Errors().empty()) << "reading ahead logs nothing";
    // The files change after they were read ahead: the first loads get what was read then.
    write("Open.json", R"({"length": 20})");
    std::filesystem::remove(data / "clips/Broken.json");

    std::shared_ptr<AnimationClip> open = AnimationClip::Load("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_FLOAT_EQ(open->Length(), 10);
    EXPECT_EQ(open->Name(), "Open");
    EXPECT_EQ(AnimationClip::Load("Open"), open) << "held, so loaded once";
    EXPECT_EQ(AnimationClip::Load("Broken"), nullptr);
    // The fault was met while reading ahead but is reported only now, once, by the first Load that
    // asks for the clip.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("AnimationClip: clips/Broken.json: not valid JSON"),
              std::string::npos)
        << log.Errors()[0];
    // Taken once: later loads read the files as they are now.
    EXPECT_EQ(AnimationClip::Load("Broken"), nullptr);
    EXPECT_EQ(log.Count("AnimationClip: no clip \"Broken\""), 1);
    // Loading does not keep a clip alive by itself. With the last holder gone, the next Load reads
    // the file again, which now says 20.
    open.reset();
    open = AnimationClip::Load("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_FLOAT_EQ(open->Length(), 20);
    AssetPaths::SetDataFolder(previous);
}

}  // namespace
