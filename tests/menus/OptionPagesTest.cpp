// The Sound, Voice and Config pages of the options screen, from the real template.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "OptionMenuFixture.h"
#include "input/KeyConfigUtil.h"
#include "menus/options/GaugeButtonBase.h"
#include "menus/options/OptionConfigButton.h"
#include "menus/options/OptionConfigMenu.h"
#include "menus/options/OptionConfigMenuButtonExt.h"
#include "menus/options/OptionConfigMenuKeyList.h"
#include "menus/options/OptionSoundMenu.h"
#include "menus/options/OptionVoiceMenu.h"
#include "menus/options/OptionVoiceMenuButton.h"
#include "motion/Easing.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/Sound2.h"
#include "presentation/Video3.h"

namespace {

using platform::Key;
using S = MenuSe;

// Builds a sine of amplitude 0.25 that is SampleRate samples long. The step of 0.05 radians makes
// one period about 126 samples, so the clip holds real signal and the volume checks have something
// to play.
std::shared_ptr<platform::AudioClip> Tone() {
    std::vector<float> samples(platform::Mixer::SampleRate);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
    return platform::AudioClip::FromSamples("tone", 1, samples);
}

// The page accessors read the fixture's open menu on each call, so they must come after Open. That
// is why the tests stop with ASSERT_NE when Open gives null. Page 1 is sound, page 2 voice and
// page 3 key config.
class OptionPagesTest : public testsupport::OptionMenuFixture {
protected:
    OptionSoundMenu* Sound() const { return menu->soundMenu.Get(); }
    OptionVoiceMenu* Voice() const { return menu->voiceMenu.Get(); }
    OptionConfigMenu* Config() const { return menu->configMenu.Get(); }
    platform::Selectable* Column(int i) const {
        return Voice()->voiceButtons[static_cast<size_t>(i)].Get();
    }
    // The switch component sits on the same object as the column's selectable, so one index
    // reaches both.
    OptionVoiceMenuButton* Switch(int i) const {
        return Column(i)->Owner()->GetComponent<OptionVoiceMenuButton>();
    }
    GaugeButtonBase* Gauge(platform::Selectable* s) const {
        return s->Owner()->GetComponent<GaugeButtonBase>();
    }
    platform::Selectable* ConfigRow(int i) const {
        return Config()->configButtons[static_cast<size_t>(i)].Get();
    }
    // Returns the raw sprite pointer, so comparing it with KeyIcon checks that both are the same
    // sprite object, not two that look alike.
    const platform::Sprite* RowIcon(int i) const {
        return ConfigRow(i)
            ->Owner()
            ->GetComponent<OptionConfigButton>()
            ->buttonImage->GetSprite()
            .get();
    }
    // The icon list is indexed by the value of the key type, so the order of the icons must follow
    // the order of that enum.
    const platform::Sprite* KeyIcon(ConfigKeyType k) const {
        return Config()->keyIcons[static_cast<size_t>(k)].get();
    }
    OptionConfigMenuKeyList* KeyList() const { return Config()->menuKeyList.Get(); }
    platform::Selectable* KeyButton(ConfigKeyType k) const {
        return KeyList()->keyButtons[static_cast<size_t>(k)].Get();
    }
    // Decides the row and waits out the list's fade-in.
    void OpenKeyList(int row) {
        // The row takes the focus first, because Return acts on whatever is selected.
        ConfigRow(row)->Select();
        Press(Key::Return);
        story.Step(OptionConfigMenuKeyList::showFrame + 2);
    }
    // The music source the story plays now.
    platform::AudioSource* Music() const {
        // Read again on each call, because the index of the current source can change when music
        // starts.
        Sound2* sound = story.adv->sound.Get();
        return sound->musics[static_cast<size_t>(sound->currentMusicIndex)].Get();
    }
};

}  // namespace

