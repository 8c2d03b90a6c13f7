/*
 * Tests the older option widgets and pages on their own, without a story. Each test sets up a
 * fresh platform::World before it creates scene objects, wires the components by hand, and then
 * calls their methods or sends them move events. Pictures are told apart by sprite name, so a test
 * reads which image a widget has drawn instead of comparing pixels. The pause menu test alone
 * attaches real key input, because its closing depends on the input context.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "input/MyInput.h"
#include "menus/older/OptionMenuItemBoolean.h"
#include "menus/older/OptionMenuItemInteger.h"
#include "menus/older/OptionMenuSound.h"
#include "menus/older/OptionMenuSystem.h"
#include "menus/older/PauseMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MenuInput.h"

using platform::MoveDirection;
using platform::SceneObject;

namespace {

// A sprite of one pixel: the tests compare its name and nothing else about it.
std::shared_ptr<platform::Sprite> Named(const char* name) {
    return platform::Sprite::Create(platform::Texture::Create(1, 1), platform::Rect{0, 0, 1, 1},
                                    {0.5f, 0.5f}, 100.0f, {}, name);
}

// Calls the handler directly with no event system behind the event, so the item needs no selection
// and the direction is the one thing it is given.
void Move(platform::IMoveHandler& item, MoveDirection d) {
    platform::AxisEventData e(nullptr);
    e.moveDir = d;
    item.OnMove(e);
}

TEST(OlderOptionPages, AGaugeHeldAtABoundStillTellsItsListeners) {
    platform::World world;
    SceneObject* o = SceneObject::Create("gauge");
    auto* gaugeImage = o->AddComponent<platform::Image>();
    auto* g = SceneObject::Create("item")->AddComponent<OptionMenuItemInteger>();
    g->gauge = gaugeImage;
    // Sprite i is named after its index, so the name of the drawn picture is the drawn value.
    for (int i = 0; i <= 10; ++i)
        g->gaugeValues.push_back(Named(std::to_string(i).c_str()));
    std::vector<int> heard;
    g->OnValueChanged.push_back([&](int v) { heard.push_back(v); });
    g->SetValue(42);  // clamped, heard, not drawn
    EXPECT_EQ(g->Value(), 10);
    EXPECT_EQ(gaugeImage->GetSprite(), nullptr);
    // Already at 10, so the value cannot rise, but the step still draws the picture and tells the
    // listeners.
    g->Increase();
    EXPECT_EQ(g->Value(), 10);
    EXPECT_EQ(gaugeImage->GetSprite()->Name(), "10");
    Move(*g, MoveDirection::Left);
    Move(*g, MoveDirection::Up);  // horizontal: ignored
    // SetValue(42) gives the first 10, Increase at the bound the second, and Left the 9. Up adds
    // no entry.
    EXPECT_EQ(heard, (std::vector<int>{10, 10, 9}));
    // Turning the item vertical swaps the axes: Down now takes 9 to 8, and Right is the direction
    // ignored.
    g->vertical = true;
    Move(*g, MoveDirection::Down);
    Move(*g, MoveDirection::Right);
    EXPECT_EQ(g->Value(), 8);
    // The lower bound mirrors the upper one: after a value below the range and one more step down,
    // listeners last hear 0.
    g->SetValue(-3);
    g->Decrease();
    EXPECT_EQ(heard.back(), 0);
}

TEST(OlderOptionPages, ASwitchTogglesSidewaysAndOnSubmitOnly) {
    platform::World world;
    SceneObject* o = SceneObject::Create("switch");
    auto* off = SceneObject::Create("off", o)->AddComponent<platform::Image>();
    auto* on = SceneObject::Create("on", o)->AddComponent<platform::Image>();
    off->SetSprite(Named("off-dim"));
    on->SetSprite(Named("on-dim"));
    // Made inactive so that the images are set before it wakes, as a scene sets them.
    o->SetActive(false);
    auto* s = o->AddComponent<OptionMenuItemBoolean>();
    // Index 0 is the off side and index 1 the on side, in both lists.
    s->offOn = {off, on};
    s->activeSprites = {Named("off-lit"), Named("on-lit")};
    // Waking draws the value false, which lights the off side. The sprite an image held before
    // this is the one it returns to when its side goes dark, as "off-dim" does below.
    o->SetActive(true);
    EXPECT_EQ(off->GetSprite()->Name(), "off-lit");
    EXPECT_EQ(on->GetSprite()->Name(), "on-dim");
    // Neither vertical direction may change the value, as a column of rows needs them for moving
    // between rows.
    Move(*s, MoveDirection::Up);
    Move(*s, MoveDirection::Down);
    EXPECT_FALSE(s->Value());
    Move(*s, MoveDirection::Right);
    EXPECT_TRUE(s->Value());
    EXPECT_EQ(off->GetSprite()->Name(), "off-dim");
    EXPECT_EQ(on->GetSprite()->Name(), "on-lit");
    s->OnDisableClick();
    EXPECT_EQ(off->GetSprite()->Name(), "off-lit");
    s->SetValue(true);  // stored, not drawn
    EXPECT_EQ(off->GetSprite()->Name(), "off-lit");
}

TEST(OlderOptionPages, PagesApplyTheirGaugesAndExplainTheirRows) {
    platform::World world;
    SceneObject* page = SceneObject::Create("sound");
    // Kept inactive until its fields are set, so that waking finds the gauges and the audio
    // sources in place.
    page->SetActive(false);
    auto* sound = page->AddComponent<OptionMenuSound>();
    auto* movie = SceneObject::Create("movie")->AddComponent<OptionMenuItemInteger>();
    auto* se = SceneObject::Create("se")->AddComponent<OptionMenuItemInteger>();
    sound->movie = movie;
    sound->sound = se;
    sound->movieAS = SceneObject::Create("m")->AddComponent<platform::AudioSource>();
    sound->soundAS = SceneObject::Create("s")->AddComponent<platform::AudioSource>();
    sound->loopSoundAS = SceneObject::Create("l")->AddComponent<platform::AudioSource>();
    sound->text = SceneObject::Create("t")->AddComponent<platform::Text>();
    page->SetActive(true);
    // A gauge value is a volume in tenths, so 3 becomes 0.3. The effect gauge ends at 4 after one
    // step down from 5, and its 0.4 goes to both the single and the looping source.
    movie->SetValue(3);
    se->Decrease();
    EXPECT_FLOAT_EQ(sound->movieAS->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->soundAS->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(sound->loopSoundAS->Volume(), 0.4f);
    sound->Dismiss();
    EXPECT_FALSE(page->ActiveSelf());
    sound->Show();
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_EQ(sound->text->GetText(), "各項目の音量を設定します。");

    auto* system = SceneObject::Create("system")->AddComponent<OptionMenuSystem>();
    system->text = SceneObject::Create("t2")->AddComponent<platform::Text>();
    system->OnSelect(4);
    EXPECT_EQ(system->text->GetText(), "テキストウィンドウの透過度を設定します。");
    // Row 4 has just set the text, so an unknown row that cleared or replaced it would show here.
    system->OnSelect(9);  // no such row: the text stays
    EXPECT_EQ(system->text->GetText(), "テキストウィンドウの透過度を設定します。");
}

TEST(OlderOptionPages, ThePauseMenuClosesOnCancelOnlyWithMenuInputOn) {
    platform::World world;
    testsupport::MenuInput::Attach(world);
    SceneObject* o = SceneObject::Create("pause");
    auto* pause = o->AddComponent<PauseMenu>();
    pause->text = SceneObject::Create("t")->AddComponent<platform::Text>();
    pause->OnSelect(7);
    EXPECT_EQ(pause->text->GetText(), "ゲーム画面に戻ります。");
    // Choosing save leaves the pause menu open, unlike choosing option at the end of this test,
    // which closes it.
    pause->OnClickSave();
    EXPECT_TRUE(o->ActiveSelf());
    // The same key is held twice and only the context differs, so the context alone decides
    // whether cancel is heard.
    MyInput::ChangeContext(MyInput::Context::Adv);
    testsupport::MenuInput::Hold(world, {platform::Key::Escape}, 1);
    EXPECT_TRUE(o->ActiveSelf());
    MyInput::ChangeContext(MyInput::Context::Menu);
    testsupport::MenuInput::Hold(world, {platform::Key::Escape}, 1);
    EXPECT_FALSE(o->ActiveSelf());
    pause->Show();
    EXPECT_TRUE(o->ActiveSelf());
    pause->OnClickOption();
    EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace
