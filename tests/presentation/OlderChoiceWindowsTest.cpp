// The earlier choice windows (SelectText2, TimedSelectText) in the real story scene, from their
// template, driven directly through Begin, Text and End as nothing in the script does.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "engine/AdvMain2.h"
#include "input/MyInput.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Cursor.h"
#include "presentation/NomalChoice.h"
#include "presentation/OlderChoiceWindows.h"
#include "presentation/SelectText2.h"
#include "presentation/TextWindow2.h"
#include "presentation/TimedSelectText.h"
#include "presentation/VisualChoice.h"
#include "presentation/VisualContent.h"
#include "support/LogCapture.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace {

using platform::Key;

// Five texts in order, so the ids run from 1 for the first line to 5 for the fourth road. Each
// scene ends with a jump to the end, so a road that was not chosen is never run into from the one
// before it.
const char* kStory =
    "*scene_00-01\n\"最初の行。\"\n\"二行目。\"\njump end\n"
    "*scene_00-02\n\"二つ目の道。\"\njump end\n"
    "*scene_00-03\n\"三つ目の道。\"\njump end\n"
    "*scene_00-04\n\"四つ目の道。\"\njump end\n========\n*end\n";

// Places both windows in a real story scene and fills in what they need by hand. The cases then
// play the part of the script by calling Begin, Text and End, and step the world to see the
// windows move.
class OlderChoiceWindowsTest : public ::testing::Test {
protected:
    void Open(const std::string& source = kStory) {
        // A static flag, so a value left by an earlier test would still be there. It is reset here
        // and again in TearDown.
        ChoiceMenuManager::selectWait = false;
        story = std::make_unique<testsupport::StoryWorld>(source);
        story->MakeScene();
        // The windows go under the canvas that holds the text window.
        platform::SceneObject* canvas = story->window->Owner()->Parent();
        root = platform::Template::Load("OlderChoiceWindows").Instantiate(canvas);
        ASSERT_NE(root, nullptr);
        select = root->Find("SelectText2")->GetComponent<SelectText2>();
        timed = root->Find("TimedSelectText")->GetComponent<TimedSelectText>();
        ASSERT_NE(select, nullptr);
        ASSERT_NE(timed, nullptr);
        // Both windows share the cursor of the text window, so a case can read from one object
        // which mode the window has put it in.
        cursor = story->window->cursor.Get();
        select->cursor = cursor;
        timed->cursor = cursor;
        // Two separate sprites of the same size. The checks compare the pointers, so it does not
        // matter that they look alike.
        focusedSprite = platform::Sprite::Create(platform::Texture::Create(4, 4), 100);
        notFocusedSprite = platform::Sprite::Create(platform::Texture::Create(4, 4), 100);
        select->focused = timed->focused = focusedSprite;
        select->notFocused = timed->notFocused = notFocusedSprite;
    }
    void TearDown() override {
        ChoiceMenuManager::selectWait = false;
        // Deciding an entry switches this on, and being static it would otherwise carry over into
        // the next test.
        MyInput::SetAllowOverride(false);
    }

    // Text id of a line of the story (ids follow the order of the lines).
    static int32_t TextOf(const std::string& text) {
        for (int32_t id = 1; id < 20; ++id) {
            // An id without a text counts as an empty one here, so gaps do not stop the search. If
            // nothing matches the result is 0, which lies outside the ids searched.
            if (AssetLoader::GetText(id).value_or("") == text) return id;
        }
        return 0;
    }
    platform::Image* Slot(SelectText2* w, size_t i) { return w->selectWindow[i].Get(); }
    platform::Image* Slot(TimedSelectText* w, size_t i) { return w->selectWindow[i].Get(); }
    // The flash's position across the slot, read from that slot's own material: -1 is off and 0 is
    // half way.
    static float Ratio(platform::Image* image) {
        return image->GetMaterial()->GetFloat(OlderChoiceWindows::RatioName);
    }

    // Owns the scene in which the windows and the cursor below live, so those pointers are good
    // only until the next Open or the end of the test.
    std::unique_ptr<testsupport::StoryWorld> story;
    platform::SceneObject* root = nullptr;
    SelectText2* select = nullptr;
    TimedSelectText* timed = nullptr;
    Cursor* cursor = nullptr;
    std::shared_ptr<platform::Sprite> focusedSprite, notFocusedSprite;
};

