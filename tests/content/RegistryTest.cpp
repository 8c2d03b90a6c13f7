/*
 * Checks the static registries and the error log. Init() puts an object into its class's static
 * instance pointer, through which the static accessors work, while Util::LogErr writes to the log
 * and, once a callback is set, to the on-screen text as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/Util.h"
#include "support/LogCapture.h"

TEST(Registry, SecondRegistrationIsLoggedAndWins) {
    testsupport::LogCapture log;
    Global first;
    Global second;
    first.Init();
    EXPECT_TRUE(log.Errors().empty());
    second.Init();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0],
              "Global.Global (Global) is not null. Maybe multiple calling method.");
    EXPECT_EQ(Global::instance, &second);

    GlobalData progressA;
    GlobalData progressB;
    progressA.Init();
    progressB.Init();
    EXPECT_EQ(log.Count("GlobalData.GlobalData (GlobalData) is not null."), 1);
    EXPECT_EQ(GlobalData::instance, &progressB);
}

TEST(Registry, AccessorsBeforeRegistrationFailLoudly) {
    ASSERT_EQ(Global::instance, nullptr) << "instances end with their objects";
    // With no object registered the accessors throw; once one is registered, an entry that was not
    // set is a plain null. The two cases stay distinct.
    EXPECT_THROW(Global::Adv(), std::logic_error);
    EXPECT_THROW(GlobalData::PlayerName(), std::logic_error);
    Global registry;
    registry.Init();
    EXPECT_EQ(Global::Adv(), nullptr);
    EXPECT_EQ(Global::InputNameMenu(), nullptr);
    Global::SetInputNameMenu(nullptr);
    EXPECT_EQ(Global::EntryPoint(), nullptr);
}

TEST(ErrorText, LogErrAppendsLinesToTheOnScreenText) {
    testsupport::LogCapture log;
    // An empty callback turns the on-screen text off, so the next line reaches the log alone.
    Util::SetErrorText({});
    Util::LogErr("only logged");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"only logged"});
    EXPECT_EQ(Util::ErrorText(), "");

    std::string shown;
    Util::SetErrorText([&](const std::string& text) { shown = text; });
    Util::LogErr("first");
    Util::LogErr("second");
    EXPECT_EQ(shown, "first\nsecond\n");
    EXPECT_EQ(log.Errors().size(), 3u);

    // A repeating error keeps only the last lines on screen.
    for (int i = 0; i < 500; ++i)
        Util::LogErr("error " + std::to_string(i));
    std::string expected;
    // The expected text starts at the oldest line still kept: with a limit of 20, for instance,
    // that would be "error 480".
    for (int i = 500 - Util::ErrorTextMaxLines; i < 500; ++i) {
        expected += "error " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Util::ErrorText(), expected);
    Util::SetErrorText({});
}
