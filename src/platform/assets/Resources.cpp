#include "platform/assets/Resources.h"

#include <array>
#include <filesystem>

#include "platform/assets/PlainFileName.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/video/VideoClip.h"

namespace platform {
namespace {

std::string& FolderSetting() {
    static std::string folder;
    return folder;
}

bool SafePath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!PlainFileName::IsPlain(part)) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

std::string Resources::Folder() {
    const std::string& set = FolderSetting();
    return set.empty() ? File::Combine(StorageFolders::DataPath(), "resources") : set;
}

void Resources::SetFolder(std::string folder) {
    FolderSetting() = std::move(folder);
}

std::string Resources::FindFile(std::string_view path, ArchiveAssetType type) {
    if (!SafePath(path)) {
        Log::Error("Refused the resource path \"" + std::string(path) + "\"");
        return {};
    }
    const std::string base = File::Combine(Folder(), path);
    const std::string folder = File::FolderOf(base);
    const std::string stem = std::filesystem::path(base).filename().string();
    std::error_code ec;
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= stem.size() + 1 || !name.starts_with(stem) || name[stem.size()] != '.' ||
            name.find('.', stem.size() + 1) != std::string::npos) {
            continue;
        }
        if (ArchiveAssetTypeOfFile(name) != type || !entry.is_regular_file(ec)) continue;
        // Directory order is arbitrary; the first name in sorted order keeps the choice stable.
        if (found.empty() || entry.path().string() < found) found = entry.path().string();
    }
    return found;
}

bool Resources::Find(std::string_view path, ArchiveAssetType& type, std::string& file) {
    if (!SafePath(path)) {
        Log::Error("Refused the resource path \"" + std::string(path) + "\"");
        return false;
    }
    for (ArchiveAssetType t : {ArchiveAssetType::Sprite, ArchiveAssetType::AudioClip,
                               ArchiveAssetType::VideoClip, ArchiveAssetType::Bytes}) {
        file = FindFile(path, t);
        if (!file.empty()) {
            type = t;
            return true;
        }
    }
    return false;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    const std::string file = FindFile(path, ArchiveAssetType::AudioClip);
    if (file.empty()) {
        Log::Warning("No built-in sound " + std::string(path) + " in " + Folder());
        return nullptr;
    }
    return AudioClip::Load(file);
}

std::shared_ptr<VideoClip> Resources::LoadVideoClip(std::string_view path) {
    const std::string file = FindFile(path, ArchiveAssetType::VideoClip);
    if (file.empty()) {
        Log::Warning("No built-in movie " + std::string(path) + " in " + Folder());
        return nullptr;
    }
    return VideoClip::FromFile(file);
}

}  // namespace platform
