#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/AssetBundleListInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/io/Json.h"

namespace platform {
class Binder;
}

// Knows where the archives are: reads the package's archive list "assetbundle_list.json" when
// it starts (the download groups and the archive names of each chapter set) and answers for the
// application-support folder that the chapter-2-onward archives are downloaded into. The
// download side (remote list, checks, the download run) is not here yet.
class AssetBundleManager : public platform::Component {
public:
    static constexpr const char* ListFileName = "assetbundle_list.json";

    static platform::Ref<AssetBundleManager> instance;

    // Nothing is authored; the list is the package's.
    void Bind(platform::Binder&) {}

    // The manager exists and has read the package list.
    static bool IsReady();
    // The package list exists but cannot be read: the manager never becomes ready, and
    // start-up stops instead of waiting for it.
    static bool HasFailed();
    // The package names archives (content made of a script and its tables alone has no list;
    // the manager is then ready with nothing to open).
    static bool HasArchives();
    // The parsed package list; nullptr until it has been read.
    static const platform::JsonValue* AssetBundleJson();
    // The archive file name of a kind in a chapter set: "chapter" -> "android" -> "bundles" ->
    // element 0 (chapter 1) or 1 (chapter 2 onward) -> the kind key. Empty, with an error in
    // the log, when the list has no such name.
    static std::string GetBundleName(std::string_view kindKey, bool ch2OrLater);

    // Reads a file of the package's read-only data folder and hands its text to the callback
    // (an empty text when it cannot be read, with an error in the log).
    static platform::Routine ReadText(std::string fileName,
                                      std::function<void(const std::string&)> callback);

    // The downloaded archive of that name is in the application-support folder.
    static bool CheckExists(const std::string& fileName);
    static std::string GetDownloadDir();
    // The folder joined with the name; empty (and logged) when the name is not a plain file
    // name, so that no name from a list can reach outside the folder.
    static std::string GetDownloadPath(const std::string& fileName);

    // Download group id -> its archives, from "download" -> "android" of the package list.
    std::map<std::string, AssetBundleListInfo> assetBundleListInfos;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine ReadList();

    std::optional<platform::JsonValue> assetBundleJson;
    bool listFailed = false;
};
