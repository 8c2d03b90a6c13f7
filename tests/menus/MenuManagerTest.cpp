// The menu host over the story scene: shows and their order, the menu's placement, the sounds,
// the glow and the clock.

#include "menus/host/MenuManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalClock.h"
#include "MenuStories.h"
#include "content/EnvironmentData.h"
#include "input/MyInput.h"
#include "menus/gallery/GalleryMenu.h"
#include "motion/Glow.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ChoiceMenuManager.h"
#include "support/StoryWorld.h"

using platform::SceneObject;
using testsupport::LocalMillis;
using Kind = MenuManager::MenuKind;
using Slot = MenuManager::Slot;

namespace {

// A menu template as the menus carry it: a canvas with automatic scaling, a layout rectangle.
constexpr const char* kMenuTemplate = R"({
  "name": "Menu",
  "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 1], "sizeDelta": [1280, 720] },
  "components": [
    { "component": "Canvas", "renderMode": "ScreenSpaceCamera" },
    { "component": "CanvasScaler" }
  ]
})";

// Half a second of a quiet sine, enough for a clip that has real samples.
std::shared_ptr<platform::AudioClip> Tone(const std::string& name) {
    std::vector<float> samples(platform::Mixer::SampleRate / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
    return platform::AudioClip::FromSamples(name, 1, samples);
}

// Wires a host by hand: camera, glow, sound source, clips and templates. The tests call the static
// functions of MenuManager and then look at this host, so menus must be the current instance while
// they run.
class MenuManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        story.MakeScene();
        menus = story.menus;
        SceneObject* camera = SceneObject::Create("MenuCamera");
        camera->SetLocalPosition({0, 0, -5});
        menus->eventCamera = camera->AddComponent<platform::Camera>();
        menus->cameras = {menus->eventCamera};
        glow = camera->AddComponent<Glow>();
        // Starts switched off, so that seeing it on later proves that the host switched it on.
        glow->SetEnabled(false);
        menus->glow = glow;
        menus->menuSound = SceneObject::Create("MenuSound")->AddComponent<platform::AudioSource>();
        // Every slot gets a clip object of its own, so a test can tell from the pointer which one
        // was chosen.
        for (size_t i = 0; i < menus->clips.size(); ++i)
            menus->clips[i] = Tone("clip" + std::to_string(i + 1));
        const platform::Template menu = platform::Template::FromJson(kMenuTemplate, "Menu");
        // One plain template serves all slots, which keeps these tests on what the host does and
        // away from what single menus add.
        for (auto& slot : menus->templates)
            slot = menu;
        story.env.optionSoundData.seValue = 7;
    }
    // These settings are static and would leak into the next test. The clock matters most: a test
    // may install one that refers to its own local variable, which no longer exists once the test
    // body has ended.
    void TearDown() override {
        platform::Screen::SetSize(1280, 720);
        platform::Time::SetClock({});
        GalleryMenu::isPlayMovie = false;
        MenuManager::parentMenu = ParentMenu::TopMenu;
    }
    platform::AudioSource* Source() const { return menus->menuSound.Get(); }

    // Never rendered: a sound that was started stays playing.
    platform::Mixer mixer;
    testsupport::StoryWorld story{testsupport::kOneLineStory};
    MenuManager* menus = nullptr;
    Glow* glow = nullptr;
};

}  // namespace

