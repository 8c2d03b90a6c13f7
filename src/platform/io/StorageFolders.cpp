/*
 * Works out the program's folders from three sources: values given to the setters, environment
 * variables, and the location of the executable. The setters store into one process-wide Settings
 * object, and the getters read it afresh, so a change affects later calls but not paths already
 * handed out. Access takes no lock, so set the folders before other threads ask for them.
 */
#include "platform/io/StorageFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/io/File.h"

namespace platform {
namespace {

struct Settings {
    std::string saveRoot;
    std::string content;
    std::string data;
    std::string application = "advplayer";
};

// Built on first use, so it is ready even when called during static initialisation.
Settings& State() {
    static Settings settings;
    return settings;
}

std::string HomeFolder() {
    // An empty HOME counts as unset; the password database comes next, then the current folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string DataHome() {
    // The XDG rules ask to ignore a relative path in the variable.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
    return File::Combine(HomeFolder(), ".local/share");
}

}  // namespace

std::string StorageFolders::DocumentsPath() {
    const Settings& s = State();
    if (!s.saveRoot.empty()) return s.saveRoot;
    return File::Combine(DataHome(), s.application);
}

std::string StorageFolders::ApplicationSupportPath() {
    // Built on DocumentsPath, so a save root of /saves gives /saves/downloads.
    return File::Combine(DocumentsPath(), "downloads");
}

std::string StorageFolders::CachePath() {
    const Settings& s = State();
    if (!s.saveRoot.empty()) return File::Combine(s.saveRoot, "cache");
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return File::Combine(xdg, s.application);
    return File::Combine(File::Combine(HomeFolder(), ".cache"), s.application);
}

std::string StorageFolders::ContentPath() {
    const Settings& s = State();
    return s.content.empty() ? File::Combine(ProgramFolder(), "content") : s.content;
}

std::string StorageFolders::ProgramFolder() {
    std::error_code ec;
    // On Linux this link names the running executable; if it cannot be read, the current folder
    // stands in.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string StorageFolders::DataPath() {
    const Settings& s = State();
    // A folder that was set is returned without checking that it exists.
    if (!s.data.empty()) return s.data;
    const std::string beside = File::Combine(ProgramFolder(), "data");
    return File::FolderExists(beside) ? beside : File::Combine(ADV_SOURCE_DIR, "data");
}

std::string StorageFolders::ShaderPath() {
    // SetDataPath has no effect here.
    const std::string beside = File::Combine(ProgramFolder(), "shaders");
    return File::FolderExists(beside) ? beside : File::Combine(ADV_SOURCE_DIR, "shaders");
}

void StorageFolders::SetDataPath(std::string dir) { State().data = std::move(dir); }

void StorageFolders::SetSaveRoot(std::string dir) {
    // Trailing slashes go, but a lone one stays, so "/saves//" becomes "/saves" while "/" remains
    // the root.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    State().saveRoot = std::move(dir);
}

void StorageFolders::SetContentPath(std::string dir) {
    State().content = std::move(dir);
}

void StorageFolders::SetApplicationName(std::string name) {
    State().application = std::move(name);
}

}  // namespace platform
