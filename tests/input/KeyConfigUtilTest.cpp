/*
 * Checks that a saved key assignment is turned into working bindings for the story context. Each
 * test applies an OptionKeyConfigData to MyInput::Adv(), feeds raw keys or pad buttons into Input,
 * steps the world and reads the logical buttons. An assignment is valid only if it uses each key
 * type once; otherwise the defaults are applied. Input and MyInput are shared static state, so the
 * fixture resets the raw input around each test.
 */
#include "input/KeyConfigUtil.h"

#include <gtest/gtest.h>

#include "input/MyInput.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "support/LogCapture.h"

using platform::Input;
using platform::Key;

namespace {

class KeyAssignment : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::Attach(world);
        // Both contexts are on, because the tests also compare the story's buttons with those of
        // the menu.
        MyInput::ChangeContext(MyInput::Context::Adv | MyInput::Context::Menu);
    }
    void TearDown() override { Input::Reset(); }

    // Holds the key for one frame and tells which story buttons were pushed.
    std::vector<MyInputContext::Button> PushedBy(Key key) {
        // Push() is true only in the frame a button goes down, so the result is read after exactly
        // one step.
        Input::Keys().SetHeld(key, true);
        world.Step();
        std::vector<MyInputContext::Button> pushed;
        // Goes through all buttons, so a key that also triggers a second one makes the comparison
        // fail.
        for (int b = 0; b < MyInputContext::ButtonCount; ++b) {
            const auto button = static_cast<MyInputContext::Button>(b);
            if (MyInput::Adv().Get(button).Push()) pushed.push_back(button);
        }
        Input::Keys().SetHeld(key, false);
        // Lets the release take effect; without this step the next call with the same key would
        // see no new push.
        world.Step();
        return pushed;
    }

    platform::World world;
};

using B = MyInputContext::Button;
using V = std::vector<B>;

}  // namespace

TEST_F(KeyAssignment, TheDefaultAssignmentKeepsTheDefaultSources) {
    KeyConfigUtil::ApplySaveData(MyInput::Adv(), OptionKeyConfigData{});
    EXPECT_EQ(PushedBy(Key::PageDown), V{B::Next});
    EXPECT_EQ(PushedBy(Key::PageUp), V{B::Prev});
    EXPECT_EQ(PushedBy(Key::End), V{B::Log});
    EXPECT_EQ(PushedBy(Key::Home), V{B::Menu});
    EXPECT_EQ(PushedBy(Key::F2), V{B::Save});
    EXPECT_EQ(PushedBy(Key::F1), V{B::Load});
    EXPECT_EQ(PushedBy(Key::Return), V{B::Ok});
}

TEST_F(KeyAssignment, SwappingSkipAndQuickSaveSwapsTheirKeysInTheStoryOnly) {
    OptionKeyConfigData keys;
    // Skip and quick save exchange their default types, which keeps the assignment a permutation.
    // Changing only one would bring back the defaults.
    keys.skip = ConfigKeyType::Minus;
    keys.quickSave = ConfigKeyType::R;
    KeyConfigUtil::ApplySaveData(MyInput::Adv(), keys);
    EXPECT_EQ(PushedBy(Key::F2), V{B::Next});
    EXPECT_EQ(PushedBy(Key::PageDown), V{B::Save});
    // The pad follows the swap too: button 7 now gives Next and button 5 gives Save.
    Input::Pad().SetButton(7, true);
    world.Step();
    EXPECT_TRUE(MyInput::Adv().Next().Push());
    EXPECT_FALSE(MyInput::Adv().Save().Hold());
    Input::Pad().SetButton(7, false);
    Input::Pad().SetButton(5, true);
    world.Step();
    EXPECT_TRUE(MyInput::Adv().Save().Push());
    // The menu context keeps its own bindings.
    EXPECT_TRUE(MyInput::Menu().Next().Push());
    EXPECT_FALSE(MyInput::Menu().Save().Hold());
}

TEST_F(KeyAssignment, ARebuiltButtonStartsReleasedAndIsGatedByTheStoryContext) {
    Input::Keys().SetHeld(Key::PageDown, true);
    world.Step();
    // After a second step the key is merely held, so Push() is false before the rebuild.
    world.Step();
    EXPECT_FALSE(MyInput::Adv().Next().Push());
    // The new button knows nothing of the key already held, so the next step reports a fresh push.
    KeyConfigUtil::ApplySaveData(MyInput::Adv(), OptionKeyConfigData{});
    world.Step();
    EXPECT_TRUE(MyInput::Adv().Next().Push());
    MyInput::ChangeContext(MyInput::Context::Menu);
    // No step lies between the context change and this check: the gate works at once.
    EXPECT_FALSE(MyInput::Adv().Next().Hold());
    EXPECT_EQ(MyInput::Adv().Next().Parent(), &MyInput::Adv());
}

TEST_F(KeyAssignment, AnAssignmentThatIsNotAPermutationFallsBackToTheDefaults) {
    OptionKeyConfigData keys;
    keys.skip = ConfigKeyType::L;  // L twice, R nowhere
    OptionKeyConfigData unknown;
    // 17 is not one of the key types, so this assignment fails by an unknown value instead of a
    // duplicate.
    unknown.menu = static_cast<ConfigKeyType>(17);
    for (const OptionKeyConfigData& bad : {keys, unknown}) {
        // A new capture for each case, so the message of the first cannot satisfy the second.
        testsupport::LogCapture log;
        KeyConfigUtil::ApplySaveData(MyInput::Adv(), bad);
        EXPECT_TRUE(log.Contains("not a permutation"));
        EXPECT_EQ(PushedBy(Key::PageDown), V{B::Next});
        EXPECT_EQ(PushedBy(Key::PageUp), V{B::Prev});
        EXPECT_EQ(PushedBy(Key::Home), V{B::Menu});
    }
    MyInputStandalone fresh;
    // For a single button there is no fallback: an unknown type yields null.
    EXPECT_EQ(KeyConfigUtil::Apply(&MyInput::Adv(), fresh, static_cast<ConfigKeyType>(-1)),
              nullptr);
}