// Follows one choice through all its phases, from Begin to the jump, and then reads on to make
// sure that the story took the chosen road and no other.
TEST_F(OlderChoiceWindowsTest, SelectText2SlidesInFocusesDecidesAndJumps) {
    Open();
    story->Start();
    story->Step(5);  // the first line is on screen
    select->Begin();
    for (const char* line : {"二つ目の道。", "三つ目の道。", "四つ目の道。"}) {
        // The label follows from the text id: the second road has id 3, and 3 - 1 gives
        // "scene_00-02".
        select->Text(TextOf(line), AssetLoader::GetLabelID(std::string("scene_00-0") +
                                                           std::to_string(TextOf(line) - 1)));
    }
    // Each slot has its own material, the flash off and the tint white.
    EXPECT_NE(Slot(select, 0)->GetMaterial(), Slot(select, 1)->GetMaterial());
    EXPECT_FLOAT_EQ(Ratio(Slot(select, 0)), -1);
    EXPECT_EQ(select->selectText[1]->GetText(), "三つ目の道。");
    EXPECT_EQ(cursor->mode, Cursor::Mode::SelectWait);
    // Text only fills the slots. End closes the list and starts the slide, so all entries must be
    // in before it.
    select->End();
    EXPECT_EQ(select->CurrentPhase(), SelectText2::Phase::Showing);
    EXPECT_TRUE(select->SelectWait());

    // Slot i of three stands at y 160 - 80 i and comes in from x -960, 5 i frames after the one
    // before it, over 30 frames.
    story->Step(5);
    // After 5 frames the top slot is moving, while the third, which waits 10 frames, is still at
    // its starting place.
    EXPECT_GT(Slot(select, 0)->Owner()->LocalPosition().x, -960);
    EXPECT_FLOAT_EQ(Slot(select, 2)->Owner()->LocalPosition().x, -960);
    // Makes 40 frames in all, exactly what the last slot needs: 10 of waiting and 30 of sliding.
    story->Step(35);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Slot(select, i)->Owner()->LocalPosition().x, 0) << i;
        EXPECT_FLOAT_EQ(Slot(select, i)->Owner()->LocalPosition().y,
                        160.0f - 80.0f * static_cast<float>(i))
            << i;
        EXPECT_FLOAT_EQ(Slot(select, i)->GetColor().a, 1) << i;
    }
    EXPECT_FALSE(Slot(select, 3)->Enabled());
    EXPECT_EQ(select->CurrentPhase(), SelectText2::Phase::Showed);

    // The first press focuses the top slot; Down moves on, and not past the last.
    story->Tap(Key::Down);
    EXPECT_EQ(select->FocusedPtr(), 0);
    EXPECT_EQ(Slot(select, 0)->GetSprite(), focusedSprite);
    // From slot 0 the three presses lead to 1, 2 and 2 again, so the third one tests the stop at
    // the last entry.
    for (int n = 0; n < 3; ++n) {
        story->Tap(Key::Down);
        story->Step();
    }
    EXPECT_EQ(select->FocusedPtr(), 2);
    story->Tap(Key::Up);
    EXPECT_EQ(select->FocusedPtr(), 1);
    EXPECT_EQ(Slot(select, 1)->GetSprite(), focusedSprite);
    // Moving the focus must also give the old slot its plain sprite back, or two entries would
    // look chosen.
    EXPECT_EQ(Slot(select, 0)->GetSprite(), notFocusedSprite);

    // Called by hand before the decision, because the case also checks what the decision leaves in
    // the backlog.
    story->backlog->EnterSelect();
    story->Tap(Key::Return);
    EXPECT_EQ(select->CurrentPhase(), SelectText2::Phase::Decided);
    EXPECT_TRUE(MyInput::AllowOverride());
    const int32_t chosen = TextOf("三つ目の道。");
    EXPECT_TRUE(GlobalData::IsAlreadyRead(chosen));
    ASSERT_FALSE(story->backlog->Logs().empty());
    // A choice is stored under its negated text id: the third road has id 4 and is logged as -4,
    // which keeps it apart from an ordinary line.
    EXPECT_EQ(story->backlog->Logs().back().textId, -chosen);
    // Time enough for the window to finish its decided phase and hide its slots. The jump is
    // expected in the trace by then too.
    story->Step(120);
    EXPECT_EQ(select->CurrentPhase(), SelectText2::Phase::Hided);
    EXPECT_FALSE(select->SelectWait());
    EXPECT_FALSE(Slot(select, 0)->Enabled());
    // Entries count from 0, so 1 is the second one, whose label is "scene_00-03".
    EXPECT_TRUE(story->Traced("selecttext2 decide 1"));
    EXPECT_TRUE(story->Traced("jump scene_00-03"));
    story->ReadToEnd();
    EXPECT_TRUE(story->Traced("三つ目の道。"));
    // The second road comes earlier in the script, so finding it here would mean that the jump had
    // not been followed.
    EXPECT_FALSE(story->Traced("二つ目の道。"));
}

