/*
 * Checks how a list of controls is linked for directional navigation: buttons are created in a
 * world, a setup call links them, and the links are turned back into list indices for comparison.
 * Controls fill rows from left to right, so with 3 columns control i has i - 3 above it and i + 3
 * below. Links must be explicit and must not wrap around, and a missing neighbour reads as -1.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "input/NavigationUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace {

class NavigationUtilTest : public ::testing::Test {
protected:
    // Appends to the list, so Make(1) followed by Make(2) leaves three controls.
    void Make(int n) {
        for (int i = 0; i < n; ++i)
            controls.push_back(platform::SceneObject::Create()->AddComponent<platform::Button>());
    }
    // Index of each neighbour (-1 for none): up, down, left, right.
    std::vector<int> Neighbours(int i) const {
        const platform::Navigation& nav = controls[static_cast<size_t>(i)]->GetNavigation();
        auto index = [&](const platform::Ref<platform::Selectable>& s) {
            for (size_t k = 0; k < controls.size(); ++k) {
                if (s.Get() == controls[k]) return static_cast<int>(k);
            }
            // Reached for an empty link and also for a link to something outside the list.
            return -1;
        };
        EXPECT_EQ(nav.mode, platform::Navigation::Mode::Explicit);
        EXPECT_FALSE(nav.wrapAround);
        return {index(nav.selectOnUp), index(nav.selectOnDown), index(nav.selectOnLeft),
                index(nav.selectOnRight)};
    }

    platform::World world;
    std::vector<platform::Selectable*> controls;
};

TEST_F(NavigationUtilTest, SevenControlsInThreeColumns) {
    Make(7);
    NavigationUtil::Setup(controls, 3);
    struct Case {
        int index;
        std::vector<int> expected;  // up, down, left, right
    };
    // The rows are 0 1 2, 3 4 5 and 6. Control 2 has nothing to its right although 3 follows it in
    // the list, because 3 starts the next row.
    for (const Case& c : std::vector<Case>{{0, {-1, 3, -1, 1}},
                                           {2, {-1, 5, 1, -1}},
                                           {3, {0, 6, -1, 4}},
                                           {4, {1, -1, 3, 5}},  // no 7 below
                                           {5, {2, -1, 4, -1}},
                                           {6, {3, -1, -1, -1}}}) {
        EXPECT_EQ(Neighbours(c.index), c.expected) << "control " << c.index;
    }
}

TEST_F(NavigationUtilTest, ListsAndTheirEdges) {
    Make(1);
    NavigationUtil::SetupVertical(controls);
    EXPECT_EQ(Neighbours(0), (std::vector<int>{-1, -1, -1, -1}));
    Make(2);
    // The list has grown to three, so it is linked again; control 1 now sits between 0 and 2.
    NavigationUtil::SetupVertical(controls);
    EXPECT_EQ(Neighbours(1), (std::vector<int>{0, 2, -1, -1}));
    // Setting up the other direction replaces the earlier links: up and down are empty again
    // afterwards.
    NavigationUtil::SetupHorizontal(controls);
    EXPECT_EQ(Neighbours(1), (std::vector<int>{-1, -1, 0, 2}));
    EXPECT_EQ(Neighbours(2), (std::vector<int>{-1, -1, 1, -1}));
}

TEST_F(NavigationUtilTest, EmptyListIsLeftAloneAndNoColumnsIsAnError) {
    EXPECT_NO_THROW(NavigationUtil::Setup(controls, 3));
    EXPECT_NO_THROW(NavigationUtil::SetupHorizontal(controls));
    Make(2);
    // The list must not be empty here, since an empty one is left alone.
    EXPECT_THROW(NavigationUtil::Setup(controls, 0), std::out_of_range);
}

}  // namespace