TEST_F(OptionPagesTest, SoundColumnsStepWithUpAndDownAndShowTheirNumber) {
    ASSERT_NE(Open(1), nullptr);
    EXPECT_EQ(menu->subFolderTitle->GetText(), "SOUND");
    // The columns run music, movie, effects and a fourth one. Music starts at 5, so one Down gives
    // 4 in both the stored data and the text.
    platform::Selectable* bgm = Sound()->soundButtons[0].button.Get();
    EXPECT_EQ(Selected(), bgm->Owner());
    EXPECT_EQ(Sound()->soundButtons[0].valueText->GetText(), "5");
    Press(Key::Down);
    EXPECT_EQ(env.optionSoundData.bgmValue, 4);
    EXPECT_EQ(Sound()->soundButtons[0].valueText->GetText(), "4");
    Press(Key::Right);
    EXPECT_EQ(Selected(), Sound()->soundButtons[1].button->Owner());
    TakeSounds();
    Press(Key::Up);  // the movie column is at 10
    EXPECT_EQ(env.optionSoundData.movieValue, 10);
    // A step past the top of the gauge is answered with NG and leaves the value at 10.
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::NG});
    // The columns are 0 to 3, so index 4 is the first one out of range and must throw, not write
    // past the data.
    EXPECT_THROW(Sound()->OnPlusMinusButton(4, 1), std::out_of_range);
}

TEST_F(OptionPagesTest, MusicFollowsItsGaugeAtTheScriptsPercentageOnlyFromTheGameMenu) {
    struct Case {
        ParentMenu parent;
        float volume;
    };
    // Both cases end with the gauge at 10 and differ in the parent menu alone. From the title the
    // volume is 0.5; from the game menu the script's 50 percent also applies, which gives 0.5 *
    // 0.5 = 0.25.
    for (const Case& c : {Case{ParentMenu::GameMenu, 0.25f}, Case{ParentMenu::TopMenu, 0.5f}}) {
        Sound2* sound = story.adv->sound.Get();
        // One below the top, so that a single Up changes the value and makes the page apply a new
        // volume.
        env.optionSoundData.bgmValue = 9;
        sound->PlayMusic(0, Tone());
        sound->MusicFrame(0);
        sound->MusicVolume(50);
        story.Step(2);
        // The parent is static state that the page consults, so it is set before the page opens.
        MenuManager::parentMenu = c.parent;
        ASSERT_NE(Open(1), nullptr);
        Press(Key::Up);
        EXPECT_EQ(env.optionSoundData.bgmValue, 10);
        EXPECT_FLOAT_EQ(Music()->Volume(), c.volume);
        // The page must be gone before the next case starts its own music and opens it again.
        Close();
    }
}

TEST_F(OptionPagesTest, EffectsAtZeroSilenceTheCurrentEffectAndLoopSound) {
    Sound2* sound = story.adv->sound.Get();
    // Both sounds start at full script volume before the page opens, so the zeros below come from
    // the gauge and not from a sound that never played.
    sound->PlaySound(Tone(), 100, false);
    sound->PlayLoopSound(1, Tone(), 100, false);
    story.Step();
    // At 1, a single Down reaches zero. Two moves to the right lead from music past movie to
    // effects.
    env.optionSoundData.seValue = 1;
    ASSERT_NE(Open(1), nullptr);
    Press(Key::Right, 2);
    Press(Key::Down);
    EXPECT_EQ(env.optionSoundData.seValue, 0);
    EXPECT_FLOAT_EQ(sound->loopSound->Volume(), 0.0f);
    // The index is signed and is cast to size_t below, so a negative one would turn into a huge
    // subscript. The test stops here in that case.
    ASSERT_GE(sound->currentSeIndex, 0);
    EXPECT_FLOAT_EQ(sound->se[static_cast<size_t>(sound->currentSeIndex)]->Volume(), 0.0f);
    // The static volume is zero too, so a sound that asks for it later also starts silent.
    EXPECT_FLOAT_EQ(Sound2::GetSoundVolume(), 0.0f);
}

TEST_F(OptionPagesTest, AMovieKeepsItsVolumeUntilTheNextOneStarts) {
    Video3* video = story.adv->video.Get();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->sound.Get(), nullptr);
    // No clip is needed: the call to Play is what takes over the movie volume, here 10 / 10 = 1.0.
    video->Play(nullptr, false, false, false, false, 0);
    EXPECT_FLOAT_EQ(video->sound->Volume(), 1.0f);
    ASSERT_NE(Open(1), nullptr);
    Press(Key::Right);
    Press(Key::Down, 3);
    EXPECT_EQ(env.optionSoundData.movieValue, 7);
    // Three steps down store 7, but the movie that is already running stays at 1.0. The second
    // Play below picks up 7 / 10 = 0.7.
    EXPECT_FLOAT_EQ(video->sound->Volume(), 1.0f);
    video->Play(nullptr, false, false, false, false, 0);
    EXPECT_FLOAT_EQ(video->sound->Volume(), 0.7f);
}

