#include "content/AssetBundleManager.h"

#include <initializer_list>

#include "content/AppNativePurchase.h"
#include "platform/assets/PlainFileName.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"

namespace {

// The value reached through the members named, each in the object before it; nullptr where
// one is missing or its parent is not an object.
const platform::JsonValue* Member(const platform::JsonValue* node,
                                  std::initializer_list<const char*> path) {
    for (const char* member : path) {
        if (!node || !node->is_object()) return nullptr;
        const auto it = node->find(member);
        node = it == node->end() ? nullptr : &*it;
    }
    return node;
}

}  // namespace

platform::Ref<AssetBundleManager> AssetBundleManager::instance;

void AssetBundleManager::Awake() {
    instance = this;
}

void AssetBundleManager::Start() {
    StartRoutine(ReadList());
}

void AssetBundleManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

bool AssetBundleManager::IsReady() {
    return instance && instance->assetBundleJson.has_value();
}

bool AssetBundleManager::HasFailed() {
    return instance && instance->listFailed;
}

bool AssetBundleManager::HasArchives() {
    return Member(AssetBundleJson(), {"chapter"}) != nullptr;
}

const platform::JsonValue* AssetBundleManager::AssetBundleJson() {
    return IsReady() ? &*instance->assetBundleJson : nullptr;
}

std::string AssetBundleManager::GetBundleName(std::string_view kindKey, bool ch2OrLater) {
    const platform::JsonValue* node = Member(AssetBundleJson(), {"chapter", "android", "bundles"});
    const size_t element = ch2OrLater ? 1 : 0;
    if (node && node->is_array() && node->size() > element && (*node)[element].is_object()) {
        const auto& names = (*node)[element];
        const auto it = names.find(kindKey);
        if (it != names.end() && it->is_string()) return it->get<std::string>();
    }
    platform::Log::Error(std::string(ListFileName) + " names no " +
                         (ch2OrLater ? "chapter-2-onward" : "chapter-1") + " archive of kind \"" +
                         std::string(kindKey) + "\"");
    return {};
}

platform::Routine AssetBundleManager::ReadText(std::string fileName,
                                               std::function<void(const std::string&)> callback) {
    std::string text;
    const std::string path = platform::PlainFileName::Join(platform::StorageFolders::ContentPath(),
                                                           fileName, "package file");
    if (!path.empty()) {
        if (const platform::IoResult r = platform::File::ReadAllText(path, text); !r) {
            platform::Log::Error(r.error);
            text.clear();
        }
    }
    callback(text);
    co_return;
}

platform::Routine AssetBundleManager::ReadList() {
    const std::string listPath =
        platform::File::Combine(platform::StorageFolders::ContentPath(), ListFileName);
    if (!platform::File::Exists(listPath)) {
        // Content without archives (a script and its tables): nothing to open.
        assetBundleListInfos.clear();
        assetBundleJson = platform::JsonValue::object();
        co_return;
    }
    std::string text;
    // Made before it is awaited: g++ 12 destroys temporaries of a co_await expression twice.
    platform::Routine read = ReadText(ListFileName, [&](const std::string& t) { text = t; });
    co_await std::move(read);
    platform::JsonValue doc;
    std::string error;
    if (!platform::Json::Parse(text, doc, error)) {
        // The manager then never becomes ready; start-up stops with this reason.
        platform::Log::Error(std::string(ListFileName) + " is not readable JSON: " + error);
        listFailed = true;
        co_return;
    }
    assetBundleListInfos.clear();
    if (const platform::JsonValue* groups = Member(&doc, {"download", "android"});
        groups && groups->is_object()) {
        for (const auto& [group, names] : groups->items()) {
            AssetBundleListInfo info;
            if (names.is_array()) {
                for (const auto& n : names) {
                    info.assetBundleNames.push_back(n.is_string() ? n.get<std::string>()
                                                                  : n.dump());
                }
            }
            assetBundleListInfos[group] = std::move(info);
        }
    }
    assetBundleJson = std::move(doc);
}

bool AssetBundleManager::CheckExists(const std::string& fileName) {
    const std::string path = GetDownloadPath(fileName);
    return !path.empty() && platform::File::Exists(path);
}

std::string AssetBundleManager::GetDownloadDir() {
    return AppNativePurchase::AppNativePurchaseGetApplicationSupportPath();
}

std::string AssetBundleManager::GetDownloadPath(const std::string& fileName) {
    return platform::PlainFileName::Join(GetDownloadDir(), fileName, "archive");
}
