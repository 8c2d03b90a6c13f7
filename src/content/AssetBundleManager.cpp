/*
 * Reads the package's archive list, fetches the server's list, and downloads the archives that are
 * absent or differ from it. The package's list maps groups to archive names, and the server's
 * gives version, size and checksum by name. Check results are kept by name and decide what a run
 * fetches. A run handles one archive at a time: the routine of each verifies its file, puts it in
 * place and starts the next. Both lists must be filled before a run can begin, and progress and
 * results reach the caller through the listener.
 */
#include "content/AssetBundleManager.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "content/AppNativePurchase.h"
#include "content/AssetLoader.h"
#include "content/CRC32.h"
#include "content/DownloadHelper.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "platform/assets/PlainFileName.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"

namespace {

// The value reached through the members named, each in the object before it; nullptr where
// one is missing or its parent is not an object.
const platform::JsonValue* Member(const platform::JsonValue* node,
                                  std::initializer_list<const char*> path) {
    // A member missing midway sets node to nullptr, which the next round returns. The last value
    // found is returned whatever its type, so callers test for an object or an array themselves.
    for (const char* member : path) {
        if (!node || !node->is_object()) return nullptr;
        const auto it = node->find(member);
        node = it == node->end() ? nullptr : &*it;
    }
    return node;
}

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("download " + line);
}

// A JSON integer cut to its low 32 bits; false for any other JSON type.
bool ReadInt32(const platform::JsonValue& v, int32_t& out) {
    // The unsigned test comes first because is_number_integer is true for unsigned numbers too.
    // The cast through uint32_t keeps the low bits: 4294967297 becomes 1, and 4294967295 becomes
    // -1.
    if (v.is_number_unsigned()) {
        out = static_cast<int32_t>(static_cast<uint32_t>(v.get<uint64_t>()));
        return true;
    }
    if (v.is_number_integer()) {
        out = static_cast<int32_t>(static_cast<uint32_t>(v.get<int64_t>()));
        return true;
    }
    return false;
}

// One to eight hexadecimal digits.
bool ReadHex32(const platform::JsonValue& v, uint32_t& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // Eight digits fill the 32 bits exactly, so a longer text is refused before the shifts below
    // could push digits out.
    if (s.empty() || s.size() > 8) return false;
    uint32_t value = 0;
    for (const char c : s) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        // Each digit moves the earlier ones up by four bits: "1A" gives 1, then 16 + 10 = 26.
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    out = value;
    return true;
}

}  // namespace

platform::Ref<AssetBundleManager> AssetBundleManager::instance;

// Trailing slashes go because BASE_DOMAIN adds its own. An empty text stays empty, which
// DownloadListRoutine takes to mean that there is no server.
void AssetBundleManager::SetContentServer(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    contentServer = std::move(url);
}

const std::string& AssetBundleManager::ContentServer() {
    return contentServer;
}

std::string AssetBundleManager::BASE_DOMAIN() {
    return contentServer + "/velmora";
}

std::string AssetBundleManager::BASE_DIR_URL() {
    return BASE_DOMAIN() + "/android";
}

void AssetBundleManager::Awake() {
    instance = this;
}

void AssetBundleManager::Start() {
    StartRoutine(ReadList());
}

void AssetBundleManager::OnDestroy() {
    // Clears the reference only if it still points here, so that an older manager going away does
    // not unregister a newer one.
    if (instance.Get() == this) instance = nullptr;
}

// Ready means that ReadList has stored a document. For content without archives this is an empty
// object, and HasArchives tells the two cases apart.
bool AssetBundleManager::IsReady() {
    return instance && instance->assetBundleJson.has_value();
}

// Also false while the list is still being read and when there is no manager, so a caller who
// waits for the list needs IsReady beside it.
bool AssetBundleManager::HasFailed() {
    return instance && instance->listFailed;
}

bool AssetBundleManager::HasArchives() {
    return Member(AssetBundleJson(), {"chapter"}) != nullptr;
}