TEST_F(OptionPagesTest, SoundResetPlaysNGAtTheDefaultsAndShowsThemOtherwise) {
    ASSERT_NE(Open(1), nullptr);
    // Nothing differs from the defaults yet, so the reset has no work and answers NG.
    Press(Key::Home);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::NG});
    // Written behind the open page, whose gauges still show the defaults. The reset therefore has
    // to compare the stored data, not what is displayed, to answer Decide.
    env.optionSoundData = {1, 2, 3, 4};
    Press(Key::Home);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Decide});
    EXPECT_EQ(env.optionSoundData, OptionSoundData{});
    const char* shown[] = {"5", "10", "10", "10"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Sound()->soundButtons[i].valueText->GetText(), shown[i]);
        // Text and gauge are separate parts, so both are checked against the same number; a reset
        // that refreshed just one of them would fail here.
        EXPECT_EQ(Gauge(Sound()->soundButtons[i].button.Get())->GetGaugeValue(),
                  std::stoi(shown[i]));
    }
}

TEST_F(OptionPagesTest, VoiceGaugeToZeroMutesSilentlyAndTheFirstStepUpUnmutes) {
    // With the volume at 1, one Down crosses to zero and one Up crosses back, which are the two
    // steps that flip the mute flag.
    env.optionVoiceDatas[0].volume = 1;
    ASSERT_NE(Open(2), nullptr);
    Press(Key::Down);
    EXPECT_TRUE(env.optionVoiceDatas[0].mute);
    EXPECT_EQ(env.optionVoiceDatas[0].volume, 0);
    EXPECT_EQ(Switch(0)->soundIconText->GetText(), "OFF");
    EXPECT_EQ(Switch(0)->soundIconButton->Owner()->GetComponent<platform::Image>()->GetSprite(),
              Switch(0)->offImage);
    // One step on the gauge gives Cursor twice. What matters is that neither Cancel nor Decide is
    // among the sounds, since those belong to a press of the switch itself.
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Cursor, S::Cursor}));
    Press(Key::Up);
    EXPECT_FALSE(env.optionVoiceDatas[0].mute);
    EXPECT_EQ(Switch(0)->soundIconText->GetText(), "ON");
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Cursor, S::Cursor}));
}

TEST_F(OptionPagesTest, VoiceSwitchTogglesWithItsSoundAndKeepsTheVolume) {
    env.optionVoiceDatas[0].volume = 5;
    ASSERT_NE(Open(2), nullptr);
    Press(Key::Return);
    EXPECT_TRUE(env.optionVoiceDatas[0].mute);
    EXPECT_EQ(Switch(0)->soundIconText->GetText(), "OFF");
    // Muting leaves the gauge at 5, so switching on again brings back the old volume without
    // storing it elsewhere.
    EXPECT_EQ(Gauge(Column(0))->GetGaugeValue(), 5);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Cancel});
    Press(Key::Return);
    EXPECT_FALSE(env.optionVoiceDatas[0].mute);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Decide});
    // A pointer submit on the column is not a press of its switch.
    platform::PointerEventData tap(events);
    // The pointer event carries no press of the switch, so the column's handler must leave the
    // mute flag as the last Return set it.
    Voice()->OnButtonClick(tap, 0);
    EXPECT_FALSE(env.optionVoiceDatas[0].mute);
    // Unmuted at 0 shows ON but stays silent.
    env.optionVoiceDatas[12] = {0, true};
    // The entry was changed directly, so the switch is bound to its index again before it is
    // turned on.
    Switch(12)->InitButtonIndex(12);
    Switch(12)->SoundIconChangeExec(true);
    EXPECT_EQ(Switch(12)->soundIconText->GetText(), "ON");
    EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(12), 0.0f);
}

