/*
 * Runs the archive downloads of AssetBundleManager against a local server and checks four things:
 * what the listener hears, what lies on disk, what is recorded in GlobalData and what the server
 * was asked for. A typical test calls Serve, with faults if it needs them, then FetchList,
 * CheckAll and a start method, and steps the world in RunToReport until the Recorder has heard the
 * end. The list comes first because a start without it only requests the list. The tests at the
 * end cover the reopening of an archive in use, the size text, the CRC and the download records.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/CRC32.h"
#include "content/DownloadHelper.h"
#include "content/GlobalData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "support/ArchiveFixtures.h"
#include "support/ContentServer.h"
#include "support/LogCapture.h"
#include "support/RoutineRunner.h"
#include "support/TempFolder.h"

using platform::File;
using platform::SceneObject;
using testsupport::ContentServer;
using testsupport::TempFolder;

namespace {

// Writes down every report, one text each.
class Recorder final : public platform::Component, public IDownloadAssetBundleListener {
public:
    // Ended looks only at the last entry, so a test clears the list between two runs; an old
    // result left there would end the next RunToReport before its first step.
    std::vector<std::string> calls;
    int processCalls = 0;
    // The byte count of the last report, which runs on across the archives of one run; the start
    // of a run sets it back.
    int64_t lastProcessed = 0;

    // Joins the group names with a plus sign, so two groups read as other+velmora_pack and no
    // group as an empty text.
    static std::string G(const Groups& g) {
        std::string out;
        for (const auto& s : g)
            out += (out.empty() ? "" : "+") + s;
        return out;
    }
    void OnDownloadListStart(const Groups& g) override {
        calls.push_back("ListStart(" + G(g) + ")");
    }
    void OnDownloadListResult(bool ok, const Groups& g) override {
        calls.push_back(std::string("ListResult(") + (ok ? "true" : "false") + "," + G(g) + ")");
    }
    void OnDownloadAssetBundleStart(int64_t done, int64_t total, int32_t n,
                                    int32_t count) override {
        lastProcessed = done;
        calls.push_back("Start(" + std::to_string(done) + "," + std::to_string(total) + "," +
                        std::to_string(n) + "," + std::to_string(count) + ")");
    }
    void OnDownloadAssetBundleProcess(int64_t done, int64_t, int32_t, int32_t) override {
        // Runs of chunks become one "Process" entry: how many there are depends on the network.
        if (calls.empty() || calls.back() != "Process") calls.push_back("Process");
        // The count must grow with each report, also from the end of one archive to the first
        // bytes of the next, so a report without new bytes fails the test.
        EXPECT_GT(done, lastProcessed);
        lastProcessed = done;
        ++processCalls;
    }
    void OnDownloadAssetBundleSuccess(const std::string& name) override {
        calls.push_back("Success(" + name + ")");
    }
    void OnDownloadAssetBundleResult(bool ok, int64_t done, int64_t total, int32_t n, int32_t count,
                                     const Groups& g) override {
        calls.push_back(std::string("Result(") + (ok ? "true" : "false") + "," +
                        std::to_string(done) + "," + std::to_string(total) + "," +
                        std::to_string(n) + "," + std::to_string(count) + "," + G(g) + ")");
    }
    // Searching backwards from position 0 tests the beginning only, so ListResult( is not taken
    // for Result( and needs its own test. A start or a Process entry at the end means that the run
    // is still going.
    bool Ended() const {
        return !calls.empty() &&
               (calls.back().rfind("Result(", 0) == 0 || calls.back().rfind("ListResult(", 0) == 0);
    }
};

// Makes repeatable filler bytes: the same length and seed give the same string, and another seed
// gives another one. The top byte of the state is used because the low bits of such a generator
// repeat after a short period.
std::string Bytes(size_t n, unsigned seed) {
    std::string s(n, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// The CRC as zlib computes it, a reference that does not depend on the CRC32 class under test.
uint32_t ZlibCrc(const std::string& s) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// Writes eight lower-case digits with leading zeros, so 0x1a becomes 0000001a; with the closing
// zero that is nine characters of the sixteen.
std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// A content folder with a package list, a save root, and a server folder with three archives
// and their list; the manager and a recording listener in a world.
class Downloads : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the world and then the global data go before the
    // folders they work with.
    TempFolder content;
    TempFolder saves;
    TempFolder serverRoot;
    std::unique_ptr<GlobalData> glb;
    platform::World world;
    AssetBundleManager* manager = nullptr;
    Recorder* recorder = nullptr;
    std::map<std::string, std::string> archives;  // name -> bytes on the server
    const std::vector<std::string> group{"velmora_pack"};

    // The archives' folder on disk; ServerPath gives the same place as the server sees it, from
    // its root, which is the form that faults and request counts use.
    std::string ServerDir() const { return serverRoot / "velmora/android"; }
    static std::string ServerPath(const std::string& name) { return "/velmora/android/" + name; }
    std::string Local(const std::string& name) const {
        return AssetBundleManager::GetDownloadPath(name);
    }

    void SetUp() override {
        platform::StorageFolders::SetContentPath(content.Path());
        platform::StorageFolders::SetSaveRoot(saves.Path());
        // Made after the save root is set, since the progress file glb is looked for in that
        // folder.
        glb = std::make_unique<GlobalData>();
        glb->Init();
        // a.zip is listed twice in its own group and again in other, and other names its archives
        // in another order; the tests on counting once and on the order of names rest on this.
        ASSERT_TRUE(File::WriteAllText(content / AssetBundleManager::ListFileName, R"({
            "download": {"android": {"velmora_pack": ["a.zip", "b.zip", "c.zip", "a.zip"],
                                     "other": ["c.zip", "a.zip"]}}})"));
        // Three different sizes and seeds, so that a total shows which archives went into it:
        // 280000 for the three, 130000 without a.zip.
        archives = {
            {"a.zip", Bytes(150000, 1)}, {"b.zip", Bytes(90000, 2)}, {"c.zip", Bytes(40000, 3)}};
        std::filesystem::create_directories(ServerDir());
        // The list has to lie on the server before a test asks for it; version 1 is what the
        // records are expected to hold after a download.
        WriteServerList(1);
        manager = SceneObject::Create("manager")->AddComponent<AssetBundleManager>();
        recorder = SceneObject::Create("menu")->AddComponent<Recorder>();
        manager->SetListener(recorder);
        // One step is enough for the manager to read the package list, and the tests rely on it
        // being ready.
        world.Step();
        ASSERT_TRUE(AssetBundleManager::IsReady());
        AssetBundleManager::httpOptions = {};
        // Tight limits for a slow transfer, so that the stall fault can end well within the minute
        // that RunToReport allows.
        AssetBundleManager::httpOptions.lowSpeedSeconds = 1;
        AssetBundleManager::httpOptions.lowSpeedBytes = 100000;
    }
    // The server address, the options and the folders are static and would otherwise reach into
    // the next test.
    void TearDown() override {
        AssetBundleManager::SetContentServer("");
        AssetBundleManager::httpOptions = {};
        platform::StorageFolders::SetContentPath("");
        platform::StorageFolders::SetSaveRoot("");
    }

    // Writes the archives together with a list that fits them, so their CRC and size hold unless a
    // fault changes the answer. The CRC is a text of hex digits, while version and size are
    // numbers, which is the form the parser asks for.
    void WriteServerList(int version) {
        std::string list = "{";
        for (const auto& [name, bytes] : archives) {
            ASSERT_TRUE(File::WriteAllText(ServerDir() + "/" + name, bytes));
            // A length above 1 means that something follows the opening brace, so a comma is due
            // before the next entry.
            if (list.size() > 1) list += ",";
            list += "\"" + name + "\": {\"version\": " + std::to_string(version) + ", \"crc\": \"" +
                    Hex(ZlibCrc(bytes)) + "\", \"size\": " + std::to_string(bytes.size()) + "}";
        }
        ASSERT_TRUE(File::WriteAllText(ServerDir() + "/download_file_list.json", list + "}"));
    }

    // A fault is written as the server path, an equals sign and the kind of fault. The caller owns
    // the server and has to keep it for as long as the run needs it.
    std::unique_ptr<ContentServer> Serve(const std::vector<std::string>& faults = {}) {
        auto server = std::make_unique<ContentServer>(serverRoot.Path(), faults);
        AssetBundleManager::SetContentServer(server->Url());
        return server;
    }

    // Steps frames until the listener heard the end of a list request or of a run.
    void RunToReport() {
        // The limit is in real time and not in frames, because a transfer advances with the
        // network and not with the world. The short sleep keeps the loop from using up frames
        // while it waits.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!recorder->Ended() && std::chrono::steady_clock::now() < until) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A failed ASSERT leaves only this helper; the test that called it goes on to its own
        // checks.
        ASSERT_TRUE(recorder->Ended()) << "no report";
    }
    // Clears the calls at the end, because the ListResult left there would look like the end of
    // the next run.
    void FetchList() {
        manager->DownloadList(group);
        RunToReport();
        recorder->calls.clear();
    }
    // Runs the status update for the group to its callback. The update waits about 120 frames
    // before it checks, so 200 are enough for it, and a lost callback still ends the loop.
    void CheckAll() {
        bool called = false;
        world.StartRoutine(manager,
                           manager->UpdateAssetBundleCRCStatus(group, [&] { called = true; }));
        for (int i = 0; i < 200 && !called; ++i)
            world.Step();
        ASSERT_TRUE(called);
    }
    std::string Disk(const std::string& name) const {
        std::string text;
        File::ReadAllText(Local(name), text);
        return text;
    }
    // Names the files in the download folder that do not end in .zip, such as parts of a transfer
    // that were not cleared away. If the folder does not exist, the error code overload gives an
    // empty walk instead of an exception.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> parts;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::directory_iterator(AssetBundleManager::GetDownloadDir(), ec))
            if (e.path().extension() != ".zip") parts.push_back(e.path().filename().string());
        return parts;
    }
    // The name has to be one of the three archives: the index operator would add an empty one for
    // any other, which is also why the method is not const.
    int64_t Size(const std::string& name) { return static_cast<int64_t>(archives[name].size()); }
};

TEST_F(Downloads, ACleanRunFetchesTheListThenEveryArchiveAndRecordsEach) {
    auto server = Serve();
    ASSERT_TRUE(server->Running());
    // Without the server's list the run asks for it first and fetches nothing.
    EXPECT_EQ(manager->GetDownloadSize(group), -1);
    EXPECT_TRUE(manager->StartDownloadAssetBundleGroup("velmora_pack"));
    RunToReport();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"ListStart(velmora_pack)",
                                                         "ListResult(true,velmora_pack)"}));
    // The list names a.zip, b.zip and c.zip once each, and the hex text of the CRC has become a
    // number again.
    EXPECT_EQ(manager->remoteListInfos.size(), 3u);
    EXPECT_EQ(manager->remoteListInfos["b.zip"].crc, ZlibCrc(archives["b.zip"]));
    recorder->calls.clear();

    CheckAll();
    for (const char* name : {"a.zip", "b.zip", "c.zip"})
        EXPECT_EQ(manager->assetBundleCRCResults.at(name), CRCResult::NotFileExist) << name;
    // 150000 + 90000 + 40000 = 280000 bytes.
    const int64_t total = Size("a.zip") + Size("b.zip") + Size("c.zip");
    EXPECT_EQ(manager->GetDownloadSize(group), total);  // a.zip is listed twice, counted once

    EXPECT_TRUE(manager->StartDownloadAssetBundleGroup("velmora_pack"));
    RunToReport();
    const std::string t = std::to_string(total);
    // The whole order of reports is compared: the run starts at 0 of 280000 bytes and 0 of 3
    // archives, each archive reports its bytes and then its success, and the result comes last
    // with both counts full.
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"Start(0," + t + ",0,3)", "Process", "Success(a.zip)",
                                        "Process", "Success(b.zip)", "Process", "Success(c.zip)",
                                        "Result(true," + t + "," + t + ",3,3,velmora_pack)"}));
    EXPECT_EQ(recorder->lastProcessed, total);
    for (const auto& [name, bytes] : archives) {
        // Compared inside EXPECT_TRUE, so a mismatch does not print the archive's bytes into the
        // log.
        EXPECT_TRUE(Disk(name) == bytes) << name;
        EXPECT_EQ(manager->assetBundleCRCResults.at(name), CRCResult::Match) << name;
        // One request for each archive, although the group lists a.zip twice.
        EXPECT_EQ(server->CountOf(ServerPath(name)), 1) << name;
    }
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_EQ(glb->downloads, (std::vector<Download>{{"a.zip", 1}, {"b.zip", 1}, {"c.zip", 1}}));
    // Saved as it went: the progress file on disk holds the records.
    std::string saved;
    ASSERT_TRUE(File::ReadAllText(saves / "glb", saved));
    for (const char* name : {"a.zip", "b.zip", "c.zip"})
        EXPECT_NE(saved.find(name), std::string::npos) << name;

    // Everything current: nothing to fetch and nothing heard.
    recorder->calls.clear();
    // False means that no run was started, so the listener must not wait for a result.
    EXPECT_FALSE(manager->StartDownloadAssetBundleGroup("velmora_pack"));
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(manager->GetDownloadSize(group), 0);
}

TEST_F(Downloads, AnArchiveThatFailsItsCrcEndsTheRunWithZerosAndKeepsTheOnesBefore) {
    // The fault with @1 spoils one answer only: the retry at the end of this test gets good bytes
    // for b.zip from the same server.
    auto server = Serve({ServerPath("b.zip") + "=corrupt@1"});
    FetchList();
    CheckAll();
    const int64_t total = Size("a.zip") + Size("b.zip") + Size("c.zip");
    EXPECT_TRUE(manager->StartDownloadAssetBundleGroup(group));
    RunToReport();
    // b.zip has its bytes reported but no success, since the check comes after the transfer. The
    // result then carries zeros and not the counts reached so far.
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"Start(0," + std::to_string(total) + ",0,3)", "Process",
                                        "Success(a.zip)", "Process",
                                        "Result(false,0,0,0,0,velmora_pack)"}));
    EXPECT_TRUE(Disk("a.zip") == archives["a.zip"]);
    // There was no older b.zip, so after the failed check there must be no file of that name, and
    // no partial one either.
    EXPECT_FALSE(File::Exists(Local("b.zip")));
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_EQ(manager->assetBundleCRCResults.at("b.zip"), CRCResult::UnMatch);
    // The run stops at the first failure, so c.zip, which comes after it, is never asked for.
    EXPECT_EQ(server->CountOf(ServerPath("c.zip")), 0);
    EXPECT_EQ(glb->downloads, (std::vector<Download>{{"a.zip", 1}}));
    // Its record was saved when it was verified, not at the end of a run that then failed.
    std::string saved;
    ASSERT_TRUE(File::ReadAllText(saves / "glb", saved));
    EXPECT_NE(saved.find("a.zip"), std::string::npos);
    EXPECT_EQ(saved.find("b.zip"), std::string::npos);

    // A retry fetches only what is still missing.
    recorder->calls.clear();
    // Started without another CheckAll: the first run left a.zip as Match, b.zip as UnMatch and
    // c.zip as not there, which leaves two archives and 90000 + 40000 = 130000 bytes to fetch.
    EXPECT_TRUE(manager->StartDownloadAssetBundleGroup(group));
    RunToReport();
    const std::string rest = std::to_string(Size("b.zip") + Size("c.zip"));
    EXPECT_EQ(recorder->calls.front(), "Start(0," + rest + ",0,2)");
    EXPECT_EQ(recorder->calls.back(), "Result(true," + rest + "," + rest + ",2,2,velmora_pack)");
    EXPECT_EQ(server->CountOf(ServerPath("a.zip")), 1);
    EXPECT_TRUE(Disk("b.zip") == archives["b.zip"]);
}

TEST_F(Downloads, AFailedTransferLeavesTheOldArchiveAsItWas) {
    struct Case {
        const char* fault;
        bool changesResult;  // the bytes arrived but were wrong: UnMatch
    };
    // In the first four cases the archive does not arrive whole; in the last three an answer
    // arrives but does not fit the list. The two size faults lie on both sides of the 150000 bytes
    // that a.zip should have.
    const Case cases[] = {
        {"drop:50000", false}, {"stall:20000", false}, {"status:404", false}, {"status:500", false},
        {"size:1000", true},   {"size:200000", true},  {"corrupt", true},
    };
    const std::string old = "an older archive of another version";
    for (const Case& c : cases) {
        std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());
        // The old file comes with a record of version 0 while the server has version 1, so the
        // check finds UnMatch and the run fetches it.
        ASSERT_TRUE(File::WriteAllText(Local("a.zip"), old));
        DownloadHelper::SetDownload("a.zip", 0);
        // Results of the case before are dropped, so that CheckAll examines the archive anew.
        manager->assetBundleCRCResults.clear();
        auto server = Serve({ServerPath("a.zip") + "=" + c.fault});
        FetchList();
        CheckAll();
        ASSERT_EQ(manager->assetBundleCRCResults.at("a.zip"), CRCResult::UnMatch);
        // Both values mean that the archive is needed, so the run goes the same way; but a run
        // that sets UnMatch can now be told from one that leaves the result alone.
        manager->assetBundleCRCResults["a.zip"] = CRCResult::NotFileExist;  // to see a change
        EXPECT_TRUE(manager->StartDownloadAssetBundleGroup(group)) << c.fault;
        RunToReport();
        EXPECT_EQ(recorder->calls.back(), "Result(false,0,0,0,0,velmora_pack)") << c.fault;
        // The old bytes survive each fault, so new bytes must not reach the real file name before
        // they have passed the check.
        EXPECT_EQ(Disk("a.zip"), old) << c.fault;
        EXPECT_TRUE(Leftovers().empty()) << c.fault;
        EXPECT_EQ(manager->assetBundleCRCResults.at("a.zip"),
                  c.changesResult ? CRCResult::UnMatch : CRCResult::NotFileExist)
            << c.fault;
        // A failed run must also empty its queue, or the next case would start with archives left
        // over from this one.
        EXPECT_EQ(manager->execDownloadInfo.downloadCount, 0) << c.fault;
        EXPECT_EQ(glb->downloads, (std::vector<Download>{{"a.zip", 0}})) << c.fault;
        recorder->calls.clear();
    }
}

TEST_F(Downloads, AnOlderLongerFileEndsByteForByteTheDownloadedArchive) {
    auto server = Serve();
    std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());
    // The old file has 400000 bytes and the new one 40000: if the new bytes were written over the
    // old file without cutting it, 360000 old ones would stay behind them.
    ASSERT_TRUE(File::WriteAllText(Local("c.zip"), Bytes(400000, 9)));
    DownloadHelper::SetDownload("c.zip", 0);
    FetchList();
    CheckAll();
    EXPECT_EQ(manager->assetBundleCRCResults.at("c.zip"), CRCResult::UnMatch);
    EXPECT_TRUE(manager->StartDownloadAssetBundleGroup(group));
    RunToReport();
    EXPECT_TRUE(Disk("c.zip") == archives["c.zip"]);
    // The file is read back from the disk for its CRC, so the check does not rest on what was
    // computed during the transfer.
    EXPECT_EQ(CRC32().Calc(Local("c.zip")), manager->remoteListInfos["c.zip"].crc);
    EXPECT_EQ(manager->CheckCRC("c.zip"), CRCResult::Match);
    // The new record stands at the end. With a.zip and b.zip recorded in the same run that makes
    // three.
    EXPECT_EQ(glb->downloads.back(), (Download{"c.zip", 1}));
    EXPECT_EQ(glb->downloads.size(), 3u);  // the old record was replaced, not kept beside
}

TEST_F(Downloads, TwoGroupsThatShareArchivesFetchEachOnce) {
    auto server = Serve();
    FetchList();
    const std::vector<std::string> both{"other", "velmora_pack"};
    // Names are kept in the order of their first appearance: other gives c.zip and a.zip, and
    // velmora_pack adds only b.zip.
    EXPECT_EQ(manager->GetAssetBundleNames(both),
              (std::vector<std::string>{"c.zip", "a.zip", "b.zip"}));
    // Started without CheckAll: an archive with no result yet counts as needed, so the three are
    // fetched.
    EXPECT_TRUE(manager->StartDownloadAssetBundleGroup(both));
    RunToReport();
    const std::string t = std::to_string(Size("a.zip") + Size("b.zip") + Size("c.zip"));
    EXPECT_EQ(recorder->calls.front(), "Start(0," + t + ",0,3)");
    EXPECT_EQ(recorder->calls.back(), "Result(true," + t + "," + t + ",3,3,other+velmora_pack)");
    for (const auto& [name, bytes] : archives)
        EXPECT_EQ(server->CountOf(ServerPath(name)), 1) << name;
}

TEST_F(Downloads, AListThatCannotBeHadOrReadReportsFailureAndKeepsTheOldOne) {
    {
        auto server = Serve();
        FetchList();
    }
    // A copy taken before the failures, because the manager's own list is what they could damage.
    const auto before = manager->remoteListInfos;
    ASSERT_EQ(before.size(), 3u);
    struct Case {
        const char* what;
        std::string body;  // empty: the fault alone
        std::string fault;
    };
    // The first two cases fail by status, the rest by content. Most broken entries have a single
    // wrong field, and several of them name a.zip, so a list taken over in part would show in the
    // number of entries or in the CRC of a.zip.
    const Case cases[] = {
        {"404", "", "/velmora/android/download_file_list.json=status:404"},
        {"500", "", "/velmora/android/download_file_list.json=status:500"},
        {"not JSON", "<html>maintenance</html>", ""},
        {"an array", "[1, 2]", ""},
        {"crc a number", R"({"a.zip": {"version": 1, "crc": 12, "size": 5}})", ""},
        {"crc not hex", R"({"a.zip": {"version": 1, "crc": "xyz", "size": 5}})", ""},
        {"size a text", R"({"a.zip": {"version": 1, "crc": "0a", "size": "5"}})", ""},
        {"version a float", R"({"a.zip": {"version": 1.5, "crc": "0a", "size": 5}})", ""},
        {"no version", R"({"a.zip": {"crc": "0a", "size": 5}})", ""},
        {"entry not an object", R"({"a.zip": 5})", ""},
    };
    const std::string listPath = ServerDir() + "/download_file_list.json";
    std::string good;
    ASSERT_TRUE(File::ReadAllText(listPath, good));
    for (const Case& c : cases) {
        // A case that fails by its status alone gets the good list back, so that the body of the
        // case before it cannot be the cause of the failure.
        ASSERT_TRUE(File::WriteAllText(listPath, c.body.empty() ? good : c.body));
        auto server = Serve(c.fault.empty() ? std::vector<std::string>{} : std::vector{c.fault});
        manager->DownloadList(group);
        RunToReport();
        EXPECT_EQ(recorder->calls.back(), "ListResult(false,velmora_pack)") << c.what;
        EXPECT_EQ(manager->remoteListInfos.size(), before.size()) << c.what;
        EXPECT_EQ(manager->remoteListInfos["a.zip"].crc, before.at("a.zip").crc) << c.what;
        recorder->calls.clear();
    }
    // No server at all.
    AssetBundleManager::SetContentServer("");
    manager->DownloadList(group);
    RunToReport();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"ListStart(velmora_pack)",
                                                         "ListResult(false,velmora_pack)"}));
}

TEST_F(Downloads, NamesThatAreNotPlainFileNamesAreNeverFetchedOrWritten) {
    std::map<std::string, DownloadListInfo> list;
    std::string error;
    // Parsing succeeds although four names are refused: a bad name drops its own entry, while a
    // bad field, as in the test above, fails the whole list.
    ASSERT_TRUE(AssetBundleManager::ParseRemoteList(R"({
        "../escape.zip": {"version": 1, "crc": "01", "size": 1},
        "sub/dir.zip": {"version": 1, "crc": "01", "size": 1},
        "/etc/passwd": {"version": 1, "crc": "01", "size": 1},
        "..": {"version": 1, "crc": "01", "size": 1},
        "ok.zip": {"version": 4294967297, "crc": "FFFFFFFF", "size": 3}})",
                                                    list, error))
        << error;
    ASSERT_EQ(list.size(), 1u);
    // 4294967297 is 2 to the power of 32 plus 1, so the low 32 bits hold 1.
    EXPECT_EQ(list["ok.zip"].version, 1);  // cut to its low 32 bits
    EXPECT_EQ(list["ok.zip"].crc, 0xFFFFFFFFu);

    // From the package's group list: the name is refused before any request is made.
    manager->remoteListInfos = {{"../escape.zip", {1, 1, 1}}};
    manager->assetBundleListInfos["bad"] = {{"../escape.zip"}};
    EXPECT_EQ(manager->CheckVersion("../escape.zip"), CRCResult::Error);
    auto server = Serve();
    // The start is accepted and the refusal comes as a failed result. Archives given directly
    // belong to no group, so the result ends with an empty group text.
    EXPECT_TRUE(manager->StartDownloadAssetBundle({"../escape.zip"}));
    RunToReport();
    EXPECT_EQ(recorder->calls.back(), "Result(false,0,0,0,0,)");
    EXPECT_TRUE(server->Requests().empty());
    // The download folder lies inside the save root, so one step up from it would have put the
    // file here.
    EXPECT_FALSE(File::Exists(saves / "escape.zip"));
}

TEST_F(Downloads, TheCheckComparesVersionAndSizeAndLeavesMatchesAlone) {
    // The fields are version, CRC and size: version 3 and 4 bytes each. The CRC 0 plays no part,
    // since CheckVersion compares only the other two.
    manager->remoteListInfos = {{"a.zip", {3, 0, 4}}, {"b.zip", {3, 0, 4}}, {"c.zip", {3, 0, 4}}};
    std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
        int32_t version;    // -1: no record
        CRCResult result;
    };
    // a.zip agrees in both values, b.zip has an older version and c.zip one byte too many. d.zip
    // has a file and a record, but no entry in the server's list to compare them with.
    const Case cases[] = {
        {"a.zip", "1234", 3, CRCResult::Match},
        {"b.zip", "1234", 2, CRCResult::UnMatch},
        {"c.zip", "12345", 3, CRCResult::UnMatch},
        {"d.zip", "1234", 3, CRCResult::Error},  // not on the server
    };
    for (const Case& c : cases) {
        if (c.bytes) {
            ASSERT_TRUE(File::WriteAllText(Local(c.name), c.bytes));
        }
        if (c.version >= 0) DownloadHelper::SetDownload(c.name, c.version);
        EXPECT_EQ(manager->CheckVersion(c.name), c.result) << c.name;
    }
    ASSERT_TRUE(File::Delete(Local("c.zip")));
    // Without the file the record of version 3 counts for nothing.
    EXPECT_EQ(manager->CheckVersion("c.zip"), CRCResult::NotFileExist);
    ASSERT_TRUE(File::WriteAllText(Local("c.zip"), "1234"));
    glb->downloads.clear();
    DownloadHelper::SetDownload("a.zip", 3);
    // The size is right again, but a missing record reads as version -1 and does not equal 3.
    EXPECT_EQ(manager->CheckVersion("c.zip"), CRCResult::UnMatch);  // no record: version -1

    // The status update waits two seconds; the second one re-checks only what was not Match.
    DownloadHelper::SetDownload("c.zip", 3);
    int frames = 0;
    bool called = false;
    world.StartRoutine(manager, manager->UpdateAssetBundleCRCStatus(group, [&] { called = true; }));
    while (!called && frames < 300) {
        world.Step();
        ++frames;
    }
    // Two seconds are 120 frames at 60 a second; the two more leave room for the frames in which
    // the routine starts and calls back.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122);
    EXPECT_EQ(manager->assetBundleCRCResults.at("a.zip"), CRCResult::Match);
    EXPECT_EQ(manager->assetBundleCRCResults.at("b.zip"), CRCResult::UnMatch);
    // Checked means that each archive of the group has a result, not that each one matches: b.zip
    // is still UnMatch.
    EXPECT_TRUE(manager->CheckedAssetBundleCRC(group));
    // 12 bytes instead of 4, which would give UnMatch if a.zip were examined again; b.zip on the
    // other hand now has the right record and turns to Match.
    ASSERT_TRUE(File::WriteAllText(Local("a.zip"), "changed size"));
    DownloadHelper::SetDownload("b.zip", 3);
    CheckAll();
    EXPECT_EQ(manager->assetBundleCRCResults.at("a.zip"), CRCResult::Match);  // not examined again
    EXPECT_EQ(manager->assetBundleCRCResults.at("b.zip"), CRCResult::Match);
}

TEST_F(Downloads, TheDownloadSizeCountsWhatIsNeededOnceInSixtyFourBits) {
    EXPECT_EQ(manager->GetDownloadSize(group), -1);  // no server list yet
    manager->remoteListInfos = {
        {"a.zip", {1, 0, 0x7FFFFFFF}}, {"b.zip", {1, 0, 0x7FFFFFFF}}, {"c.zip", {1, 0, 7}}};
    // 2147483647 twice and 7 more make 4294967301, which no longer fits into 32 bits, signed or
    // unsigned. Without any results yet, the three archives count as needed.
    EXPECT_EQ(manager->GetDownloadSize(group), 2 * int64_t{0x7FFFFFFF} + 7);
    manager->assetBundleCRCResults = {{"a.zip", CRCResult::Match},
                                      {"b.zip", CRCResult::UnMatch},
                                      {"c.zip", CRCResult::NotFileExist}};
    // The matching a.zip drops out; UnMatch and NotFileExist both count, which leaves 2147483647 +
    // 7.
    EXPECT_EQ(manager->GetDownloadSize(group), int64_t{0x7FFFFFFF} + 7);
    // c.zip leaves the server's list and gets the result that goes with that, so only b.zip is
    // left in the sum.
    manager->remoteListInfos.erase("c.zip");
    manager->assetBundleCRCResults["c.zip"] = CRCResult::Error;
    EXPECT_EQ(manager->GetDownloadSize(group), int64_t{0x7FFFFFFF});  // Error is never counted

    // The queue sums in 64 bits too.
    ExecDownloadInfo run;
    run.Entry("a.zip", 0x7FFFFFFF);
    run.Entry("b.zip", 0x7FFFFFFF);
    // A name that is already queued is not added again: the size stays at two archives and the
    // count at 2.
    run.Entry("a.zip", 0x7FFFFFFF);
    EXPECT_EQ(run.downloadSize, 2 * int64_t{0x7FFFFFFF});
    EXPECT_EQ(run.downloadCount, 2);
    EXPECT_EQ(run.GetNowFileName(), "a.zip");
    // ProcEnd finishes the current archive and tells whether another one follows: true after
    // a.zip, false after b.zip. The count of finished archives rises both times.
    EXPECT_TRUE(run.ProcEnd());
    EXPECT_FALSE(run.ProcEnd());
    EXPECT_EQ(run.downloadedCount, 2);
    // On an empty queue there is nothing to take, and the current name is empty.
    EXPECT_FALSE(run.PopFileName());
    EXPECT_EQ(run.GetNowFileName(), "");
}

TEST_F(Downloads, AnArchiveTheServerLacksCountsAsMissingOnlyWhenTheDeviceLacksItToo) {
    // a.zip and b.zip are not on the server, and only b.zip gets a file, so a.zip alone is missing
    // for good. c.zip has no file either but is not named, because its result is not Error.
    manager->assetBundleCRCResults = {
        {"a.zip", CRCResult::Error}, {"b.zip", CRCResult::Error}, {"c.zip", CRCResult::Match}};
    std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());
    ASSERT_TRUE(File::WriteAllText(Local("b.zip"), "here"));
    EXPECT_EQ(manager->MissingUnlisted(group), (std::vector<std::string>{"a.zip"}));
    // This check looks only at the files, so it needs the three of them and fails while a.zip and
    // c.zip are absent.
    EXPECT_FALSE(manager->CheckExistsAssetBundles(group));
    ASSERT_TRUE(File::WriteAllText(Local("a.zip"), "here"));
    ASSERT_TRUE(File::WriteAllText(Local("c.zip"), "here"));
    EXPECT_TRUE(manager->MissingUnlisted(group).empty());
    EXPECT_TRUE(manager->CheckExistsAssetBundles(group));
}

// An archive the story has open is let go before its file is replaced, and the new one is
// opened after it passed its check.
TEST(DownloadReopen, AnOpenArchiveIsReplacedByTheVerifiedOneAndOpenedAgain) {
    TempFolder content, saves, serverRoot;
    platform::StorageFolders::SetContentPath(content.Path());
    platform::StorageFolders::SetSaveRoot(saves.Path());
    GlobalData glb;
    glb.Init();
    std::string kinds1, kinds2;
    // Builds the archive names of both chapters for the ten kinds, ch1_bgm and ch2_bgm among them;
    // ch2_bgm is also the one name in the download group, which ties the open archive to the
    // download.
    for (const char* k :
         {"bg", "bgm", "bgmov", "body", "emo", "cg", "cut", "movie", "se", "voice"}) {
        kinds1 += std::string(kinds1.empty() ? "" : ",") + "\"" + k + "\": \"ch1_" + k + "\"";
        kinds2 += std::string(kinds2.empty() ? "" : ",") + "\"" + k + "\": \"ch2_" + k + "\"";
    }
    ASSERT_TRUE(
        File::WriteAllText(content / AssetBundleManager::ListFileName,
                           "{\"download\": {\"android\": {\"velmora_pack\": [\"ch2_bgm\"]}},"
                           " \"chapter\": {\"android\": {\"bundles\": [{" +
                               kinds1 + "}, {" + kinds2 + "}]}}}"));
    const std::string downloads = AssetBundleManager::GetDownloadDir();
    std::filesystem::create_directories(downloads);
    // The two archives share the name ch2_bgm but hold different tunes, so a tune found by name
    // shows which file is open.
    testsupport::ArchiveFixtures::Pack(downloads, "ch2_bgm", {{"old_tune.wav", "wav:0.1"}});
    const std::string serverDir = serverRoot / "velmora/android";
    std::filesystem::create_directories(serverDir);
    testsupport::ArchiveFixtures::Pack(serverDir, "ch2_bgm", {{"new_tune.wav", "wav:0.1"}});
    std::string bytes;
    ASSERT_TRUE(File::ReadAllText(serverDir + "/ch2_bgm", bytes));
    ASSERT_TRUE(File::WriteAllText(serverDir + "/download_file_list.json",
                                   "{\"ch2_bgm\": {\"version\": 2, \"crc\": \"" +
                                       Hex(ZlibCrc(bytes)) +
                                       "\", \"size\": " + std::to_string(bytes.size()) + "}}"));

    platform::World world;
    auto* manager = SceneObject::Create("manager")->AddComponent<AssetBundleManager>();
    auto* recorder = SceneObject::Create("menu")->AddComponent<Recorder>();
    manager->SetListener(recorder);
    world.Step();
    ASSERT_TRUE(AssetBundleManager::IsReady());
    // Only ch2_bgm has a file; the routine must reach its end all the same, with the other
    // archives not opened.
    const auto opened = testsupport::RoutineRunner::RunToEnd(
        world, *manager, AssetLoader::LoadAssetBundles(manager, true), 5000);
    ASSERT_TRUE(opened.ended);
    // The old archive has to be open before the download starts, or the test would not show that
    // it is let go.
    ASSERT_NE(AssetLoader::bgmLoader.LoadAsset("old_tune"), nullptr);

    ContentServer server(serverRoot.Path());
    AssetBundleManager::SetContentServer(server.Url());
    EXPECT_TRUE(manager->StartDownloadAssetBundleGroup("velmora_pack"));  // the list first
    // The fixture's RunToReport is not at hand here, so the test steps the world itself, at most
    // 5000 times.
    for (int i = 0; i < 5000 && !recorder->Ended(); ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    recorder->calls.clear();
    EXPECT_TRUE(manager->StartDownloadAssetBundleGroup("velmora_pack"));
    // Waits for the report and also for the loader to be ready, so that the lookups below meet the
    // new archive and not the gap between closing and opening.
    for (int i = 0; i < 5000 && (!recorder->Ended() || !AssetLoader::bgmLoader.IsReady()); ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(recorder->Ended());
    EXPECT_EQ(recorder->calls.back().rfind("Result(true", 0), 0u) << recorder->calls.back();
    EXPECT_EQ(AssetLoader::bgmLoader.LoadAsset("old_tune"), nullptr);
    EXPECT_NE(AssetLoader::bgmLoader.LoadAsset("new_tune"), nullptr);
    // The loaders are static, so the archive opened from this test's folder is closed before the
    // folder goes.
    AssetLoader::Dispose();
    AssetBundleManager::SetContentServer("");
    platform::StorageFolders::SetContentPath("");
    platform::StorageFolders::SetSaveRoot("");
}

TEST(DownloadSizeFormat, UnitsAndDecimals) {
    // Each unit begins at exactly its own size: 1023 is still in bytes and 1024 is 1.0 KB.
    // Gigabytes have two decimals and the smaller units one, while 0 is written without any. A
    // negative size, the unknown one, gives no text.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 B"},
        {512, "512.0 B"},
        {1023, "1023.0 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048576, "1.0 MB"},
        {100 * 1048576, "100.0 MB"},
        {1073741824, "1.00 GB"},
        {3 * int64_t{1073741824} + 1, "3.00 GB"},
        {-1, ""},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(AssetBundleManager::ConvDownloadSizeFormat(size), text) << size;
}

TEST(Crc32, MatchesTheStandardOnFilesAndBuffers) {
    TempFolder dir;
    CRC32 crc;
    ASSERT_TRUE(File::WriteAllText(dir / "digits", "123456789"));
    ASSERT_TRUE(File::WriteAllText(dir / "empty", ""));
    // 0xCBF43926 is the published check value of CRC-32 for these nine digits, and 0x77073096
    // below is the second entry of its usual table.
    EXPECT_EQ(crc.Calc(dir / "digits"), 0xCBF43926u);
    EXPECT_EQ(crc.Calc(dir / "empty"), 0u);
    EXPECT_EQ(crc.CrcTable()[1], 0x77073096u);
    // Across the 1 MiB read blocks, and at lengths on both sides of the table's limit.
    const std::string big = Bytes((3u << 20) + 5, 7);
    ASSERT_TRUE(File::WriteAllText(dir / "big", big));
    EXPECT_EQ(crc.Calc(dir / "big"), ZlibCrc(big));
    for (size_t n = 0; n < 2 * CRC32::BlockThreshold + 3; ++n) {
        const std::string part = big.substr(3, n);
        EXPECT_EQ(crc.Calc(std::span(reinterpret_cast<const uint8_t*>(part.data()), n)),
                  ZlibCrc(part))
            << n;
    }
    // Fed in pieces, short and long mixed, it gives the same.
    crc.InitCRC();
    // The pieces are 7, 994, 0 and the remaining bytes, and 7 + 994 gives the offset 1001. The
    // piece of length 0 must leave the value as it is.
    crc.UpdateCRC(reinterpret_cast<const uint8_t*>(big.data()), 7);
    crc.UpdateCRC(reinterpret_cast<const uint8_t*>(big.data()) + 7, 994);
    crc.UpdateCRC(reinterpret_cast<const uint8_t*>(big.data()) + 1001, 0);
    crc.UpdateCRC(reinterpret_cast<const uint8_t*>(big.data()) + 1001,
                  static_cast<int64_t>(big.size()) - 1001);
    EXPECT_EQ(crc.GetCRC(), ZlibCrc(big));
    testsupport::LogCapture log;
    // A missing file gives 0, the same as an empty one, so only the logged error tells the two
    // apart.
    EXPECT_EQ(crc.Calc(dir / "missing"), 0u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(DownloadRecords, SetDownloadReplacesTheFirstRecordOfTheName) {
    TempFolder saves;
    platform::StorageFolders::SetSaveRoot(saves.Path());
    GlobalData glb;
    glb.Init();
    glb.downloads = {{"a.zip", 1}, {"b.zip", 2}, {"a.zip", 3}};
    // The first a.zip, version 1, is removed and the new record goes to the end, while the second
    // one with version 3 stays. It is now the first of its name, so GetVersion gives 3 and not 4.
    DownloadHelper::SetDownload("a.zip", 4);
    EXPECT_EQ(glb.downloads, (std::vector<Download>{{"b.zip", 2}, {"a.zip", 3}, {"a.zip", 4}}));
    EXPECT_EQ(DownloadHelper::GetVersion("a.zip"), 3);  // the first record
    // A name without a record gives -1 for version and size, which differs from a recorded version
    // 0.
    EXPECT_EQ(DownloadHelper::GetVersion("z.zip"), -1);
    EXPECT_EQ(DownloadHelper::GetSize("z.zip"), -1);
    EXPECT_FALSE(File::Exists(saves / "glb"));  // records are written by the caller
    platform::StorageFolders::SetSaveRoot("");
}

}  // namespace
