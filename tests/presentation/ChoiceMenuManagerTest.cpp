// The ordinary choice on the story screen: the real choice layer and template over a compiled
// story, driven through the menu input as the player drives it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GlobalData.h"
#include "content/OptionSystemData.h"
#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "motion/AlphaMotion.h"
#include "motion/Gradation.h"
#include "motion/RippleMotion.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/NomalChoice.h"
#include "support/LogCapture.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace {

using platform::Key;

// Texts are numbered from 1 in script order, the choices first. With three choices the line of
// scene_00-02 is message 4; with five it is message 6. The read flags use the same numbers.
std::string Story(const std::string& choices) {
    return "*scene_00-01\nselect\n" + choices +
           "endselect\n*scene_00-02\n\"二つ目の道。\"\njump end\n*scene_00-03\n\"三つ目の道。\"\n"
           "jump end\n========\n*end\n";
}

// Runs each test on a complete story screen. Open builds it and leaves the choice waiting for
// input; the tests then tap keys or set the selection, and read the result from the buttons, the
// menu requests and the story's trace.
class ChoiceMenuTest : public ::testing::Test {
protected:
    // Builds the story screen over the choices; `before` runs just before the story starts.
    void Open(const std::string& choices, const std::function<void()>& before = {}) {
        // The flag is static and would carry over from an earlier story. The old story is also
        // destroyed before the next is built, so two never exist at once when a test calls Open
        // again.
        ChoiceMenuManager::selectWait = false;
        story.reset();
        story = std::make_unique<testsupport::StoryWorld>(Story(choices));
        GameComponents::Register();
        events = testsupport::MenuInput::MakeEventSystem();
        story->MakeScene();  // the story scene holds the choice layer
        manager = story->global.choiceMenu.Get();
        ASSERT_NE(manager, nullptr);
        // The scene exists here but no choice has been shown, so read flags and options set now
        // are in place when the buttons are filled.
        if (before) before();
        story->Start();
        story->Step(30);  // shown, and the show motions have ended
        choice = manager->Owner()->GetComponentInChildren<NomalChoice>();
        ASSERT_NE(choice, nullptr);
    }
    // Some tests end with the choice still open, which would leave the static flag set for
    // whichever test runs next.
    void TearDown() override { ChoiceMenuManager::selectWait = false; }