TEST_F(OptionPagesTest, VoiceColumnsScrollIntoViewWithArrowsByPositionAndStopAtTheEnds) {
    ASSERT_NE(Open(2), nullptr);
    // Gives the visible state of the left and right arrows as a pair, read afresh on each call
    // because it changes with the scroll position.
    const auto arrows = [&] {
        return std::pair{Voice()->leftButton->Owner()->ActiveSelf(),
                         Voice()->rightButton->Owner()->ActiveSelf()};
    };
    EXPECT_EQ(arrows(), (std::pair{false, true}));
    // A step to the left from column 0 stays there; the selection does not wrap to column 12.
    Voice()->NextButton(false);
    EXPECT_EQ(Voice()->Selected(), 0);
    Press(Key::Right, 6);
    EXPECT_EQ(Voice()->Selected(), 6);
    // The scroll position and the arrows are brought up to date by a frame, so they are read after
    // a step.
    story.Step();
    EXPECT_EQ(arrows(), (std::pair{true, true}));
    EXPECT_FLOAT_EQ(Switch(6)->canvasGroup->Alpha(), 1.0f);
    for (int i = 0; i < 6; ++i)
        Voice()->NextButton(true);
    story.Step();
    EXPECT_EQ(Voice()->Selected(), 12);
    // Six steps from column 6 reached 12, the last of the 13 columns. One more must change
    // nothing.
    Voice()->NextButton(true);
    EXPECT_EQ(Voice()->Selected(), 12);
    EXPECT_FLOAT_EQ(Voice()->scroll->HorizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(arrows(), (std::pair{true, false}));
    // The background marks the selected column, and the column left behind has to lose it.
    EXPECT_TRUE(Switch(12)->bgImage->Owner()->ActiveSelf());
    EXPECT_FALSE(Switch(6)->bgImage->Owner()->ActiveSelf());
}

TEST_F(OptionPagesTest, VoiceOfPersonTwentyUsesTheOtherEntry) {
    ASSERT_NE(Open(2), nullptr);
    const float before = Sound2::GetVoiceVolume(20);
    // The later drop to zero would prove nothing if the voice were silent from the start.
    EXPECT_GT(before, 0.0f);
    // Person 20 has no column of its own and shares entry 12. Person 11 has its own entry and must
    // keep the old volume, which shows that the switch did not mute everyone.
    Switch(12)->OnSoundIconButtonClick();
    EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(20), 0.0f);
    EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(11), before);
}

TEST_F(OptionPagesTest, VoiceResetNGOnlyWhenAllAreAtTenAndOn) {
    ASSERT_NE(Open(2), nullptr);
    Press(Key::Home);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::NG});
    // Two different departures from the defaults in two different columns: one muted but still at
    // 10, one at 3 but still on. The reset must repair both kinds and leave all 13 entries alike.
    env.optionVoiceDatas[4].mute = true;
    env.optionVoiceDatas[7].volume = 3;
    Press(Key::Home);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Decide});
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(env.optionVoiceDatas[static_cast<size_t>(i)], (OptionVoiceData{10, false}));
        EXPECT_EQ(Switch(i)->soundIconText->GetText(), "ON");
        EXPECT_EQ(Gauge(Column(i))->GetGaugeValue(), 10);
    }
}

TEST_F(OptionPagesTest, KeyListOpensSilentlyOnTheActionsKeyAndASwapKeepsItOpen) {
    ASSERT_NE(Open(3), nullptr);
    EXPECT_EQ(Selected(), ConfigRow(0)->Owner());
    EXPECT_EQ(RowIcon(0), KeyIcon(ConfigKeyType::R));
    EXPECT_EQ(Config()->summaryText->GetText(),
              OptionConfigMenuButtonExt::GetDescription(OptionConfigMenuButtonKind::Skip));
    OpenKeyList(0);
    // Decide comes from the Return on the row. Moving the focus into the list adds no Input,
    // unlike the player's own moves below.
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Decide});
    EXPECT_TRUE(Config()->showKeyList);
    EXPECT_EQ(Selected(), KeyButton(ConfigKeyType::R)->Owner());
    // The list starts on R, the key that skip holds by default, and three moves down reach X,
    // which the menu action holds.
    Press(Key::Down, 3);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>(3, S::Input));
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Decide});
    // A reference, so the checks after the second Return see the live data and not a copy from
    // before it.
    const OptionKeyConfigData& keys = env.optionKeyConfigData;
    EXPECT_EQ(keys.skip, ConfigKeyType::X);
    EXPECT_EQ(keys.menu, ConfigKeyType::R);
    // The chosen key is exchanged with its former holder: skip takes X and menu gets R in return.
    // No key is then held twice or lost.
    EXPECT_TRUE(keys.IsPermutation());
    EXPECT_EQ(RowIcon(0), KeyIcon(ConfigKeyType::X));
    EXPECT_EQ(RowIcon(3), KeyIcon(ConfigKeyType::R));
    EXPECT_TRUE(KeyList()->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(KeyButton(ConfigKeyType::X)), 1.0f);
    // The key the action already holds changes nothing.
    Press(Key::Return);
    EXPECT_EQ(keys.skip, ConfigKeyType::X);
    EXPECT_EQ(keys.menu, ConfigKeyType::R);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Decide});
}

