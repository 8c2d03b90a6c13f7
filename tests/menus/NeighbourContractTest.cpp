// What the menus rely on of the subsystems below them, one test per neighbour: the lines each
// menu takes for granted, pinned here so that a change below shows up as a broken contract
// rather than as a menu that misbehaves. The behaviour itself is tested with each subsystem.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuStories.h"
#include "content/AssetLoader.h"
#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "engine/AdvMain2.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "input/TouchController.h"
#include "menus/IMenuManagerListener.h"
#include "menus/host/MenuManager.h"
#include "motion/Easing.h"
#include "motion/effects/ShaderController.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/io/File.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Sound2.h"
#include "support/StoryWorld.h"

namespace {

class NeighbourContract : public ::testing::Test {
protected:
    void SetUp() override { story.MakeScene(); }
    testsupport::StoryWorld story{testsupport::kOneLineStory};
};

}  // namespace

TEST_F(NeighbourContract, ContentRecordsAndRegistry) {
    // The registry has the story's services before any menu opens.
    EXPECT_NE(Global::Adv(), nullptr);
    EXPECT_NE(Global::ChoiceMenu(), nullptr);
    // The progress records have the sizes the menus index by.
    EXPECT_EQ(GlobalData::Episode().size(), 29u);
    EXPECT_EQ(GlobalData::Memorabilia().size(), 60u);
    EXPECT_EQ(GlobalData::Archive().size(), 71u);
    EXPECT_EQ(GlobalData::Music().size(), 25u);
    EXPECT_EQ(GlobalData::Photo().size(), 144u);
    EXPECT_EQ(GlobalData::Movie().size(), 33u);
    EXPECT_EQ(GlobalData::Swimsuit().size(), 5u);
    EXPECT_EQ(GlobalData::DifStill().size(), 2u);
    EXPECT_EQ(GlobalData::Notice().size(), 7u);
    EXPECT_FALSE(GlobalData::FirstStart().isOpen);
    EXPECT_EQ(GlobalData::PlayerName(), "オルレン");
    EXPECT_EQ(PlayingData::SaveDatas().size(), 100u);
    // The option records are live: a page's write is what every reader sees at once.
    EnvironmentData::OptionSoundData().seValue = 4;
    EXPECT_FLOAT_EQ(Sound2::GetSoundVolume(), 0.4f);
    // Missing assets answer nothing rather than failing.
    EXPECT_EQ(AssetLoader::LoadMusic(std::string_view("no such music")), nullptr);
    EXPECT_FALSE(AssetLoader::IsMovieWide(std::string_view("no such movie")));
}

TEST_F(NeighbourContract, InputContextsNavigationAndTheTapFlag) {
    // ChangeContext enables the story, menu and backlog contexts by bits 1, 2 and 4.
    MyInput::ChangeContext(static_cast<MyInput::Context>(1 | 4));
    EXPECT_TRUE(MyInput::Adv().Enabled());
    EXPECT_FALSE(MyInput::Menu().Enabled());
    EXPECT_TRUE(MyInput::Log().Enabled());
    // A push reaches only an enabled context.
    story.Tap(platform::Key::Return);
    EXPECT_FALSE(MyInput::Menu().Ok().Push());
    story.Step();  // the key goes up
    MyInput::ChangeContext(MyInput::Context::Menu);
    platform::Input::Keys().SetHeld(platform::Key::Return, true);
    story.Step();
    EXPECT_TRUE(MyInput::Menu().Ok().Push());
    platform::Input::Keys().SetHeld(platform::Key::Return, false);
    story.Step();
    // A grid of two columns: no wrap-around over an edge.
    std::vector<platform::Selectable*> grid;
    for (int i = 0; i < 3; ++i)
        grid.push_back(platform::SceneObject::Create()->AddComponent<platform::Button>());
    NavigationUtil::Setup(grid, 2);
    EXPECT_EQ(grid[0]->GetNavigation().selectOnRight.Get(), grid[1]);
    EXPECT_EQ(grid[0]->GetNavigation().selectOnDown.Get(), grid[2]);
    EXPECT_EQ(grid[1]->GetNavigation().selectOnRight.Get(), nullptr);
    EXPECT_EQ(grid[1]->GetNavigation().selectOnDown.Get(), nullptr);
    EXPECT_EQ(grid[2]->GetNavigation().selectOnUp.Get(), grid[0]);
    // The back button's flag is a plain static the menus set.
    EXPECT_FALSE(TouchController::notap);
}

