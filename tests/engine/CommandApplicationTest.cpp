/*
 * Plays short scripts through the story interpreter in a built scene and checks, frame by frame,
 * what the commands do to the background, portraits, item, mask, wipe and blur. StoryScreenRun
 * sets up the scene with stub asset loaders; a test then calls Start and advances time with Step,
 * so the frame counts below are steps after Start. Checks draw on two sources: the trace, which
 * tells whether and when a command ran, and the state of the scene objects themselves. The asset
 * source is shared static state, so each run installs its own and resets it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "engine/AdvMain2.h"
#include "motion/Blur2.h"
#include "motion/effects/SwipeController.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/Item.h"
#include "presentation/Mask2.h"
#include "presentation/Person2.h"
#include "presentation/Picture2.h"
#include "presentation/Place.h"
#include "presentation/StoryAssets.h"
#include "support/LogCapture.h"
#include "support/StoryWorld.h"

using platform::Vector3;
using testsupport::StoryWorld;

namespace {

// Picture ids are positions in the name list counted from 1: the name at index 0 has id 1. That
// leaves 0 for "no picture", which is also what an unknown name returns, after recording a failure
// that lets the test go on.
int32_t PictureID(std::string_view name) {
    for (size_t i = 0; i < AssetLoader::pictureIDs.size(); ++i) {
        if (AssetLoader::pictureIDs[i] == name) return static_cast<int32_t>(i + 1);
    }
    ADD_FAILURE() << "no picture " << name;
    return 0;
}

// The interpreter in the real story scene.
class StoryScreenRun {
public:
    explicit StoryScreenRun(std::string_view source) : story(source) {
        // No archives: every sprite is missing (quietly), the bodies are read from their names.
        StoryAssets::Source s;
        // The stubs must be in place before MakeScene and the first Step, so that a load during
        // either reaches them and gets null.
        s.loadPicture = [](int32_t) { return nullptr; };
        s.loadBody = [](int32_t) { return nullptr; };
        s.loadParts = [](int32_t) { return nullptr; };
        s.loadEye = [](int32_t, int32_t, int32_t, int32_t) { return nullptr; };
        s.loadMouth = [](int32_t, int32_t, int32_t, int32_t) { return nullptr; };
        StoryAssets::SetSource(std::move(s));
        story.MakeScene();
        if (!story.adv->background || !story.adv->mask)
            ADD_FAILURE() << "the story scene lacks its layers";
        // The parent of the background's object is the common root of the layers. Tests search it
        // with paths such as "Background/Fore" and hang extra objects on it.
        root = story.adv->background->Owner()->Parent();
        story.Step();  // the portraits join their pool
    }
    // The source is static and outlives this object; without the reset the stub loaders would stay
    // in force for whatever test runs next.
    ~StoryScreenRun() { StoryAssets::ResetSource(); }

    // Steps until the trace has the text (false after 600 frames without it).
    bool StepUntil(std::string_view text) {
        // The trace is checked before each step, so nothing advances if the text is already there.
        // An older event with the same text counts too, so the text must be one that has not
        // occurred before.
        for (int f = 0; f < 600 && !story.Traced(text); ++f)
            story.Step();
        return story.Traced(text);
    }

    StoryWorld story;
    platform::SceneObject* root = nullptr;
    Mask2* Mask() const { return story.adv->mask.Get(); }
    Picture2* Background() const { return story.adv->background.Get(); }
};

// The mask asks for 60 frames: the story must stand still for steps 1 to 60 and go on at step 61.
// The long wait at the end keeps the script from finishing while the test looks for a repeated
// clear.
TEST(CommandApplication, AMaskFadeHoldsTheStoryThenClearsThePicturesOnceAndGoesOn) {
    StoryScreenRun run(R"(
*scene_00-01
bg bg_a frame=0
cast 01_01A1 frame=0
mask black frame=60
bg bg_b frame=0
wait 120
"after"
jump end
========
*end
)");
    run.story.Start();
    const int64_t masked = run.story.FrameOf("command Mask");
    ASSERT_GT(masked, 0);
    Picture2* bg = run.Background();
    // Both checks run on each of the 60 frames, because a story that slipped ahead for a moment
    // would not show in a single check at the end. "picture=2" is bg_b, the second picture named.
    for (int f = 1; f <= 60; ++f) {
        run.story.Step();
        ASSERT_TRUE(run.Mask()->AnimWait()) << f;
        ASSERT_FALSE(run.story.Traced("command Bg picture=2")) << f;
    }
    // The old picture is still there under the finished fade; the clearing belongs to the next
    // step.
    EXPECT_EQ(bg->CurrentPictureID(), PictureID("bg_a"));
    run.story.Step();
    // The frame after the fade: the pictures and portraits were cleared, then the script went on.
    EXPECT_EQ(run.story.FrameOf("command Bg picture=2"), masked + 61);
    EXPECT_EQ(bg->CurrentPictureID(), PictureID("bg_b"));
    // With bg_a cleared first, bg_b has nothing behind it. A back picture of 0 and a portrait
    // without a person (-1) show that the clear came before the new picture, not after it.
    EXPECT_EQ(bg->BackPictureID(), 0);
    EXPECT_EQ(Person2::Instance(0)->currentPersonID, -1);
    // Clearing does not lift the mask: it stays fully opaque until something fades it in.
    EXPECT_FLOAT_EQ(run.Mask()->MaskImage()->GetColor().a, 1.0f);
    // No second clear and no second pass: the wait holds, the new picture stays.
    run.story.Step(60);
    EXPECT_EQ(bg->CurrentPictureID(), PictureID("bg_b"));
    EXPECT_FALSE(run.story.Traced("after"));
    // The script holds two bg commands, so a second pass over any of them would raise the count
    // above 2.
    int bgCommands = 0;
    for (const std::string& e : run.story.Events())
        bgCommands += e.starts_with("command Bg ");
    EXPECT_EQ(bgCommands, 2);
}

// One script touches the layers in turn, and its waits split the checks into stages: after 2 steps
// the first block has run, after 32 the moves are over, after 47 the hides have run, and then come
// the two masks.
TEST(CommandApplication, EveryScreenCommandReachesItsLayer) {
    StoryScreenRun run(R"(
*scene_00-01
bg bg_a frame=30 pos=10,20 movex=100,10,slow scale=150,10 vibey=4,2
bg2 cg_04-03_07 frame=0
cast 01_01A1 face=2 emotion=eyesclose z=front pos=100,50 movey=80,10
cast 02_01A1 frame=0
cast 02_01A1 hide frame=10
item cut_01 "手紙" frame=20 pos=5,5
place "港町" "午前六時"
achievement 3 1
glossary 5 1
wait 40
bg hide frame=10
bg2 hide frame=0
hideitem
mask white frame=20 noclear
wait 30
mask fadein frame=10
wait 20
jump end
========
*end
)");
    run.story.Start();
    run.story.Step(2);
    AdvMain2& adv = *run.story.adv;
    Picture2* bg = run.Background();
    Picture2* still = adv.still.Get();
    EXPECT_EQ(bg->CurrentPictureID(), PictureID("bg_a"));
    EXPECT_EQ(bg->Owner()->LocalPosition().z, Picture2::FrontZ);
    EXPECT_TRUE(bg->AnyAnim());
    EXPECT_EQ(still->CurrentPictureID(), PictureID("cg_04-03_07"));
    EXPECT_TRUE(GlobalData::Swimsuit()[1].isOpen);
    EXPECT_FALSE(GlobalData::Swimsuit()[0].isOpen);

    Person2* one = Person2::Instance(0);
    EXPECT_EQ(one->currentPersonID, 1);
    EXPECT_EQ(one->currentFaceID, 2);
    // Closing the eyes by emotion also turns off the automatic blink, which would otherwise open
    // them again.
    EXPECT_FALSE(one->autoEyeBlink);
    // 200 is the order that z=front gives; portraits without it sort lower.
    EXPECT_EQ(one->SortingOrder(), 200);
    Person2* two = Person2::Instance(1);
    EXPECT_EQ(two->currentPersonID, -1);  // shown, then hidden by the next command

    EXPECT_EQ(adv.item->CurrentPictureID(), PictureID("cut_01"));
    EXPECT_TRUE(adv.itemBlur);
    EXPECT_EQ(adv.place->Line1()->GetText(), "港町");
    // Script numbers count from 1 and the lists from 0: achievement 3 opens entry 2, glossary 5
    // opens entry 4.
    EXPECT_TRUE(GlobalData::Memorabilia()[2].isOpen);
    EXPECT_TRUE(GlobalData::Archive()[4].isOpen);
    EXPECT_NE(run.story.SavedFile("glb"), "");

    // 32 steps in all: past the 10-frame moves, but still inside the wait of 40, so nothing has
    // been hidden yet.
    run.story.Step(30);
    // Script y points down and scene y up, and a move names its target, not a distance. From
    // pos=100,50 with movey=80 the portrait ends at y -80, not -130.
    EXPECT_EQ(one->Owner()->LocalPosition(), Vector3(100, -80, 0));
    platform::SceneObject* fore = run.root->Find("Background/Fore");
    // The background follows the same rule: movex=100 takes x from 10 to 100, while y stays at -20
    // from pos=10,20. The scale is a percentage on a child object of its own, so 150 gives 1.5.
    EXPECT_EQ(fore->LocalPosition(), Vector3(100, -20, 0));
    EXPECT_EQ(run.root->Find("Background/Fore/Scale")->LocalScale(), Vector3(1.5f, 1.5f, 1));

    run.story.Step(15);  // the hides have run
    EXPECT_EQ(bg->CurrentPictureID(), 0);
    EXPECT_EQ(still->CurrentPictureID(), 0);
    EXPECT_EQ(adv.item->CurrentPictureID(), 0);
    EXPECT_FALSE(adv.itemBlur);
    // A white mask that does not clear the portraits, then revealed again.
    ASSERT_TRUE(run.StepUntil("noclear"));
    // One step more than the 20-frame fade. The wait of 30 after the mask keeps the fade-in from
    // starting before these checks.
    run.story.Step(21);
    EXPECT_EQ(run.Mask()->MaskImage()->GetColor(), platform::Color(1, 1, 1, 1));
    EXPECT_EQ(one->currentPersonID, 1);
    ASSERT_TRUE(run.StepUntil("fadein"));
    run.story.Step(11);
    // A finished fade-in disables the image instead of leaving a transparent one enabled.
    EXPECT_FALSE(run.Mask()->MaskImage()->Enabled());
    EXPECT_FALSE(adv.isEnd);
}

// The script has no wait, so Start alone carries it to the end label. The second half reuses the
// same world to start a story while the screen is covered.
TEST(CommandApplication, TheEndFadesToBlackWithoutClearingAndAResetRevealsAtOnce) {
    StoryScreenRun run(R"(
*scene_00-01
bg bg_a frame=0
jump end
========
*end
)");
    run.story.Start();
    EXPECT_TRUE(run.story.adv->isEnd);
    EXPECT_TRUE(run.Mask()->AnimWait());
    run.story.Step(61);
    // The end's fade left the picture; the return to the menus reset the screen and revealed it.
    EXPECT_FALSE(run.Mask()->AnimWait());
    EXPECT_EQ(run.Background()->CurrentPictureID(), 0);
    EXPECT_FALSE(run.Mask()->MaskImage()->Enabled());

    // A story started over a covered screen begins on the frame after its start.
    run.Mask()->Mode(Mask2::AdvMask::Black);
    // After 3 of the 30 frames the mask is still on its way, so StartScenario meets a fade in
    // progress.
    run.Mask()->Show(30, true, nullptr);
    run.story.Step(3);
    // The trace still holds the Bg command of the first play, which would make the check after
    // StartScenario fail.
    run.story.trace.clear();
    run.story.adv->StartScenario(1);
    // No step lies between the call and this check, so the reveal happens inside StartScenario
    // itself; the first command waits for the next step.
    EXPECT_FALSE(run.Mask()->MaskImage()->Enabled());
    EXPECT_FALSE(run.story.Traced("command Bg"));
    run.story.Step();
    EXPECT_TRUE(run.story.Traced("command Bg"));
}

// Six casts fill the pool. The seventh has options that would show on any portrait it touched by
// mistake: another face, a far position, the front order and a hide.
TEST(CommandApplication, ACastThatFindsNoFreePortraitActsOnNobody) {
    StoryScreenRun run(R"(
*scene_00-01
cast 01_01A1 frame=0 pos=10,0
cast 02_01A1 frame=0 pos=20,0
cast 03_01A1 frame=0 pos=30,0
cast 04_01A1 frame=0 pos=40,0
cast 05_01A1 frame=0 pos=50,0
cast 06_01A1 frame=0 pos=60,0
cast 07_01A1 face=3 hide frame=0 pos=500,0 z=front
wait 5
jump end
========
*end
)");
    testsupport::LogCapture log;
    run.story.Start();
    run.story.Step(2);
    EXPECT_EQ(log.Count("showstand: buffer overflow"), 1);
    // The sixth portrait took the last place, so it is the likeliest to be hit by a stale
    // reference. It must keep its own person, face 1 rather than 3, and x 60 rather than 500.
    Person2* sixth = Person2::Instance(5);
    EXPECT_EQ(sixth->currentPersonID, 6);
    EXPECT_EQ(sixth->currentFaceID, 1);
    EXPECT_EQ(sixth->Owner()->LocalPosition(), Vector3(60, 0, 37));
    EXPECT_LT(sixth->SortingOrder(), 200);
}

}  // namespace

TEST(CommandApplication, AWipeHoldsTheStoryAndItsEndRunsItOn) {
    StoryScreenRun run(R"(
*scene_00-01
bg bg_a frame=0
wait 2
bg bg_b frame=0
wait 300
jump end
========
*end
)");
    platform::SceneObject* o = platform::SceneObject::Create("Swipe", run.root);
    SwipeController* swipe = nullptr;
    {
        platform::World::ConstructionScope scope(run.story.world);
        auto* image = o->AddComponent<platform::Image>();
        image->SetMaterial(platform::Material::Create("Effects/Swipe"));
        swipe = o->AddComponent<SwipeController>();
        swipe->image = image;
    }
    // The interpreter and the wipe point at each other, and both links are made before Start.
    run.story.adv->swipe = swipe;
    swipe->advMain2 = run.story.adv;
    run.story.Start();
    // The wipe starts while the script sits in its wait of 2. Without a hold bg_b would appear
    // within a few frames, so its absence for 20 frames can only come from the wipe.
    swipe->SetMask(SwipeType::Swipe_UtoD_OUT, 20);
    const int64_t started = run.story.FrameOf("command Bg picture=1");
    ASSERT_GE(started, 0);
    for (int f = 1; f <= 20; ++f) {
        run.story.Step();
        ASSERT_TRUE(swipe->SomeAnimation()) << f;
        ASSERT_FALSE(run.story.Traced("command Bg picture=2")) << "the wipe holds the story " << f;
    }
    EXPECT_EQ(run.Background()->CurrentPictureID(), 0) << "cleared on the 20th frame";
    run.story.Step();
    EXPECT_TRUE(run.story.Traced("command Bg picture=2")) << "resumed at the wipe's end";
    EXPECT_FALSE(swipe->SomeAnimation());
}

TEST(CommandApplication, AnItemBlursTheStoryOnceAndItsHideTakesTheBlurOff) {
    StoryScreenRun run(R"(
*scene_00-01
item cut_01 "手紙" frame=0
wait 5
item cut_01 "手紙" frame=0
wait 5
hideitem
wait 5
"after"
jump end
========
*end
)");
    AdvMain2& adv = *run.story.adv;
    ASSERT_TRUE(adv.blur);
    adv.SetRenderTexture(platform::RenderTarget::Create(64, 36),
                         platform::RenderTarget::Create(64, 36));
    platform::Camera* main = adv.cameras.front().Get();
    // Counts the command lists on the main camera anew at each call; the blur is present as one
    // such list.
    const auto lists = [main] {
        return main->GetCommandLists(platform::CameraEvent::AfterEverything).size();
    };
    run.story.Start();
    ASSERT_TRUE(adv.itemBlur);
    EXPECT_EQ(lists(), 1u);
    EXPECT_EQ(adv.blur->mainCom->Name(), "blur");
    // The second item while the blur is on does not add it again.
    run.story.Step(8);
    EXPECT_EQ(lists(), 1u);
    ASSERT_TRUE(run.StepUntil("after"));
    EXPECT_FALSE(adv.itemBlur);
    // Hiding the item must take the list off the camera as well as clear the flag; one hide is
    // enough after two items because the blur was added once.
    EXPECT_EQ(lists(), 0u);
}