const platform::JsonValue* AssetBundleManager::AssetBundleJson() {
    return IsReady() ? &*instance->assetBundleJson : nullptr;
}

// Looks in chapter.android.bundles, where element 0 serves chapter 1 and element 1 the later
// chapters. Whatever is absent or of the wrong type on the way ends in one logged error and an
// empty name, which callers have to expect.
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

// Calls the callback exactly once, with empty text when the name is refused or the file cannot be
// read. The parameters are values because the routine's frame has to own them: the caller's
// arguments may be gone by the time it runs.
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
                    // An element that is not a string is kept as its JSON text, so the number 12
                    // becomes the name "12". A group whose value is not an array still gets an
                    // entry, with no names.
                    info.assetBundleNames.push_back(n.is_string() ? n.get<std::string>()
                                                                  : n.dump());
                }
            }
            assetBundleListInfos[group] = std::move(info);
        }
    }
    // Stored last because IsReady looks at it: whoever waits for that finds the groups already
    // filled. The move also has to follow the loop, which reads from doc.
    assetBundleJson = std::move(doc);
}

bool AssetBundleManager::CheckExists(const std::string& fileName) {
    // An empty path stands for a refused name and counts as a file that is not there.
    const std::string path = GetDownloadPath(fileName);
    return !path.empty() && platform::File::Exists(path);
}

std::string AssetBundleManager::GetDownloadDir() {
    return AppNativePurchase::AppNativePurchaseGetApplicationSupportPath();
}

std::string AssetBundleManager::GetDownloadPath(const std::string& fileName) {
    return platform::PlainFileName::Join(GetDownloadDir(), fileName, "archive");
}

// --- lists ---

bool AssetBundleManager::CheckList() const {
    // An empty list counts as one not loaded, so after a server list without entries
    // CheckListAndDownload fetches again.
    return !remoteListInfos.empty() && !assetBundleListInfos.empty();
}

// False means that a fetch has only been started. Its outcome comes through OnDownloadListResult,
// and the caller has to ask again after that.
bool AssetBundleManager::CheckListAndDownload(const Groups& productIDs) {
    if (CheckList()) return true;
    DownloadList(productIDs);
    return false;
}

void AssetBundleManager::DownloadList(const Groups& productIDs) {
    StartRoutine(DownloadListRoutine(productIDs));
}