TEST_F(OptionPagesTest, KeyListFadesInSevenFramesAndCancelFadesItOutToTheRow) {
    ASSERT_NE(Open(3), nullptr);
    ConfigRow(2)->Select();
    story.Step();
    // A single tap instead of OpenKeyList, because the alpha has to be sampled from the first
    // frame of the fade.
    story.Tap(Key::Return);
    // The press's frame ran the first eased value; the alpha is pinned to 1 on the seventh.
    std::vector<float> seen{KeyList()->canvasGroup->Alpha()};
    for (int i = 0; i < 6; ++i) {
        story.Step();
        seen.push_back(KeyList()->canvasGroup->Alpha());
    }
    // Six eased values for t = 1 to 6 and then the fixed 1.0 make seven, matching the one sample
    // after the tap and the six in the loop.
    std::vector<float> expected;
    for (int t = 1; t <= 6; ++t)
        expected.push_back(Easing::InOutSine(t, 0, 1, 5));
    expected.push_back(1.0f);
    // The loop below indexes both lists by the size of one, so unequal sizes must stop the test.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-6) << i;
    // The focus moves into the list one frame after the alpha has reached 1, and lands on Y, the
    // key of row 2.
    story.Step();
    EXPECT_EQ(Selected(), KeyButton(ConfigKeyType::Y)->Owner());
    TakeSounds();
    Press(Key::Escape);
    EXPECT_TRUE(TakeSounds().empty());
    // The flag stays set while the list fades out. It falls when the fade is over, and the focus
    // returns to the row then.
    EXPECT_TRUE(Config()->showKeyList);
    story.Step(OptionConfigMenuKeyList::hideFrame + 2);
    EXPECT_FALSE(Config()->showKeyList);
    EXPECT_FALSE(KeyList()->Owner()->ActiveSelf());
    EXPECT_EQ(Selected(), ConfigRow(2)->Owner());
    EXPECT_EQ(Config()->summaryText->GetText(),
              OptionConfigMenuButtonExt::GetDescription(OptionConfigMenuButtonKind::BackLog));
}

TEST_F(OptionPagesTest, CancelOnARowDuringTheFadeInIsIgnored) {
    ASSERT_NE(Open(3), nullptr);
    // Not OpenKeyList, which would wait until the fade has finished. Here the focus is still on
    // the row when Escape arrives, where it could otherwise close the whole screen.
    Press(Key::Return);
    TakeSounds();
    Press(Key::Escape);
    EXPECT_TRUE(menu);
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(Traced("options env"), 0);
}

TEST_F(OptionPagesTest, KeyResetWorksWithTheListOpen) {
    ASSERT_NE(Open(3), nullptr);
    Press(Key::Home);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::NG});
    // Exchanges the keys of skip and menu so that the second reset has something to undo.
    OpenKeyList(0);
    Press(Key::Down, 3);
    Press(Key::Return);
    TakeSounds();
    Press(Key::Home);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Decide});
    EXPECT_EQ(env.optionKeyConfigData, OptionKeyConfigData{});
    // By default action i holds key i, so row i must show icon i again.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(RowIcon(i), KeyIcon(static_cast<ConfigKeyType>(i)));
    EXPECT_TRUE(Config()->showKeyList);
    EXPECT_TRUE(KeyList()->Owner()->ActiveSelf());
}

