/*
 * Checks how the folders for saved data and caches follow from XDG_DATA_HOME, XDG_CACHE_HOME and
 * HOME, and how a save root set by the program takes their place. The tests arrange the
 * environment through scoped guards and compare the returned paths with literal ones. Environment
 * and save root belong to the whole process, so a test has to put back what it changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/io/StorageFolders.h"

using platform::StorageFolders;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv runs, as the pointer from getenv may not
    // stay valid after a change. A null value removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // A pointer, not a copy: the name must outlive the guard, as the literals used here do.
    const char* name_;
    // Holds nothing when the variable was unset, so that the destructor removes it again.
    std::optional<std::string> old_;
};

}  // namespace

TEST(StorageFolders, FollowsTheXdgDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string documents;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/u", "/data/xdg/advplayer"},
        {nullptr, "/home/u", "/home/u/.local/share/advplayer"},
        {"", "/home/u", "/home/u/.local/share/advplayer"},
        // A relative path in the variable is ignored, as the XDG rules ask.
        {"relative/dir", "/home/u", "/home/u/.local/share/advplayer"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(StorageFolders::DocumentsPath(), c.documents) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(StorageFolders::ApplicationSupportPath(), c.documents + "/downloads");
    }
}

TEST(StorageFolders, FollowsTheXdgCacheFolder) {
    struct Case {
        const char* xdg;
        std::string cache;
    };
    const Case cases[] = {
        {"/var/cache/u", "/var/cache/u/advplayer"},
        {nullptr, "/home/u/.cache/advplayer"},
        {"relative/dir", "/home/u/.cache/advplayer"},
    };
    ScopedEnv home("HOME", "/home/u");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_CACHE_HOME", c.xdg);
        EXPECT_EQ(StorageFolders::CachePath(), c.cache) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(StorageFolders, SaveRootOverridesEveryWritableFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    StorageFolders::SetSaveRoot("/tmp/saves/");
    EXPECT_EQ(StorageFolders::DocumentsPath(), "/tmp/saves");
    EXPECT_EQ(StorageFolders::ApplicationSupportPath(), "/tmp/saves/downloads");
    EXPECT_EQ(StorageFolders::CachePath(), "/tmp/saves/cache");
    // Ends the override: the next check gets the folder from XDG_DATA_HOME again, and later tests
    // do not inherit the root.
    StorageFolders::SetSaveRoot("");
    EXPECT_EQ(StorageFolders::DocumentsPath(), "/data/xdg/advplayer");

    StorageFolders::SetContentPath("/opt/content");
    EXPECT_EQ(StorageFolders::ContentPath(), "/opt/content");
    StorageFolders::SetContentPath(".");
}