// Uses the longer form of Text, with two numbers before the text id. The first of them picks the
// flash colour from the cursor's list.
TEST_F(OlderChoiceWindowsTest, SelectText2LoveEntryFlashesInTheCharactersColour) {
    Open();
    story->Start();
    story->Step(5);
    // Three colours that differ in every pair. Index 2 is green, so a green part of 1 in the flash
    // colour shows that the first number was used as the index.
    cursor->loversColors = {platform::Color{0, 0, 0, 1}, platform::Color{1, 0, 0, 1},
                            platform::Color{0, 1, 0, 1}};
    select->Begin();
    select->Text(2, 7, TextOf("二つ目の道。"), AssetLoader::GetLabelID("scene_00-02"));
    select->End();
    story->Step(40);
    // With nothing focused yet the first press takes the top slot, even when the key is Up.
    story->Tap(Key::Up);
    story->Tap(Key::Return);
    EXPECT_EQ(select->EffectFrame(), 0);
    EXPECT_EQ(Slot(select, 0)->GetMaterial()->GetColor(OlderChoiceWindows::SubColorName).g, 1);
    // The flash runs from -1 to 1 over 20 frames, so after 10 it stands at -1 + 2 * 10 / 20 = 0.
    story->Step(10);
    // effectFrame 10 of 20: the flash is half way across.
    EXPECT_NEAR(Ratio(Slot(select, 0)), 0, 1e-5);
}

// Each window has four slots. One entry too many must leave the count at 4 and write a message
// that names the window.
TEST_F(OlderChoiceWindowsTest, AFifthEntryIsRefusedAndLogged) {
    Open();
    // Created before the entries are added, so that it is listening when the refusals are logged.
    testsupport::LogCapture log;
    select->Begin();
    timed->Begin(5);
    for (int i = 0; i < 5; ++i) {
        select->Text(1, 1);
        timed->Text(1, 1, 0);
    }
    EXPECT_EQ(select->ChoisePtr(), 4);
    EXPECT_EQ(timed->ChoisePtr(), 4);
    EXPECT_TRUE(log.Contains("SelectText2.Text: no slot left"));
    EXPECT_TRUE(log.Contains("TimedSelectText.Text: no slot left"));
}

TEST_F(OlderChoiceWindowsTest, TimedSelectTextTakesTheTopEntryOneFrameAfterTheLimit) {
    Open();
    story->Start();
    story->Step(5);
    // The limit is given in seconds and counted in frames: 2 seconds are 120 frames at 60 a
    // second.
    timed->Begin(2);
    EXPECT_EQ(cursor->mode, Cursor::Mode::TimedSelectWait);
    timed->Text(TextOf("二つ目の道。"), AssetLoader::GetLabelID("scene_00-02"), 0);
    // The last number is the delay in seconds before the entry comes in, here 60 frames.
    timed->Text(TextOf("三つ目の道。"), AssetLoader::GetLabelID("scene_00-03"), 1);
    timed->End();
    story->Step(30);
    EXPECT_FLOAT_EQ(Slot(timed, 0)->Owner()->LocalPosition().y, 190);
    // The late entry waits in its hidden place until its second has passed.
    EXPECT_FLOAT_EQ(Slot(timed, 1)->Owner()->LocalPosition().x, 660);
    // The circle empties evenly with time: after 30 of 120 frames it is three quarters full.
    EXPECT_NEAR(timed->circleImage->FillAmount(), 1.0f - 30.0f / 120.0f, 1e-5);
    // Right focuses the second entry only once it is in.
    story->Tap(Key::Right);
    EXPECT_EQ(timed->FocusedPtr(), -1);
    // With the 30 frames before and the one used by the tap this makes 91, past the late entry's
    // 60 frames of waiting and its slide to x 270.
    story->Step(60);
    EXPECT_FLOAT_EQ(Slot(timed, 1)->Owner()->LocalPosition().x, 270);
    // 91 frames counted; step to the limit.
    story->Step(120 - timed->ElapsedFrame());
    EXPECT_EQ(timed->ElapsedFrame(), 120);
    // Nobody has chosen, so reaching the limit focuses the top entry. The window stays in Showed
    // for this frame and decides in the next one, which is why the trace below says 121.
    EXPECT_EQ(timed->FocusedPtr(), 0);
    EXPECT_EQ(timed->CurrentPhase(), TimedSelectText::Phase::Showed);
    story->Step();
    EXPECT_EQ(timed->CurrentPhase(), TimedSelectText::Phase::Decided);
    EXPECT_TRUE(story->Traced("timedselecttext decide 0 at 121"));
    // The counter is put back to -1 when the decision is made, so the time of the decision can
    // only be read from the trace.
    EXPECT_EQ(timed->ElapsedFrame(), -1);
    story->Step(120);
    EXPECT_EQ(timed->CurrentPhase(), TimedSelectText::Phase::Hided);
    EXPECT_TRUE(story->Traced("jump scene_00-02"));
}