// Joins the names of the groups in the order given and keeps the first of equal ones: groups with
// x, y and y, z give x, y, z. An unknown group is logged and skipped. If no names result, the
// checks that loop over them answer true.
std::vector<std::string> AssetBundleManager::GetAssetBundleNames(const Groups& productIDs) const {
    std::vector<std::string> names;
    for (const std::string& group : productIDs) {
        const auto it = assetBundleListInfos.find(group);
        if (it == assetBundleListInfos.end()) {
            platform::Log::Error(std::string(ListFileName) + " has no download group \"" + group +
                                 "\"");
            continue;
        }
        for (const std::string& name : it->second.assetBundleNames) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

bool AssetBundleManager::ParseRemoteList(const std::string& text,
                                         std::map<std::string, DownloadListInfo>& out,
                                         std::string& error) {
    platform::JsonValue doc;
    if (!platform::Json::Parse(text, doc, error)) return false;
    if (!doc.is_object()) {
        error = "the list is not a JSON object";
        return false;
    }
    // Filled apart from out, so that a malformed entry further down leaves the caller's list as it
    // was.
    std::map<std::string, DownloadListInfo> list;
    for (const auto& [name, entry] : doc.items()) {
        DownloadListInfo info;
        const bool ok = entry.is_object() && entry.contains("version") && entry.contains("crc") &&
                        entry.contains("size") && ReadInt32(entry["version"], info.version) &&
                        ReadHex32(entry["crc"], info.crc) && ReadInt32(entry["size"], info.size);
        if (!ok) {
            error = "the entry \"" + name +
                    "\" needs an integer \"version\" and \"size\" and a hexadecimal \"crc\"";
            return false;
        }
        // The name later becomes a file name in the download folder, so one that is not plain is
        // left out. Unlike a malformed entry it does not fail the whole list.
        if (!platform::PlainFileName::IsPlain(name)) {
            platform::Log::Error(std::string(RemoteListFileName) + ": refused the entry \"" + name +
                                 "\": only a plain file name is allowed");
            continue;
        }
        list[name] = info;
    }
    out = std::move(list);
    return true;
}

platform::Routine AssetBundleManager::DownloadListRoutine(Groups productIDs) {
    const std::string url = BASE_DIR_URL() + "/" + RemoteListFileName;
    std::shared_ptr<platform::HttpRequest> request =
        contentServer.empty() ? nullptr : platform::HttpRequest::Get(url, {}, httpOptions);
    // The start is reported even when there is no server to ask, so each call gives the listener a
    // start and, at the end, a result.
    if (IDownloadAssetBundleListener* l = listener.Get()) l->OnDownloadListStart(productIDs);
    bool success = false;
    std::string why;
    if (!request) {
        why = "no content server is set";
        platform::Log::Error("The download list cannot be fetched: " + why);
    } else {
        co_await request->Wait();
        if (request->IsNetworkError() || request->IsHttpError()) {
            why = request->Error();
            platform::Log::Error(why);
        } else if (request->ResponseCode() == 200) {
            std::map<std::string, DownloadListInfo> list;
            if (ParseRemoteList(request->Body(), list, why)) {
                // Only a readable answer with status 200 replaces the list. After a failed fetch
                // the earlier list and the check results stay in use.
                remoteListInfos = std::move(list);
                // Whether an archive is on the server is a matter of the list: a new list
                // decides it again.
                std::erase_if(assetBundleCRCResults,
                              [](const auto& r) { return r.second == CRCResult::Error; });
                success = true;
            } else {
                why = std::string(RemoteListFileName) + " is not readable: " + why;
                platform::Log::Error(why);
            }
        } else {
            why = "HTTP " + std::to_string(request->ResponseCode());
        }
    }
    Trace(success ? "list fetched " + std::to_string(remoteListInfos.size())
                  : "list failed " + why);
    // The listener is looked up again because it may have gone during the wait.
    if (IDownloadAssetBundleListener* l = listener.Get())
        l->OnDownloadListResult(success, productIDs);
}

// --- checks ---

CRCResult AssetBundleManager::CheckVersion(const std::string& fileName) const {
    // The quick check, by version and size without a checksum. A name the server does not list, or
    // one that is not plain, is Error before the disk is looked at; a listed one without a file is
    // NotFileExist.
    const auto it = remoteListInfos.find(fileName);
    if (it == remoteListInfos.end() || !platform::PlainFileName::IsPlain(fileName))
        return CRCResult::Error;
    if (!CheckExists(fileName)) return CRCResult::NotFileExist;
    const int32_t remoteVersion = it->second.version;
    const int32_t remoteSize = it->second.size;
    const int32_t localVersion = DownloadHelper::GetVersion(fileName);
    // Cut to 32 bits in the same way as ReadInt32 cuts the size in the list, so that the two can
    // be compared.
    const auto localSize = static_cast<int32_t>(DownloadHelper::GetSize(fileName));
    platform::Log::Info("remoteVersion -> " + std::to_string(remoteVersion) + "(" +
                        std::to_string(remoteSize) + "Bytes), localVersion -> " +
                        std::to_string(localVersion) + "(" + std::to_string(localSize) + "Bytes)");
    if (remoteVersion != localVersion) return CRCResult::UnMatch;
    if (remoteSize != localSize) return CRCResult::UnMatch;
    return CRCResult::Match;
}

CRCResult AssetBundleManager::CheckCRC(const std::string& fileName) const {
    const auto it = remoteListInfos.find(fileName);
    if (it == remoteListInfos.end() || !platform::PlainFileName::IsPlain(fileName))
        return CRCResult::Error;
    if (!CheckExists(fileName)) return CRCResult::NotFileExist;
    // Unlike CheckVersion, this computes a checksum over the file itself and ignores the recorded
    // version.
    CRC32 crc;
    const uint32_t local = crc.Calc(GetDownloadPath(fileName));
    platform::Log::Info("remoteCRC -> " + std::to_string(it->second.crc) + ", localCRC -> " +
                        std::to_string(local));
    return local == it->second.crc ? CRCResult::Match : CRCResult::UnMatch;
}

bool AssetBundleManager::CheckExistsAssetBundles(const Groups& productIDs) const {
    for (const std::string& name : GetAssetBundleNames(productIDs)) {
        if (!CheckExists(name)) return false;
    }
    return true;
}

// New results are entered through here so that each one also appears in the trace.
void AssetBundleManager::SetResult(const std::string& name, CRCResult result) {
    assetBundleCRCResults[name] = result;
    Trace("check " + name + " " + CRCResultName(result));
}

// Fills in the results that CheckedAssetBundleCRC and GetDownloadSize rely on. Whatever the name
// says, it compares version and size through CheckVersion. Names already at Match are passed over,
// and others are checked anew on each call. The callback runs even when there was nothing to
// check.
platform::Routine AssetBundleManager::UpdateAssetBundleCRCStatus(Groups productIDs,
                                                                 std::function<void()> callback) {
    co_await platform::Seconds{2.0};
    for (const std::string& name : GetAssetBundleNames(productIDs)) {
        const auto it = assetBundleCRCResults.find(name);
        if (it != assetBundleCRCResults.end() && it->second == CRCResult::Match) continue;
        SetResult(name, CheckVersion(name));
    }
    if (callback) callback();
}

// Asks only whether each name has a result, not whether it is a good one: Error and UnMatch count
// as checked too.
bool AssetBundleManager::CheckedAssetBundleCRC(const Groups& productIDs) const {
    for (const std::string& name : GetAssetBundleNames(productIDs)) {
        if (!assetBundleCRCResults.contains(name)) return false;
    }
    return true;
}

// Finds the names that can be had from neither side: not in the server's list and not on the disk.
// A name without a result is not reported, so UpdateAssetBundleCRCStatus has to run first.
std::vector<std::string> AssetBundleManager::MissingUnlisted(const Groups& productIDs) const {
    std::vector<std::string> missing;
    for (const std::string& name : GetAssetBundleNames(productIDs)) {
        const auto it = assetBundleCRCResults.find(name);
        if (it != assetBundleCRCResults.end() && it->second == CRCResult::Error &&
            !CheckExists(name)) {
            missing.push_back(name);
        }
    }
    return missing;
}

// Gives -1 while a list is absent, as opposed to 0 for nothing to fetch. A name not checked yet
// counts as needed: with x at Match (100 bytes), y at UnMatch (200) and z unchecked (300), the sum
// is 500.
int64_t AssetBundleManager::GetDownloadSize(const Groups& productIDs) const {
    if (!CheckList()) return -1;
    int64_t size = 0;
    for (const std::string& name : GetAssetBundleNames(productIDs)) {
        const auto result = assetBundleCRCResults.find(name);
        const bool needed = result == assetBundleCRCResults.end() ||
                            result->second == CRCResult::UnMatch ||
                            result->second == CRCResult::NotFileExist;
        const auto remote = remoteListInfos.find(name);
        if (needed && remote != remoteListInfos.end()) size += remote->second.size;
    }
    return size;
}

std::string AssetBundleManager::ConvDownloadSizeFormat(int64_t byteSize) {
    // Zero is answered here because no divisor below is as small as it. A negative size, such as
    // the -1 of GetDownloadSize, finds no unit either and gives an empty text.
    if (byteSize == 0) return "0 B";
    static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB"};
    static constexpr int64_t kDivisors[] = {1, 1024, 1024 * 1024, 1024 * 1024 * 1024};
    int unit = -1;
    // The divisors rise, so the last one that fits wins: 1536 reaches KB and prints "1.5 KB",
    // while 1023 stays at "1023.0 B". Only GB gets two decimals.
    for (int i = 0; i < 4; ++i) {
        if (kDivisors[i] <= byteSize) unit = i;
    }
    if (unit < 0) return {};
    const double value = static_cast<double>(byteSize) / static_cast<double>(kDivisors[unit]);
    char text[64];
    std::snprintf(text, sizeof text, unit == 3 ? "%.2f %s" : "%.1f %s", value, kUnits[unit]);
    return text;
}

// --- folder ---

void AssetBundleManager::RemoveAssetBundle(const std::string& assetBundleName) {
    const std::string path = GetDownloadPath(assetBundleName);
    if (path.empty()) return;
    if (const platform::IoResult r = platform::File::Delete(path); !r)
        platform::Log::Error(r.error);
}

void AssetBundleManager::RemoveAssetBundles() {
    std::error_code ec;
    // With ec given, a folder that cannot be opened, for instance because it was never made,
    // yields an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(GetDownloadDir(), ec)) {
        const std::string name = entry.path().filename().string();
        // Hidden files and subfolders stay. A leftover partial download is a regular file and goes
        // with the archives.
        if (name.empty() || name[0] == '.' || !entry.is_regular_file(ec)) continue;
        RemoveAssetBundle(name);
    }
}

// --- the download run ---

bool AssetBundleManager::StartDownloadAssetBundleGroup(const Groups& productIDs) {
    // True here means that the list is being fetched, not that archives are. The caller has to
    // start the group again once the list has arrived. False from this method means that there is
    // nothing to download.
    if (!CheckListAndDownload(productIDs)) return true;
    // Kept for the whole run, because the result report names the groups again, after a failure
    // too.
    execProductIDs = productIDs;
    // Every group's names one after another, repeats included: Entry drops them.
    std::vector<std::string> names;
    for (const std::string& group : productIDs) {
        const auto it = assetBundleListInfos.find(group);
        if (it == assetBundleListInfos.end()) continue;
        names.insert(names.end(), it->second.assetBundleNames.begin(),
                     it->second.assetBundleNames.end());
    }
    return StartDownloadAssetBundle(names);
}

bool AssetBundleManager::StartDownloadAssetBundle(
    const std::vector<std::string>& assetBundleNames) {
    execDownloadInfo.Clear();
    for (const std::string& name : assetBundleNames) {
        const auto result = assetBundleCRCResults.find(name);
        const bool needed = result == assetBundleCRCResults.end() ||
                            result->second == CRCResult::UnMatch ||
                            result->second == CRCResult::NotFileExist;
        const auto remote = remoteListInfos.find(name);
        // A name the server does not list cannot be fetched.
        if (needed && remote != remoteListInfos.end())
            execDownloadInfo.Entry(name, remote->second.size);
    }
    // With nothing to fetch, the listener hears nothing and the return value alone tells the
    // caller.
    if (execDownloadInfo.downloadCount == 0) return false;
    CheckStartAssetBundle();
    return true;
}

void AssetBundleManager::CheckStartAssetBundle() {
    ExecDownloadInfo& d = execDownloadInfo;
    if (d.downloadCount > 0) {
        downloading = true;
        // The trace counts tenths anew for each run; a value left from the last one would suppress
        // its lines.
        lastTenth = 0;
        Trace("start " + std::to_string(d.downloadCount) + " " + std::to_string(d.downloadSize));
        if (IDownloadAssetBundleListener* l = listener.Get())
            l->OnDownloadAssetBundleStart(d.downloadedSize, d.downloadSize, d.downloadedCount,
                                          d.downloadCount);
        DownloadAssetBundle(d.GetNowFileName());
        return;
    }
    if (IDownloadAssetBundleListener* l = listener.Get())
        l->OnDownloadAssetBundleResult(true, d.downloadedSize, d.downloadSize, d.downloadedCount,
                                       d.downloadCount, execProductIDs);
}

void AssetBundleManager::DownloadAssetBundle(const std::string& assetBundleName) {
    StartRoutine(DownloadAssetBundleRoutine(assetBundleName));
}

bool AssetBundleManager::DownloadAssetBundleHandler::ReceiveData(const uint8_t* data,
                                                                 int64_t dataLength) {
    if (!data || dataLength < 1) return false;
    // Tested before writing, so the partial file never grows past the listed size: with 1000
    // expected and 900 received, a chunk of 200 is refused whole. The reason stays in refusal for
    // DownloadAssetBundleRoutine, which prefers it to the request's own error.
    if (received + dataLength > expectedSize) {
        refusal = "more bytes than the list's " + std::to_string(expectedSize);
        return false;
    }
    if (const platform::IoResult r = fileStream->Write(data, static_cast<size_t>(dataLength)); !r) {
        refusal = r.error;
        return false;
    }
    received += dataLength;
    if (parent) parent->OnAssetBundleReceiveData(dataLength);
    return true;
}

void AssetBundleManager::OnAssetBundleReceiveData(int64_t dataLength) {
    ExecDownloadInfo& d = execDownloadInfo;
    // Counts across all archives of the run, not just the current one.
    d.downloadedSize += dataLength;
    if (StoryTrace::Enabled() && d.downloadSize > 0) {
        // 350 of 1000 bytes give 3. A chunk that crosses several tenths writes one line, for the
        // highest. The test for a size above 0 guards the division.
        const auto tenth = static_cast<int>(static_cast<double>(d.downloadedSize) /
                                            static_cast<double>(d.downloadSize) * 10.0);
        if (tenth > lastTenth) {
            lastTenth = tenth;
            Trace("progress " + std::to_string(tenth) + "/10");
        }
    }
    if (IDownloadAssetBundleListener* l = listener.Get())
        l->OnDownloadAssetBundleProcess(d.downloadedSize, d.downloadSize, d.downloadedCount,
                                        d.downloadCount);
}

platform::Routine AssetBundleManager::DownloadAssetBundleRoutine(std::string assetBundleName) {
    const std::string assetBundlePath = GetDownloadPath(assetBundleName);
    const auto remote = remoteListInfos.find(assetBundleName);
    if (assetBundlePath.empty() || remote == remoteListInfos.end()) {
        Failure(assetBundleName, "not a name the list can fetch");
        co_return;
    }
    // Copied because a new list may replace remoteListInfos during the wait below, which would
    // leave the iterator dangling.
    const DownloadListInfo info = remote->second;
    if (const platform::IoResult r = platform::File::MakeFolder(GetDownloadDir()); !r) {
        Failure(assetBundleName, r.error);
        co_return;
    }
    // Into "<name>.part": the file of the name is replaced only by a verified archive.
    platform::FileWriteStream fileStream;
    if (const platform::IoResult r = fileStream.Open(assetBundlePath, assetBundlePath + PartSuffix);
        !r) {
        Failure(assetBundleName, r.error);
        co_return;
    }
    // The chunk callback holds this local by reference. It stays valid because the routine's frame
    // lives on while the request is awaited.
    DownloadAssetBundleHandler handler(this, &fileStream, info.size);
    const std::string url =
        BASE_DIR_URL() + "/" + platform::HttpRequest::EscapePathSegment(assetBundleName);
    std::shared_ptr<platform::HttpRequest> request = platform::HttpRequest::Get(
        url,
        [&handler](std::span<const uint8_t> chunk) {
            return handler.ReceiveData(chunk.data(), static_cast<int64_t>(chunk.size()));
        },
        httpOptions);
    co_await request->Wait();
    if (request->IsNetworkError() || request->IsHttpError()) {
        const std::string why = handler.refusal.empty() ? request->Error() : handler.refusal;
        platform::Log::Error("error! -> " + why);
        // Refused bytes mark the archive as UnMatch, so the next run fetches it again. A plain
        // connection error says nothing about the file and leaves its result alone.
        if (!handler.refusal.empty()) SetResult(assetBundleName, CRCResult::UnMatch);
        Failure(assetBundleName, why, &fileStream);
        co_return;
    }
    platform::Log::Info("Connect OK! -> " + std::to_string(request->ResponseCode()));
    // Finished before the checks, since the checksum reads the partial file back by its path and
    // not through this stream.
    if (const platform::IoResult r = fileStream.Finish(); !r) {
        Failure(assetBundleName, r.error, &fileStream);
        co_return;
    }
    // ReceiveData already refuses bytes beyond the listed size, so this catches a transfer that
    // ended short.
    if (handler.received != info.size) {
        SetResult(assetBundleName, CRCResult::UnMatch);
        Failure(
            assetBundleName,
            std::to_string(handler.received) + " bytes, the list says " + std::to_string(info.size),
            &fileStream);
        co_return;
    }
    CRC32 crc;
    const uint32_t downloaded = crc.Calc(fileStream.TempPath());
    platform::Log::Info("Remote CRC -> " + std::to_string(info.crc) + ", Downloaded CRC -> " +
                        std::to_string(downloaded));
    if (downloaded != info.crc) {
        SetResult(assetBundleName, CRCResult::UnMatch);
        Failure(
            assetBundleName,
            "CRC-32 " + std::to_string(downloaded) + ", the list says " + std::to_string(info.crc),
            &fileStream);
        co_return;
    }
    // An open archive is let go before its file is replaced and opened again after.
    const bool wasOpen = AssetLoader::UnloadAssetBundle(assetBundleName);
    if (const platform::IoResult r = fileStream.Commit(); !r) {
        Failure(assetBundleName, r.error, &fileStream);
        co_return;
    }
    // The version is recorded only once the new file is in place. Recorded earlier, it would make
    // CheckVersion compare the new version against the old file if the commit failed.
    DownloadHelper::SetDownload(assetBundleName, info.version);
    if (GlobalData::instance) GlobalData::WriteSaveData();
    SetResult(assetBundleName, CRCResult::Match);
    Trace("verified " + assetBundleName);
    // Started without being awaited, so the next download does not wait for the archives to be
    // opened again.
    if (wasOpen) StartRoutine(AssetLoader::LoadAssetBundles(this, true));
    if (IDownloadAssetBundleListener* l = listener.Get())
        l->OnDownloadAssetBundleSuccess(assetBundleName);
    ExecDownloadInfo& d = execDownloadInfo;
    // While ProcEnd reports more to do, the next archive gets a routine of its own and this one
    // ends, which keeps the downloads one after another. The final result is sent only by the last
    // routine.
    if (d.ProcEnd()) {
        DownloadAssetBundle(d.GetNowFileName());
        co_return;
    }
    downloading = false;
    Trace("result ok " + std::to_string(d.downloadedCount));
    if (IDownloadAssetBundleListener* l = listener.Get())
        l->OnDownloadAssetBundleResult(true, d.downloadedSize, d.downloadSize, d.downloadedCount,
                                       d.downloadCount, execProductIDs);
}

// Ends the whole run, not just this archive: the names still waiting are dropped. Archives
// finished earlier keep their files and their Match, so a new start fetches only the rest. The
// stream is null when the failure came before a partial file was opened.
void AssetBundleManager::Failure(const std::string& assetBundleName, const std::string& why,
                                 platform::FileWriteStream* stream) {
    // The partial file goes first (a retry may begin within the report below); an archive of
    // the name that was there stays as it was.
    if (stream) stream->Discard();
    Trace("refused " + assetBundleName + " " + why);
    execDownloadInfo.Clear();
    // The state is reset before the listener is told, because it may start a new run from within
    // the report.
    downloading = false;
    Trace("result failed");
    ExecDownloadInfo& d = execDownloadInfo;
    if (IDownloadAssetBundleListener* l = listener.Get())
        l->OnDownloadAssetBundleResult(false, d.downloadedSize, d.downloadSize, d.downloadedCount,
                                       d.downloadCount, execProductIDs);
}