TEST_F(MenuManagerTest, AMenuIsPlacedAtTheEventCameraAndScaledToTheScreen) {
    struct Case {
        int w, h;
        float scale, quadX;
    };
    const Case cases[] = {
        {1024, 768, 0.75f, 960.0f},
        {1920, 1080, 1.0f, 1280.0f},
        {2160, 1080, 1.0f, 1440.0f},
    };
    SceneObject* quadObject = SceneObject::Create("First");
    menus->first = quadObject->AddComponent<platform::MeshRenderer>();
    // The same host is used for all sizes; showing the menu again after SetSize makes it take the
    // new one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        platform::Screen::SetSize(c.w, c.h);
        MenuManager::ShowOptionMenu();
        SceneObject* menu = menus->CurrentMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FLOAT_EQ(menu->LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(menu->LocalScale().y, c.scale);
        EXPECT_FLOAT_EQ(menu->LocalScale().z, 1.0f);
        // The menu takes over the depth of the camera, which SetUp placed at -5.
        EXPECT_EQ(menu->LocalPosition().z, -5.0f);
        EXPECT_EQ(menu->GetComponent<platform::Canvas>()->WorldCamera(), menus->eventCamera.Get());
        // With the template's own scaler off, the scale checked above is the one that counts.
        EXPECT_FALSE(menu->GetComponent<platform::CanvasScaler>()->Enabled());
        // The template asks for the corner pivot (0, 1); the host moves it to the centre.
        EXPECT_EQ(platform::RectTransform::Of(menu)->Pivot(), (platform::Vector2{0.5f, 0.5f}));

        auto target = platform::RenderTarget::Create(c.w, c.h);
        MenuManager::SetRenderTexture(target, target, nullptr);
        // The quad is 720 high for every target and as wide as the aspect ratio asks: 720 * 1024 /
        // 768 = 960, and 720 * 2160 / 1080 = 1440.
        EXPECT_FLOAT_EQ(quadObject->LocalScale().x, c.quadX);
        EXPECT_FLOAT_EQ(quadObject->LocalScale().y, 720.0f);
        EXPECT_EQ(menus->eventCamera->TargetTexture(), target);
    }
    // Without a first target the quad keeps its size.
    quadObject->SetLocalScale({1, 1, 1});
    MenuManager::SetRenderTexture(nullptr, nullptr, nullptr);
    EXPECT_EQ(quadObject->LocalScale().x, 1.0f);
}

TEST_F(MenuManagerTest, EachShowReplacesTheMenuAndOnlyTheTitleAndGameMenuSetTheParent) {
    MenuManager::ShowGameMenu(GameMenuButtonKind::Back);
    // A Ref turns null when its object is destroyed, so unlike a raw pointer it can still be asked
    // about the replaced menu.
    platform::Ref<SceneObject> gameMenu(menus->CurrentMenu());
    EXPECT_EQ(MenuManager::parentMenu, ParentMenu::GameMenu);
    MenuManager::ShowOptionMenu();
    EXPECT_NE(menus->CurrentMenu(), gameMenu.Get());
    // The replacement is current at once; the old object is checked only after a frame has passed.
    story.Step();
    EXPECT_FALSE(gameMenu) << "the replaced menu is destroyed";
    // Sub-menus and the dismissal leave the parent alone.
    for (auto show :
         {&MenuManager::ShowSaveMenu, &MenuManager::ShowHelpMenu, &MenuManager::DismissAllMenu}) {
        show();
        EXPECT_EQ(MenuManager::parentMenu, ParentMenu::GameMenu);
    }
    EXPECT_FALSE(MenuManager::IsOpenAnyMenu());
    // The parent is GameMenu up to here, so the change seen next can only come from this show.
    MenuManager::ShowTopMenu(TopMenuButtonKind::Option);
    EXPECT_EQ(MenuManager::parentMenu, ParentMenu::TopMenu);
    EXPECT_TRUE(MenuManager::IsOpenAnyMenu());
}

TEST_F(MenuManagerTest, TheInitialMenuTableAndItsGap) {
    struct Case {
        Kind kind;
        const char* operation;
        int32_t value;
    };
    const Case cases[] = {
        {Kind::TopMenu, "ShowTopMenu", 0},
        {Kind::GameMenu, "ShowGameMenu", 0},
        {Kind::GameStartMenu, "ShowGameStartMenu", 1},
        {Kind::Memorabilia, "ShowMemorabilia", 4},
        {Kind::GalleryMovieMenu, "ShowGalleryMenu", 1},
        {Kind::OptionMenu, "ShowOptionMenu", 11},
        {Kind::HelpMenu, "ShowHelpMenu", 12},
    };
    for (const Case& c : cases) {
        // The requests pile up over the cases, and index 0 must belong to this one.
        menus->ClearRequests();
        menus->ShowMenu(c.kind);
        ASSERT_FALSE(menus->Requests().empty());
        // Only the first request is compared, so anything a show asks for after it does not
        // disturb the table.
        EXPECT_EQ(menus->Requests()[0].operation, c.operation);
        EXPECT_EQ(menus->Requests()[0].value, c.value);
        EXPECT_EQ(menus->Current(), c.kind);
    }
    // Clears the last menu of the table, so that the checks below show that a refused kind opens
    // nothing before it throws.
    MenuManager::DismissAllMenu();
    for (int32_t bad : {3, 13, -1}) {
        EXPECT_THROW(menus->ShowMenu(static_cast<Kind>(bad)), std::invalid_argument) << bad;
        EXPECT_FALSE(MenuManager::IsOpenAnyMenu());
    }
}