    // The template has four buttons, so i runs from 0 to 3, whether or not the button is in use.
    platform::Selectable* Button(size_t i) const { return choice->choiceButtons[i].Get(); }
    // The parts of a button, found as the template names them (the headers of the records and of
    // the interface each have a class of the same name, so this file uses neither).
    platform::Text* Label(size_t i) const {
        return Button(i)->Owner()->Find("Text")->GetComponent<platform::Text>();
    }
    template <class T>
    T* Part(size_t i, std::string_view name) const {
        return Button(i)->Owner()->Find(name)->GetComponent<T>();
    }
    // Counts requests since this story was built, not since the last call.
    int Sounds(MenuSe se) const {
        int n = 0;
        for (const auto& r : story->menus->Requests())
            n += r.operation == "PlayMenuSe" && r.value == static_cast<int32_t>(se);
        return n;
    }
    // Counts events that contain the text; an event holding it twice still counts once. Used where
    // Traced is too weak because a repeat must be caught.
    int Count(std::string_view text) const {
        int n = 0;
        for (const std::string& e : story->Events())
            n += e.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<testsupport::StoryWorld> story;
    // Open looks these up afresh, so pointers taken before a second Open belong to the story it
    // replaced.
    platform::EventSystem* events = nullptr;
    ChoiceMenuManager* manager = nullptr;
    NomalChoice* choice = nullptr;
};

const char* kThree =
    "choice \"一つ目\" end\nchoice \"二つ目\" scene_00-02 who=2 value=5\n"
    "choice \"三つ目\" scene_00-03\n";

TEST_F(ChoiceMenuTest, ShowsOneButtonPerEntryAndHoldsTheStory) {
    Open(kThree);
    EXPECT_TRUE(ChoiceMenuManager::selectWait);
    EXPECT_TRUE(manager->IsShown());
    EXPECT_FALSE(manager->IsDecided());
    EXPECT_EQ(Label(1)->GetText(), "二つ目");
    EXPECT_TRUE(Button(2)->Owner()->ActiveSelf());
    // Three entries leave the fourth button switched off.
    EXPECT_FALSE(Button(3)->Owner()->ActiveSelf());
    EXPECT_EQ(Sounds(MenuSe::Choise), 1);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    // A second of frames without a message shows that the story is held at the choice.
    story->Step(60);
    EXPECT_FALSE(story->Traced("message"));
}

TEST_F(ChoiceMenuTest, FirstDownOnlySelectsTheFirstButton) {
    Open(kThree);
    // Down lands on the first button instead of stepping past it; only the next Down reaches index
    // 1.
    story->Tap(Key::Down);
    EXPECT_EQ(events->CurrentSelectedGameObject(), Button(0)->Owner());
    story->Step(6);
    story->Tap(Key::Down);
    EXPECT_EQ(events->CurrentSelectedGameObject(), Button(1)->Owner());
}

TEST_F(ChoiceMenuTest, DecidingAColouredEntryTintsRipplesAndReportsOnce) {
    Open(kThree);
    // Index 1 is the entry with who and value set.
    events->SetSelectedGameObject(Button(1)->Owner());
    story->Tap(Key::Return);
    EXPECT_TRUE(manager->IsDecided());
    // Deciding does not release the story at once. The flag is still set here and is clear only
    // after the frames stepped below.
    EXPECT_TRUE(ChoiceMenuManager::selectWait);
    auto* gradient = Part<Gradation>(1, "Bg");
    ASSERT_NE(gradient, nullptr);
    const platform::Color renno = platform::Color::FromBytes(48, 80, 154, 255);
    EXPECT_EQ(gradient->lowLeftColor.r, renno.r);
    EXPECT_EQ(Part<RippleMotion>(1, "Ripple")->rippleColors.back().b, renno.b);
    // The others fade from half alpha, four frames apart in list order.
    for (size_t j : {0u, 2u}) {
        const AlphaMotion* a = Button(j)->Owner()->GetComponent<AlphaMotion>();
        // The decided button takes no turn in the stagger, so index 2 waits 4 frames and not 8.
        EXPECT_EQ(a->waitFrame, j == 0 ? 0 : 4);
        EXPECT_FLOAT_EQ(a->start, NomalChoice::defaultButtonAlpha);
    }
    story->Step();
    story->Tap(Key::Return);  // a second decide changes nothing
    story->Step(60);
    EXPECT_EQ(Count("choice read 2"), 1);
    EXPECT_EQ(Count("ComJump(scene_00-02, 0, None, 0, true, true)"), 1);
    EXPECT_TRUE(story->Traced("message 4 二つ目の道。"));
    EXPECT_TRUE(GlobalData::IsAlreadyRead(2));
    EXPECT_FALSE(ChoiceMenuManager::selectWait);
    EXPECT_FALSE(manager->IsShown());
    // Two decide sounds are expected over the whole test, although the choice is read and jumps
    // only once.
    EXPECT_EQ(Sounds(MenuSe::Decide), 2);
}

TEST_F(ChoiceMenuTest, DecidesAreIgnoredWhileAMenuIsOpen) {
    Open(kThree);
    // Selects the first button, so that Return would have something to decide if the open menu did
    // not block it.
    story->Tap(Key::Down);
    story->Step(6);
    story->Tap(Key::Home);  // the in-game menu over the choice
    // Without the menu open, the next Return would decide the choice and the test would prove
    // nothing.
    ASSERT_EQ(story->menus->Current(), MenuManager::MenuKind::GameMenu);
    story->Tap(Key::Return);
    EXPECT_FALSE(manager->IsDecided());
    EXPECT_EQ(Sounds(MenuSe::Decide), 0);
    story->Tap(Key::Escape);  // closes the menu; the choice keeps the menu input
    ASSERT_FALSE(MenuManager::IsOpenAnyMenu());
    story->Step();
    story->Tap(Key::Return);
    EXPECT_TRUE(manager->IsDecided());
}

TEST_F(ChoiceMenuTest, ReadEntriesTakeTheReadColourOnlyWithTheOption) {
    for (bool option : {true, false}) {
        SCOPED_TRACE(option);
        Open(kThree, [&] {
            // Text 1 is the first entry. The third stays unread and serves as the comparison.
            GlobalData::SetAlreadyRead(1);
            story->env.optionSystemData.clorChange = option;
        });
        const platform::Color read = Label(0)->GetColor();
        const platform::Color unread = Label(2)->GetColor();
        // With the option on, green and blue must both match the read colour; with it off, at
        // least one must differ.
        EXPECT_EQ(read.b == choice->readedColor.b && read.g == choice->readedColor.g, option);
        EXPECT_FLOAT_EQ(unread.b, 1);
    }
}

TEST_F(ChoiceMenuTest, MoreEntriesThanButtonsShowsTheOnesThereAreButtonsFor) {
    testsupport::LogCapture log;
    std::string five;
    for (int i = 0; i < 5; ++i)
        five += "choice \"道" + std::to_string(i) + "\" scene_00-02\n";
    Open(five);
    EXPECT_TRUE(log.Contains("5 entries, but the template has 4 buttons"));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Button(i)->Owner()->ActiveSelf());
    // The last button still decides its own entry. The fifth entry has no button, yet it takes a
    // text number, which makes the line that follows message 6.
    events->SetSelectedGameObject(Button(3)->Owner());
    story->Tap(Key::Return);
    story->Step(60);
    EXPECT_TRUE(story->Traced("message 6 二つ目の道。"));
}

}  // namespace