// Here the direction names a slot directly and does not step through a list: Left goes straight to
// the third entry.
TEST_F(OlderChoiceWindowsTest, TimedSelectTextDirectionsFocusTheirSlotAndOkDecides) {
    Open();
    story->Start();
    story->Step(5);
    // Ten seconds are far more than the case uses, so the limit cannot decide before the key does.
    timed->Begin(10);
    for (const char* line : {"二つ目の道。", "三つ目の道。", "四つ目の道。"})
        timed->Text(TextOf(line), 1, 0);
    timed->End();
    // The slide must be over first, since a slot that is not yet in does not take the focus.
    story->Step(31);
    story->Tap(Key::Left);
    EXPECT_EQ(timed->FocusedPtr(), 2);
    story->Tap(Key::Up);  // only the first direction focuses
    EXPECT_EQ(timed->FocusedPtr(), 2);
    story->Tap(Key::Return);
    EXPECT_EQ(timed->CurrentPhase(), TimedSelectText::Phase::Decided);
    EXPECT_TRUE(GlobalData::IsAlreadyRead(TextOf("四つ目の道。")));
}

// The demo prologue (its name entry and the phone's passcode pad left out: the story then takes
// the pad's wrong-code branch twice) read to its end, the choice taken, with both windows in the
// story scene: they never show or act.
TEST_F(OlderChoiceWindowsTest, StayHiddenAndIdleThroughTheDemoPrologue) {
    std::ifstream in(std::string(ADV_TEST_FIXTURES) +
                     "/../../content/demo/scenario/00-prologue.sks");
    ASSERT_TRUE(in.good());
    std::stringstream source;
    std::string line;
    while (std::getline(in, line)) {
        // Compares whole lines, so a command written with any other parameter or with a space at
        // its end stays in the script.
        if (line != "nameinput" && line != "effect PhoneCall mode=102") source << line << "\n";
    }
    source << "========\n*end\n";
    Open(source.str());
    // The prologue has a choice menu, and the keys tapped below have to reach its buttons.
    platform::EventSystem* events = testsupport::MenuInput::MakeEventSystem();
    ASSERT_NE(events, nullptr);
    // Kept to show at the end that the window has not been moved, which the phase checks alone
    // would not reveal.
    const platform::Vector3 start = Slot(select, 0)->Owner()->LocalPosition();
    story->Start();
    bool pressed = false;
    int choices = 0;
    // The frame limit ends the loop if the story gets stuck. The test then fails at the isEnd
    // check and does not hang.
    for (int f = 0; f < 6000 && !story->adv->isEnd; ++f) {
        if (ChoiceMenuManager::selectWait && choices < 3) {
            // Lets the menu come in before the keys are tapped and, further down, go out again
            // before reading continues. These frames are not counted in f, and the windows are not
            // checked during them.
            story->Step(30);
            story->Tap(Key::Down);
            story->Step(10);
            story->Tap(Key::Return);
            story->Step(60);
            ++choices;
        }
        // Held for one frame and let go in the next, and only while the text waits, so that each
        // line gets a new press. A key held all the time would not count as pressed again.
        const bool press = !pressed && story->window->textWait;
        platform::Input::Keys().SetHeld(Key::Return, press);
        story->Step();
        pressed = press;
        // Checked in every pass and fatal, so the test stops at the first frame where a window
        // wakes up and reports its number.
        ASSERT_EQ(select->CurrentPhase(), SelectText2::Phase::Hided) << f;
        ASSERT_EQ(timed->CurrentPhase(), TimedSelectText::Phase::Hided) << f;
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_FALSE(Slot(select, i)->Enabled());
            ASSERT_FALSE(Slot(timed, i)->Enabled());
        }
    }
    // The key state does not belong to the story, so a key left down would still be down for the
    // next test.
    platform::Input::Keys().SetHeld(Key::Return, false);
    EXPECT_TRUE(story->adv->isEnd);
    // Without this the test could pass on a script that never opened a menu, the moment when an
    // older window would be most likely to react.
    EXPECT_GE(choices, 1);
    EXPECT_TRUE(story->Traced("プロローグ　おわり"));
    EXPECT_EQ(Slot(select, 0)->Owner()->LocalPosition().x, start.x);
    EXPECT_FALSE(select->SelectWait());
    EXPECT_FALSE(timed->SelectWait());
}

}  // namespace