TEST_F(OptionPagesTest, KeyOutsideAPermutationCannotBeChosenAndKindsAreChecked) {
    env.optionKeyConfigData.autoPlay = ConfigKeyType::R;  // R twice, L held by nobody
    // A swap needs a holder to give the old key to. L has none, so the call leaves the menu action
    // on X.
    OptionConfigMenuKeyList::SearchKey(OptionConfigMenuButtonKind::Menu, ConfigKeyType::L);
    EXPECT_EQ(env.optionKeyConfigData.menu, ConfigKeyType::X);
    // R is held by both skip and autoPlay. Just the first holder, skip, receives X in exchange;
    // autoPlay keeps its R.
    OptionConfigMenuKeyList::SearchKey(OptionConfigMenuButtonKind::Menu, ConfigKeyType::R);
    EXPECT_EQ(env.optionKeyConfigData.menu, ConfigKeyType::R);
    EXPECT_EQ(env.optionKeyConfigData.skip, ConfigKeyType::X);
    EXPECT_EQ(env.optionKeyConfigData.autoPlay, ConfigKeyType::R);
    // The kinds are 0 to 5, one for each row, so 6 is the first invalid value.
    const auto bad = static_cast<OptionConfigMenuButtonKind>(6);
    EXPECT_THROW(OptionConfigMenuButtonExt::GetDescription(bad), std::out_of_range);
    EXPECT_THROW(OptionConfigMenuButtonExt::GetKeyContent(bad), std::out_of_range);
    EXPECT_THROW(OptionConfigMenuKeyList::SetKey(bad, ConfigKeyType::R), std::out_of_range);
}

TEST_F(OptionPagesTest, TheStorysSkipKeyFollowsOnlyOnceTheScreenHasClosed) {
    // Puts the stored keys into force for the story first, so that the old skip key is known to
    // work before the change.
    KeyConfigUtil::ApplySaveData();
    ASSERT_NE(Open(3), nullptr);
    OpenKeyList(0);
    Press(Key::Down, 3);
    Press(Key::Return);
    ASSERT_EQ(env.optionKeyConfigData.skip, ConfigKeyType::X);
    // Reports whether a held key counts as skip in the story. The context is switched to Adv for
    // the reading and back to Menu afterwards, and the key is released with a further step so that
    // the next call sees a new push.
    const auto skipOn = [&](Key key) {
        MyInput::ChangeContext(MyInput::Context::Adv);
        platform::Input::Keys().SetHeld(key, true);
        story.Step();
        const bool pushed = MyInput::Adv().Next().Push();
        platform::Input::Keys().SetHeld(key, false);
        story.Step();
        MyInput::ChangeContext(MyInput::Context::Menu);
        return pushed;
    };
    // The data already holds X for skip, yet the story still obeys PageDown, the key for R.
    // Closing the screen turns this round, and Home, the key for X, takes over.
    EXPECT_TRUE(skipOn(Key::PageDown));
    EXPECT_FALSE(skipOn(Key::Home));
    Close();
    EXPECT_TRUE(skipOn(Key::Home));
    EXPECT_FALSE(skipOn(Key::PageDown));
}

TEST_F(OptionPagesTest, EffectsAtZeroSilenceTheNextMenuSound) {
    // Routes menu sounds to the story's own menus, which are given a real source and clips here,
    // so that the volume of an actual menu sound can be read.
    MenuHost::Set(story.menus);
    story.menus->menuSound =
        platform::SceneObject::Create("MenuSound")->AddComponent<platform::AudioSource>();
    for (size_t i = 0; i < story.menus->clips.size(); ++i)
        story.menus->clips[i] = Tone();
    env.optionSoundData.seValue = 1;
    ASSERT_NE(Open(1), nullptr);
    Press(Key::Right, 2);
    // The gauge at 1 gives 1 / 10 = 0.1 for the sounds of the two moves.
    EXPECT_FLOAT_EQ(story.menus->menuSound->Volume(), 0.1f);
    Press(Key::Down);
    ASSERT_EQ(env.optionSoundData.seValue, 0);
    // The source takes its volume when a sound is played, so a further move is made after the
    // gauge reached zero, and that sound must be silent.
    Press(Key::Left);
    EXPECT_FLOAT_EQ(story.menus->menuSound->Volume(), 0.0f);
}
