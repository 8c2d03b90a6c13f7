#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetBundleListInfo.h"
#include "content/CRCResult.h"
#include "content/DownloadListInfo.h"
#include "content/ExecDownloadInfo.h"
#include "content/IDownloadAssetBundleListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/io/FileWriteStream.h"
#include "platform/io/HttpRequest.h"
#include "platform/io/Json.h"

namespace platform {
class Binder;
}

// Knows where the archives are and brings the downloadable ones: reads the package's archive
// list "assetbundle_list.json" when it starts (the download groups and the archive names of each
// chapter set), fetches the content server's list "download_file_list.json", checks each archive
// of a download group against it, and downloads what is missing or out of date into the
// application-support folder, one archive after another. It reports to one listener (the start
// menus).
//
// A downloaded archive goes to "<name>.part" and replaces the file of its name only after its
// size and CRC-32 matched the server's list, so a failed or killed transfer leaves an archive
// that was there before as it was. Names from either list must be plain file names.
class AssetBundleManager : public platform::Component {
public:
    using Groups = std::vector<std::string>;

    // Streams one archive's bytes into its file and counts them for the run (the engine's
    // HTTP client hands it every piece). It keeps no copy of the data.
    class DownloadAssetBundleHandler {
    public:
        DownloadAssetBundleHandler(AssetBundleManager* parent,
                                   platform::FileWriteStream* fileStream, int64_t expectedSize)
            : parent(parent), fileStream(fileStream), expectedSize(expectedSize) {}
        // Writes a piece of at least one byte and reports it; false (which stops the transfer)
        // for an empty piece, a write that fails, or more bytes than the list's size.
        bool ReceiveData(const uint8_t* data, int64_t dataLength);
        void ReceiveContentLength(int64_t) {}
        // Nothing: the bytes are in the file.
        std::span<const uint8_t> GetData() const { return {}; }

        AssetBundleManager* parent;
        platform::FileWriteStream* fileStream;
        int64_t expectedSize;
        int64_t received = 0;
        std::string refusal;  // why a piece was refused
    };

    static constexpr const char* ListFileName = "assetbundle_list.json";
    static constexpr const char* RemoteListFileName = "download_file_list.json";
    // Beside the archive's own name while it downloads.
    static constexpr const char* PartSuffix = ".part";

    // The content server's address (setting; the command line's --content-server). Empty: none
    // is set, and every request fails as a network error.
    static void SetContentServer(std::string url);
    static const std::string& ContentServer();
    // The server's address + "/velmora", and that + "/android", under which the list and the
    // archives are.
    static std::string BASE_DOMAIN();
    static std::string BASE_DIR_URL();
    // Time limits of the requests (tests shorten them).
    static inline platform::HttpRequest::Options httpOptions{};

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

    void SetListener(platform::Ref<IDownloadAssetBundleListener> value) {
        listener = std::move(value);
    }
    IDownloadAssetBundleListener* Listener() const { return listener.Get(); }

    // --- Lists ---
    // Both the server's list and the group list have entries.
    bool CheckList() const;
    // CheckList, or else false after starting the request for the server's list.
    bool CheckListAndDownload(const Groups& productIDs);
    bool CheckListAndDownload(const std::string& productID) {
        return CheckListAndDownload(Groups{productID});
    }
    // Starts the request for the server's list.
    void DownloadList(const Groups& productIDs);
    // The archives of the groups in order, each once; a group the package does not have is
    // logged and gives none.
    std::vector<std::string> GetAssetBundleNames(const Groups& productIDs) const;
    // Reads the server's list: false, with the reason, when the text is not a JSON object of
    // entries with integer "version" and "size" and a hexadecimal "crc" string; entries whose
    // names are not plain file names are left out (and logged).
    static bool ParseRemoteList(const std::string& text,
                                std::map<std::string, DownloadListInfo>& out, std::string& error);

    // --- Checks ---
    CRCResult CheckVersion(const std::string& fileName) const;
    CRCResult CheckCRC(const std::string& fileName) const;
    bool CheckExistsAssetBundles(const Groups& productIDs) const;
    bool CheckExistsAssetBundles(const std::string& productID) const {
        return CheckExistsAssetBundles(Groups{productID});
    }
    // After two seconds, checks every archive of the groups that is not Match yet, then calls
    // the callback.
    platform::Routine UpdateAssetBundleCRCStatus(Groups productIDs, std::function<void()> callback);
    platform::Routine UpdateAssetBundleCRCStatus(std::string productID,
                                                 std::function<void()> callback) {
        return UpdateAssetBundleCRCStatus(Groups{std::move(productID)}, std::move(callback));
    }
    // Every archive of the groups has a check result.
    bool CheckedAssetBundleCRC(const Groups& productIDs) const;
    bool CheckedAssetBundleCRC(const std::string& productID) const {
        return CheckedAssetBundleCRC(Groups{productID});
    }
    // Archives of the groups that the server's list lacks and the device does not have either:
    // without them the chapters cannot be played, so the check does not pass.
    std::vector<std::string> MissingUnlisted(const Groups& productIDs) const;
    // The bytes to download for the groups (each archive once, 64-bit sum); -1 without both lists.
    int64_t GetDownloadSize(const Groups& productIDs) const;
    int64_t GetDownloadSize(const std::string& productID) const {
        return GetDownloadSize(Groups{productID});
    }
    // "0 B", "512.0 B", "1.5 KB", "1.0 MB", "3.00 GB"; empty for a negative size.
    static std::string ConvDownloadSizeFormat(int64_t byteSize);

    // --- Folder ---
    void RemoveAssetBundle(const std::string& assetBundleName);
    // Deletes every file directly in the folder whose name does not begin with ".".
    void RemoveAssetBundles();

    // --- The download run ---
    // Starts a run for the archives of the groups that need fetching. True when a run started
    // or the server's list had to be fetched first; false when nothing needs fetching.
    bool StartDownloadAssetBundleGroup(const std::string& productID) {
        return StartDownloadAssetBundleGroup(Groups{productID});
    }
    bool StartDownloadAssetBundleGroup(const Groups& productIDs);
    // Queues the names that need fetching and starts the run; false when none does.
    bool StartDownloadAssetBundle(const std::vector<std::string>& assetBundleNames);
    void CheckStartAssetBundle();
    void DownloadAssetBundle(const std::string& assetBundleName);
    void OnAssetBundleReceiveData(int64_t dataLength);
    bool IsDownloading() const { return downloading; }

    // Download group id -> its archives, from "download" -> "android" of the package list.
    std::map<std::string, AssetBundleListInfo> assetBundleListInfos;
    // The server's list last fetched successfully.
    std::map<std::string, DownloadListInfo> remoteListInfos;
    // Check results of this run of the program.
    std::map<std::string, CRCResult> assetBundleCRCResults;
    ExecDownloadInfo execDownloadInfo;
    Groups execProductIDs;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine ReadList();
    platform::Routine DownloadListRoutine(Groups productIDs);
    platform::Routine DownloadAssetBundleRoutine(std::string assetBundleName);
    void Failure(const std::string& assetBundleName, const std::string& why,
                 platform::FileWriteStream* stream = nullptr);
    void SetResult(const std::string& name, CRCResult result);

    std::optional<platform::JsonValue> assetBundleJson;
    bool listFailed = false;
    bool downloading = false;
    int lastTenth = -1;
    platform::Ref<IDownloadAssetBundleListener> listener;

    static inline std::string contentServer;
};