namespace {

// Gives the menu three entries, selects the second and decides it. The preview must follow the
// selection, while the decision only closes the menu and logs the label.
TEST_F(OlderChoiceWindowsTest, VisualChoicePreviewsTheChosenEntryAndGoesOnWithoutAJump) {
    Open();
    platform::EventSystem* events = testsupport::MenuInput::MakeEventSystem();
    story->Start();
    story->Step(5);
    ChoiceMenuManager* manager = story->global.choiceMenu.Get();
    auto picture = platform::Sprite::Create(platform::Texture::Create(8, 8), 100);
    std::vector<VisualChoiceData> datas(3);
    for (size_t i = 0; i < datas.size(); ++i) {
        datas[i].choiceText = "道 " + std::to_string(i);
        datas[i].labelName = "scene_00-0" + std::to_string(i + 2);
        datas[i].summaryText = "あらすじ " + std::to_string(i);
    }
    // Only this entry has a picture, so the preview image turning on can be traced to it.
    datas[1].summaryImage = picture;
    manager->SetVisualChoiceData(datas);
    // The flag is up at once, before the menu has had a frame. The two steps that follow let the
    // menu appear, and only then can its VisualChoice be looked up.
    EXPECT_TRUE(ChoiceMenuManager::selectWait);
    story->Step(2);
    auto* choice = manager->Owner()->GetComponentInChildren<VisualChoice>();
    ASSERT_NE(choice, nullptr);
    VisualContent* preview = choice->visualContent.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->summaryImage->Enabled());
    // The menu has a fourth button, but there are only three entries, so it is switched off.
    EXPECT_FALSE(choice->choiceButtons[3]->Owner()->ActiveSelf());
    auto alphaOf = [&](size_t i) {
        return choice->choiceButtons[i]->Owner()->GetComponent<platform::CanvasGroup>()->Alpha();
    };
    EXPECT_FLOAT_EQ(alphaOf(0), 0.5f);

    // Selecting through the event system is what a key or pointer would lead to. The menu takes it
    // up in the next step.
    events->SetSelectedGameObject(choice->choiceButtons[1]->Owner());
    story->Step();
    EXPECT_FALSE(choice->first);
    EXPECT_FLOAT_EQ(alphaOf(1), 1);
    // Only the selected entry is at full strength. The others keep the 0.5 that every entry starts
    // with.
    EXPECT_FLOAT_EQ(alphaOf(2), 0.5f);
    EXPECT_TRUE(preview->summaryImage->Enabled());
    EXPECT_EQ(preview->summaryImage->GetSprite(), picture);
    EXPECT_EQ(preview->summaryText->GetText(), "あらすじ 1");

    testsupport::LogCapture log;
    // The first decision does the work and answers with Input. The second finds the menu already
    // decided, so it must not log or close anything again, and a cancel is then too late to be
    // heard.
    EXPECT_EQ(choice->OnDecide(1), MenuSe::Input);
    EXPECT_EQ(choice->OnDecide(1), MenuSe::Decide);  // later decides only sound
    EXPECT_EQ(choice->OnCancel(1), MenuSe::None);
    EXPECT_TRUE(log.Contains("ジャンプ先のラベル名 : scene_00-03"));
    EXPECT_FALSE(ChoiceMenuManager::selectWait);
    EXPECT_TRUE(manager->IsDecided());
    // Control of the keys is back with the story as soon as the decision is made, though the menu
    // may still be fading out.
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);
    story->Step(60);
    EXPECT_FALSE(manager->IsShown());
    // The label was only written to the log. After 60 frames, with the menu gone, the trace still
    // shows no jump to it.
    EXPECT_FALSE(story->Traced("jump scene_00-03"));
}

}  // namespace