TEST_F(NeighbourContract, EasingAndTheShaderController) {
    // Not clamped: a step past the end falls back from the end value.
    EXPECT_NEAR(Easing::InOutSine(6, 0, 1, 5), 0.9045f, 1e-4f);
    EXPECT_FLOAT_EQ(Easing::InOutSine(5, 2, 4, 5), 4.0f);
    // The dialog's blur: frame 0 sets the end at once, percentages are clamped to 0..100.
    platform::SceneObject* dialog = platform::Template::Load("SmpDialog").Instantiate(nullptr);
    ASSERT_NE(dialog, nullptr);
    auto* blur = dialog->GetComponentInChildren<ShaderController>(true);
    ASSERT_NE(blur, nullptr);
    ASSERT_NE(blur->GetMaterial(), nullptr);
    blur->SetEasing(0, 150, 0);
    EXPECT_FLOAT_EQ(blur->GetMaterial()->GetFloat(blur->propertieName), blur->maxRangeVal);
    EXPECT_TRUE(blur->image->Enabled()) << "an ease switches its picture on";
    blur->SetEasing(40, 40, 30);
    EXPECT_FLOAT_EQ(blur->GetMaterial()->GetFloat(blur->propertieName), 0.4f * blur->maxRangeVal);
}

TEST_F(NeighbourContract, ChoicesAndSoundVolumes) {
    ChoiceMenuManager* choice = Global::ChoiceMenu();
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->IsShown());
    platform::SceneObject::Create("a choice", choice->Owner());
    ChoiceMenuManager::selectWait = true;
    EXPECT_TRUE(choice->IsShown());
    choice->HideImmediately();
    story.Step();
    EXPECT_FALSE(choice->IsShown());
    EXPECT_FALSE(ChoiceMenuManager::selectWait);
    // The menu sound volume is the effect option over ten; voices follow their own rule.
    EnvironmentData::OptionSoundData().seValue = 10;
    EXPECT_FLOAT_EQ(Sound2::GetSoundVolume(), 1.0f);
    EnvironmentData::OptionSoundData().voiceValue = 10;
    for (auto& v : EnvironmentData::OptionVoiceDatas()) {
        v.volume = 5;
        v.mute = false;
    }
    EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(1), 6.0f / 12);
    EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(3), 7.0f / 12);
    EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(0), 5.0f / 12);
    EnvironmentData::OptionVoiceDatas()[12].mute = true;
    EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(30), 0.0f) << "later speakers share the last entry";
}

// What the in-game, save and load menus ask of the interpreter, through the host's listener.
TEST(NeighbourContractScenario, TheStoryAsTheMenusReachIt) {
    testsupport::StoryWorld story(R"(
declare valuestorage g_ep_open js_ban_2
*scene_00-01
"first"
achievement 3 1
"second"
set g_ep_open = 4
"third"
jump end
========
*end
)");
    story.Start();
    for (int f = 0; f < 300 && story.backlog->Logs().empty(); ++f)
        story.Step();
    IMenuManagerListener* adv = MenuManager::Listener();
    ASSERT_EQ(adv, static_cast<IMenuManagerListener*>(story.adv));
    EXPECT_EQ(adv->StoryTextWindow(), story.window);
    adv->SetMenuWait(true);
    adv->SetIsAdv(true);
    EXPECT_TRUE(story.adv->menuWait);
    EXPECT_TRUE(story.adv->isAdv);

    // The skip ban is read from a value map; the reset clears it, and the backlog unless kept.
    ValueStorage values;
    EXPECT_FALSE(AdvMain2::IsJsBan(values));
    values.Set("js_ban_2", 0);
    EXPECT_FALSE(AdvMain2::IsJsBan(values));
    values.Set("js_ban_2", 1);
    EXPECT_TRUE(AdvMain2::IsJsBan(values));
    ASSERT_FALSE(story.backlog->Logs().empty());
    PlayingData::CurrentState().valueStorage.Set("js_ban_2", 1);
    adv->ResetAll(true, true);
    EXPECT_FALSE(story.backlog->Logs().empty()) << "kept";
    EXPECT_FALSE(story.adv->menuWait);
    EXPECT_TRUE(story.adv->isEnd);
    EXPECT_FALSE(AdvMain2::IsJsBan(PlayingData::CurrentState().valueStorage));
    adv->ResetAll(false, false);
    EXPECT_TRUE(story.backlog->Logs().empty());

    // A restore to a text no label holds is refused before anything changes.
    EXPECT_FALSE(adv->CanExecJumpSkip(999, "", false));
    EXPECT_FALSE(adv->ExecJumpSkip(999, "", false));
    EXPECT_TRUE(adv->CanExecJumpSkip(1, "", true)) << "a restore ignores the ban and read marks";

    // The name entry's return hands the story its input back.
    story.adv->inputNameMenu = true;
    MyInput::ChangeContext(MyInput::Context::Menu);
    story.adv->EndInputNameMenu();
    EXPECT_FALSE(story.adv->inputNameMenu);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);

    // The commands of the story write their unlocks to "glb" at once.
    platform::File::Delete(story.saves / "glb");
    story.Start();
    story.ReadToEnd(600);
    EXPECT_TRUE(GlobalData::Memorabilia()[2].isOpen);
    EXPECT_TRUE(GlobalData::Episode()[4].isOpen);
    EXPECT_TRUE(platform::File::Exists(story.saves / "glb"));
}