TEST_F(MenuManagerTest, TheNewestHostWins) {
    // The new host takes over as soon as it is added, before any frame has run.
    auto* second = SceneObject::Create("Second")->AddComponent<MenuManager>();
    // Taken while the older host still exists; it is gone after the next step.
    platform::Ref<MenuManager> first(menus);
    EXPECT_EQ(MenuManager::Instance(), second);
    story.Step();
    EXPECT_FALSE(first) << "the older host's object is destroyed";
    EXPECT_EQ(MenuManager::Instance(), second);
    SceneObject::Destroy(second->Owner());
    story.Step();
    EXPECT_EQ(MenuManager::Instance(), nullptr);
    // Asking for an open menu must also work with no host at all.
    EXPECT_FALSE(MenuManager::IsOpenAnyMenu());
    // The host behind this pointer was destroyed above, so the pointer is cleared before anything
    // can follow it.
    menus = nullptr;
}

TEST_F(MenuManagerTest, TemperaturesComeFromTheFirstElevenEntries) {
    // The value before any menu has drawn one.
    EXPECT_EQ(menus->Temperature(), 22);
    // A fixed seed makes the draws, and so the counts below, the same on every run.
    platform::Random::Seed(1234);
    std::map<int32_t, int> seen;
    constexpr int kDraws = 11000;
    for (int i = 0; i < kDraws; ++i) {
        // Alternates between the two shows that draw a temperature, so both feed the same count.
        if (i % 2) {
            MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
        } else {
            MenuManager::ShowGameMenu(GameMenuButtonKind::Back);
        }
        ++seen[menus->Temperature()];
    }
    EXPECT_EQ(seen.count(10), 0u);
    // Eleven entries but nine different values, because 18 and 29 each stand in the list twice.
    EXPECT_EQ(seen.size(), 9u);
    for (const auto& [t, n] : seen) {
        // 11000 draws over 11 entries make about 1000 for each entry, and 2000 for a value listed
        // twice: 7 * 1000 + 2 * 2000 = 11000. The tolerance of 15 percent allows 150 or 300 either
        // way.
        const double expected = (t == 18 || t == 29) ? 2000 : 1000;
        EXPECT_NEAR(n, expected, expected * 0.15) << t;
    }
    // The other shows draw nothing.
    const int32_t last = menus->Temperature();
    for (int i = 0; i < 20; ++i)
        MenuManager::ShowLoadMenu();
    EXPECT_EQ(menus->Temperature(), last);
}

// There is one source for all menu sounds, so starting a sound replaces the clip of the one before
// it. The volume is the option value divided by 10: 7 gives 0.7.
TEST_F(MenuManagerTest, AMenuSoundCutsThePreviousOneAndNoneCutsNothing) {
    MenuManager::PlayMenuSe(MenuSe::Open);
    ASSERT_TRUE(Source()->IsPlaying());
    EXPECT_EQ(Source()->Clip(), menus->clips[0]);
    EXPECT_FLOAT_EQ(Source()->Volume(), 0.7f);

    MenuManager::PlayMenuSe(MenuSe::None);
    // Numbers outside the clip range are ignored like None; they must neither index the clips nor
    // stop the sound that is playing.
    MenuManager::PlayMenuSe(static_cast<MenuSe>(10));
    MenuManager::PlayMenuSe(static_cast<MenuSe>(-1));
    EXPECT_TRUE(Source()->IsPlaying());
    EXPECT_EQ(Source()->Clip(), menus->clips[0]);

    // The volume is read when a sound starts, so the changed option applies from the next sound
    // on.
    story.env.optionSoundData.seValue = 3;
    MenuManager::PlayMenuSe(MenuSe::Decide);
    EXPECT_TRUE(Source()->IsPlaying());
    EXPECT_EQ(Source()->Clip(), menus->clips[3]);
    EXPECT_FLOAT_EQ(Source()->Volume(), 0.3f);
    EXPECT_FALSE(Source()->Loop());
    MenuManager::PlayMenuSe(MenuSe::PhoneInput);
    EXPECT_EQ(Source()->Clip(), menus->clips[8]);
}

TEST_F(MenuManagerTest, DismissingKeepsTheMenuContextWhileAChoiceIsOnScreen) {
    ChoiceMenuManager* choice = Global::ChoiceMenu();
    ASSERT_NE(choice, nullptr);
    MenuManager::ShowGameMenu(GameMenuButtonKind::Back);
    // Set by hand, because showing a menu through the host does not switch the input to it.
    MyInput::ChangeContext(MyInput::Context::Menu);
    // A child below the choice menu's object is what makes it count as shown, as the assertion
    // after it confirms.
    SceneObject::Create("shown choice", choice->Owner());
    ASSERT_TRUE(choice->IsShown());
    MenuManager::DismissAllMenu();
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    EXPECT_FALSE(MenuManager::IsOpenAnyMenu());
    // The same with no choice: the story has the input, and the host never gives the menus
    // theirs (their opening motions do).
    SceneObject::DestroyImmediate(choice->Owner()->GetChild(0));
    // The context was still Menu after the first dismissal; with the choice gone it is Adv once
    // this menu is shown.
    MenuManager::ShowOptionMenu();
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);
    MenuManager::DismissAllMenu();
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);
}

TEST_F(MenuManagerTest, TheGlowShinesWhileAMenuIsUpAndNoGalleryMovieRuns) {
    // The host sets the glow during a frame, so each change in this test is followed by a step
    // before the check.
    story.Step();
    EXPECT_FALSE(glow->Enabled());
    MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind::Movie);
    story.Step();
    EXPECT_TRUE(glow->Enabled());
    GalleryMenu::isPlayMovie = true;
    story.Step();
    EXPECT_FALSE(glow->Enabled());
    GalleryMenu::isPlayMovie = false;
    story.Step();
    EXPECT_TRUE(glow->Enabled());
    MenuManager::DismissAllMenu();
    story.Step();
    EXPECT_FALSE(glow->Enabled());
}

TEST_F(MenuManagerTest, TheClockComparesMinutesOnly) {
    int64_t now = LocalMillis(10, 15);
    // The clock holds a reference to now, so assigning to that variable is enough to move the
    // time.
    platform::Time::SetClock([&] { return now; });
    EXPECT_TRUE(MenuManager::NeedUpdateTimeText()) << "the first reading replaces 00:00 of year 1";
    EXPECT_EQ(MenuManager::TimeText(), "10:15");
    now = LocalMillis(11, 15);
    // 10:15 to 11:15 leaves the minute at 15, so no update is reported, yet the text read
    // afterwards already has the new hour.
    EXPECT_FALSE(MenuManager::NeedUpdateTimeText());
    EXPECT_EQ(MenuManager::TimeText(), "11:15");
    now = LocalMillis(9, 5);
    EXPECT_TRUE(MenuManager::NeedUpdateTimeText());
    EXPECT_EQ(MenuManager::TimeText(), "09:05");
    // The thirty seconds are cut off, so the text stays at 23:59 and does not round up to the next
    // day.
    now = LocalMillis(23, 59) + 30 * 1000;
    EXPECT_TRUE(MenuManager::NeedUpdateTimeText());
    EXPECT_EQ(MenuManager::TimeText(), "23:59");
}

TEST_F(MenuManagerTest, AnEmptySlotShowsNothingButTheStoryStillSeesAMenu) {
    // An empty template takes the place of the in-game menu's; the show must still succeed.
    menus->templates[static_cast<size_t>(Slot::Game)] = {};
    MenuManager::ShowGameMenu(GameMenuButtonKind::Back);
    SceneObject* standIn = menus->CurrentMenu();
    ASSERT_NE(standIn, nullptr);
    // The object is bare, with neither children nor components, but being there is enough for
    // IsOpenAnyMenu() to say yes.
    EXPECT_EQ(standIn->ChildCount(), 0);
    EXPECT_TRUE(standIn->GetComponents<platform::Component>().empty());
    EXPECT_TRUE(MenuManager::IsOpenAnyMenu());
    // It stands in for the in-game menu: Cancel goes back to the story.
    story.Tap(platform::Key::Escape);
    EXPECT_FALSE(MenuManager::IsOpenAnyMenu());
    EXPECT_EQ(menus->Current(), Kind::None);
}
