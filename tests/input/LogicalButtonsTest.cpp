/*
 * Checks that the names of the logical buttons, their enum values and their default keys agree. It
 * parses each name, holds its default key and looks at all buttons of a standalone context.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/LogicalButtons.h"
#include "input/MyInputStandalone.h"
#include "platform/input/Input.h"

using platform::Input;
using platform::Key;
using Button = MyInputContext::Button;

namespace {

TEST(LogicalButtons, DefaultKeyOfEveryNamePressesThatButtonOnly) {
    // Must stay in the order of the Button enum, because the index is cast to the expected button.
    const char* names[] = {"Ok",   "Cancel", "Menu", "Log",   "Prev", "Next",
                           "Load", "Save",   "Left", "Right", "Down", "Up"};
    MyInputStandalone context;
    context.SetEnabled(true);
    for (int i = 0; i < MyInputContext::ButtonCount; ++i) {
        SCOPED_TRACE(names[i]);
        const auto parsed = LogicalButtons::Parse(names[i]);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, static_cast<Button>(i));
        EXPECT_EQ(LogicalButtons::Name(*parsed), names[i]);

        const Key key = LogicalButtons::DefaultKey(names[i]);
        ASSERT_NE(key, Key::None);
        // Releases the previous key first; then the new state is committed before the context
        // reads it.
        Input::Reset();
        Input::Keys().SetHeld(key, true);
        Input::Commit();
        context.Update();
        for (int b = 0; b < MyInputContext::ButtonCount; ++b) {
            EXPECT_EQ(context.Get(static_cast<Button>(b)).Hold(), b == i) << "button " << b;
        }
    }
    Input::Reset();
}

TEST(LogicalButtons, UnknownNamesMapToNothing) {
    // Names must match exactly: case, a trailing space and names of keys all count as unknown.
    for (const char* name : {"", "ok", "OK", "Enter", "Return", "Ok "}) {
        EXPECT_FALSE(LogicalButtons::Parse(name).has_value()) << name;
        EXPECT_EQ(LogicalButtons::DefaultKey(name), Key::None) << name;
    }
}

}  // namespace
