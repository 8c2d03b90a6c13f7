/*
 * Drives the start menu's check for downloadable archives, from the player's decision to the
 * start, and then tests the loading dialog's gauge, texts and animations on their own. The menu
 * tests put archives and a generated list in a temporary server folder, serve it with
 * ContentServer, and step a World frame by frame. A test calls Decide, waits for dialogs by tag,
 * presses their buttons and then checks the trace, the files and the server's request counts.
 * Content folders, server address and trace sink are static settings, so SetUp sets them before
 * use and TearDown takes them back.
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
#include "content/DownloadHelper.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "menus/GameMenuController.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/dialogs/SmpLoadingDialog.h"
#include "menus/dialogs/SmpLoadingDialogController.h"
#include "menus/dialogs/SmpLoadingDialogManager.h"
#include "menus/dialogs/SmpLoadingGaugeChange.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ContentServer.h"
#include "support/LogCapture.h"
#include "support/MenuInput.h"
#include "support/TempFolder.h"

using platform::File;
using platform::SceneObject;
using testsupport::ContentServer;
using testsupport::TempFolder;
using Select = SmpDialogController::Select;

namespace {

// A start menu that remembers what it was told and repeats its decision as a menu does.
class TestMenu final : public GameMenuController {
public:
    // Stays true from the decision until the start or a cancel, so a repeated OnGameMenuDecide has
    // no effect once the decision is settled.
    bool pending = false;
    bool started = false;
    int cancels = 0;
    std::vector<std::string> own;  // the subclass's own dialog reports

    void Decide() {
        pending = true;
        OnGameMenuDecide();
    }
    // A false from StartCheckAssets leaves the decision pending. Decide makes only the first call,
    // so a start that follows dialogs depends on this method being called again once the check is
    // through.
    void OnGameMenuDecide() override {
        if (pending && StartCheckAssets(true)) {
            pending = false;
            started = true;
        }
    }
    // Dropping the pending decision keeps a later OnGameMenuDecide from starting the game after
    // the player has cancelled.
    void OnGMDownloadCancel() override {
        pending = false;
        ++cancels;
    }
    void OnGMOpenSelectDialog(int32_t tag, SmpDialogController*) override {
        own.push_back("open " + std::to_string(tag));
    }
    void OnGMCloseSelectDialog(int32_t tag, SmpDialogController*) override {
        own.push_back("close " + std::to_string(tag));
    }
    using GameMenuController::ShowDialog;
};

// Fills n bytes from a generator fixed by the seed, so every run gets the same archives while
// seeds 1 and 2 give different ones. The unsigned arithmetic wraps by definition, and the top byte
// is taken because the low bits of such a generator repeat in short cycles.
std::string Bytes(size_t n, unsigned seed) {
    std::string s(n, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// Members are destroyed in reverse order, so the world goes first, then the global data, and the
// temporary folders last. The raw pointers refer to components of the scene and are never deleted
// here.
class StartMenuCheck : public ::testing::Test {
protected:
    TempFolder content;
    TempFolder saves;
    TempFolder serverRoot;
    std::unique_ptr<GlobalData> glb;
    platform::World world;
    AssetBundleManager* manager = nullptr;
    TestMenu* menu = nullptr;
    SmpLoadingDialogManager* loading = nullptr;
    // The expected contents by file name: the source for the server folder and for PutOnDevice,
    // and what downloaded files are compared with.
    std::map<std::string, std::string> archives;
    std::vector<std::string> trace;

    // The storage paths are set before GlobalData is initialised, and the archive list is on disk
    // before the manager that uses it is created. Keep that order when adding objects.
    void SetUp() override {
        platform::StorageFolders::SetContentPath(content.Path());
        platform::StorageFolders::SetSaveRoot(saves.Path());
        glb = std::make_unique<GlobalData>();
        glb->Init();
        ASSERT_TRUE(File::WriteAllText(
            content / AssetBundleManager::ListFileName,
            R"({"download": {"android": {"velmora_pack": ["a.zip", "b.zip"]}}})"));
        // The sizes matter to the tests: 120000 + 80000 gives the 200000 of the size prompt, and
        // a.zip alone is 60% of it.
        archives = {{"a.zip", Bytes(120000, 1)}, {"b.zip", Bytes(80000, 2)}};
        WriteServer(archives);
        testsupport::MenuInput::Attach(world);
        manager = SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        SceneObject* canvas = testsupport::MenuInput::MakeCanvas();
        SceneObject* holder = SceneObject::Create("SmpLoadingDialog");
        holder->SetParent(canvas);
        loading = holder->AddComponent<SmpLoadingDialogManager>();
        loading->dialogManagerTemplate = platform::Template::Load("SmpLoadingDialog");
        holder->AddComponent<SmpLoadingDialog>()->manager = loading;
        SceneObject* menuObject = SceneObject::Create("Menu");
        menuObject->SetParent(canvas);
        menu = menuObject->AddComponent<TestMenu>();
        // One frame has to be enough for the manager to become ready and to have this menu as its
        // listener, as the next two checks demand.
        world.Step();
        ASSERT_TRUE(AssetBundleManager::IsReady());
        EXPECT_EQ(manager->Listener(), menu);
        // Set after the setup frame, so the trace holds only what the test itself causes. The sink
        // captures this fixture and must be removed before the fixture is destroyed.
        StoryTrace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
        AssetBundleManager::httpOptions = {};
    }
    void TearDown() override {
        StoryTrace::SetSink({});
        AssetBundleManager::SetContentServer("");
        platform::StorageFolders::SetContentPath("");
        platform::StorageFolders::SetSaveRoot("");
    }

    // Replaces the list with one naming only the given files. Archives from an earlier call stay
    // in the folder, so an archive becomes missing by its absence from the list. A failed ASSERT
    // leaves only this method; the caller goes on.
    void WriteServer(const std::map<std::string, std::string>& files) {
        const std::string dir = serverRoot / "velmora/android";
        std::filesystem::create_directories(dir);
        std::string list = "{";
        for (const auto& [name, bytes] : files) {
            ASSERT_TRUE(File::WriteAllText(dir + "/" + name, bytes));
            // Eight hex digits and the terminator take 9 of the 16 characters; the padding keeps
            // leading zeros of a small checksum.
            char crc[16];
            std::snprintf(crc, sizeof crc, "%08lx",
                          crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                static_cast<uInt>(bytes.size())));
            // The list is just the opening brace, size 1, before the first entry, so every entry
            // but the first gets a comma in front.
            if (list.size() > 1) list += ",";
            list += "\"" + name + "\": {\"version\": 1, \"crc\": \"" + crc +
                    "\", \"size\": " + std::to_string(bytes.size()) + "}";
        }
        ASSERT_TRUE(File::WriteAllText(dir + "/download_file_list.json", list + "}"));
    }
    // The caller owns the server and keeps it in a local, so it lives through the whole test body
    // and is gone before TearDown resets the address.
    std::unique_ptr<ContentServer> Serve(const std::vector<std::string>& faults = {}) {
        auto server = std::make_unique<ContentServer>(serverRoot.Path(), faults);
        AssetBundleManager::SetContentServer(server->Url());
        return server;
    }
    // Writes the files only and records no version for them; a test that needs a recorded version
    // calls DownloadHelper::SetDownload itself.
    void PutOnDevice() {
        std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());
        for (const auto& [name, bytes] : archives)
            ASSERT_TRUE(File::WriteAllText(AssetBundleManager::GetDownloadPath(name), bytes));
    }

    // The dialog that waits for the player or a result (open and not closing).
    SmpDialogController* Waiting() const {
        // Goes from the last child to the first and passes over closing dialogs, because an old
        // dialog may still be closing while its successor is already open.
        for (int i = menu->Owner()->ChildCount() - 1; i >= 0; --i) {
            auto* d = menu->Owner()->GetChild(i)->GetComponent<SmpDialogController>();
            if (d && !d->IsClosing()) return d;
        }
        return nullptr;
    }
    // Steps until a dialog with this tag waits, or the start went ahead; its summary.
    std::string WaitFor(const std::string& tag) {
        // The limit is wall-clock time, not a number of frames, because the transfers run in real
        // time while frames are stepped as fast as the loop goes. The short sleep leaves the
        // processor to the server in between.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < until) {
            if (SmpDialogController* d = Waiting(); d && d->NameTag() == tag && d->IsOpening())
                return d->summaryText ? d->summaryText->GetText() : std::string();
            // An early start means the awaited dialog will not come, so the wait fails at once
            // instead of after a minute. The failure does not end the test, and the caller gets an
            // empty summary.
            if (menu->started) break;
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ADD_FAILURE() << "no dialog " << tag << " came";
        return {};
    }
    // Calls the button's handler directly, without key input. If no dialog waits, the ASSERT ends
    // only this method and the test continues.
    void Press(Select choice) {
        SmpDialogController* d = Waiting();
        ASSERT_NE(d, nullptr);
        if (choice == Select::YesOrOK) {
            d->OnYesButton();
        } else {
            d->OnNoButton();
        }
    }
    void StepUntilStarted() {
        for (int i = 0; i < 400 && !menu->started; ++i)
            world.Step();
        EXPECT_TRUE(menu->started);
    }
    // Matches part of a line, and the trace is not cleared during a test, so a hit may come from
    // any earlier step.
    bool Traced(const std::string& text) const {
        for (const std::string& line : trace)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(StartMenuCheck, AChapterOneStartNeverOpensADialog) {
    EXPECT_TRUE(menu->StartCheckAssets(false));
    EXPECT_EQ(menu->Owner()->ChildCount(), 0);
}

// The tags follow the course of the check: 1 while the list is fetched, 3 while the files are
// checked, 4 for the size prompt, 6 when all is done. Tags 2 and 5 in the tests below are the
// failures of communication and of the download.
TEST_F(StartMenuCheck, AFirstChapterTwoStartFetchesChecksAsksDownloadsAndGoesOn) {
    auto server = Serve();
    menu->Decide();
    EXPECT_EQ(WaitFor("1"), "通信中…");
    EXPECT_EQ(WaitFor("3"), "データ確認中…");
    const int64_t total = 200000;
    EXPECT_EQ(WaitFor("4"), "必要なデータのダウンロードを行います: 約" +
                                AssetBundleManager::ConvDownloadSizeFormat(total) +
                                "\n(Wi-Fi環境下でのダウンロードを推奨します)");
    EXPECT_EQ(Waiting()->Option(), "velmora_pack");
    Press(Select::YesOrOK);
    EXPECT_EQ(WaitFor("6"), "ダウンロードが完了しました");
    EXPECT_FALSE(loading->ExitObj());  // the loading dialog is gone
    // The finished download alone does not start the game; the player has to close the done dialog
    // first.
    EXPECT_FALSE(menu->started);
    Press(Select::YesOrOK);
    StepUntilStarted();
    for (const auto& [name, bytes] : archives) {
        std::string got;
        ASSERT_TRUE(File::ReadAllText(AssetBundleManager::GetDownloadPath(name), got));
        EXPECT_TRUE(got == bytes) << name;
    }
    EXPECT_TRUE(Traced("download list fetched 2"));
    EXPECT_TRUE(Traced("download check a.zip NotFileExist"));
    EXPECT_TRUE(Traced("download start 2 200000"));
    EXPECT_TRUE(Traced("download progress 10/10"));
    EXPECT_TRUE(Traced("download verified b.zip"));

    // Everything current now: the next start goes ahead at once.
    menu->started = false;
    menu->Decide();
    // No frame is stepped after Decide, so the check has to answer within the call itself.
    EXPECT_TRUE(menu->started);
    EXPECT_EQ(Waiting(), nullptr);
}

// The archives have no recorded version here, so their presence on the device has to be enough for
// an offline start.
TEST_F(StartMenuCheck, WithoutTheServerTheFilesOnTheDeviceLetThePlayerGoOnOffline) {
    PutOnDevice();
    AssetBundleManager::SetContentServer("");
    menu->Decide();
    WaitFor("1");
    StepUntilStarted();
    EXPECT_TRUE(menu->skipOffline);
    EXPECT_TRUE(Traced("download offline"));
    EXPECT_EQ(menu->cancels, 0);
}

TEST_F(StartMenuCheck, WithoutTheServerOrTheFilesThePlayerMayRetryOrCancel) {
    AssetBundleManager::SetContentServer("");
    menu->Decide();
    WaitFor("1");
    EXPECT_EQ(WaitFor("2"), "通信に失敗しました");
    EXPECT_EQ(Waiting()->yesButtonText->GetText(), "リトライ");
    EXPECT_EQ(Waiting()->noButtonText->GetText(), "キャンセル");
    // Retry with the server up: the list comes and the check goes on.
    auto server = Serve();
    Press(Select::YesOrOK);
    WaitFor("1");
    WaitFor("3");
    WaitFor("4");
    Press(Select::No);  // the size prompt declined
    // Nothing is expected to appear, so there is no dialog to wait for; a fixed run of frames
    // gives the cancel time to be reported and a wrong start time to show.
    for (int i = 0; i < 40; ++i)
        world.Step();
    EXPECT_EQ(menu->cancels, 1);
    EXPECT_FALSE(menu->started);
    EXPECT_EQ(server->CountOf("/velmora/android/a.zip"), 0);
}

TEST_F(StartMenuCheck, AFailedDownloadOffersARetryOverTheStoppedLoadingDialog) {
    // The fault hits only the first request for b.zip; the second one, made by the retry,
    // completes.
    auto server = Serve({"/velmora/android/b.zip=drop:1000@1"});
    menu->Decide();
    WaitFor("4");
    Press(Select::YesOrOK);
    EXPECT_EQ(WaitFor("5"), "ダウンロードに失敗しました");
    // Unlike after a success or a cancel, the loading dialog stays up behind the retry prompt with
    // its animations stopped, and the retry uses it again.
    ASSERT_TRUE(loading->ExitObj());
    SmpLoadingDialogController* dialog = loading->go.Get();
    EXPECT_TRUE(loading->SetActive());
    EXPECT_FALSE(dialog->Animating());
    EXPECT_EQ(Waiting()->options, (std::vector<std::string>{"velmora_pack"}));
    // a.zip was verified before b.zip failed: the retry fetches b.zip alone.
    Press(Select::YesOrOK);
    // 120000 * 10 / 200000 is 6. The part of b.zip that arrived does not show, as stage 7 would
    // need 140000 bytes.
    ASSERT_EQ(dialog->smpLoadingGaugeChangeCS->stage, 6);  // 120000 of 200000 had arrived
    // The button's choice reaches the menu only after these frames, which is why the gauge still
    // shows the old stage right after the press.
    world.StepFrames(SmpDialogController::ReportFrames);
    // Reset to dim for the new run, before its first piece arrives.
    EXPECT_EQ(dialog->smpLoadingGaugeChangeCS->stage, 0);
    EXPECT_EQ(dialog->downLoadingText->GetText(), "ダウンロード中");
    EXPECT_EQ(loading->go.Get(), dialog);  // the same dialog, shown again
    EXPECT_TRUE(dialog->Animating());
    EXPECT_EQ(WaitFor("6"), "ダウンロードが完了しました");
    EXPECT_EQ(server->CountOf("/velmora/android/a.zip"), 1);
    EXPECT_EQ(server->CountOf("/velmora/android/b.zip"), 2);
    Press(Select::YesOrOK);
    StepUntilStarted();
}

TEST_F(StartMenuCheck, CancellingTheDownloadRetryClosesTheLoadingDialogAndCancels) {
    auto server = Serve({"/velmora/android/a.zip=status:500"});
    menu->Decide();
    WaitFor("4");
    Press(Select::YesOrOK);
    WaitFor("5");
    Press(Select::No);
    // Long enough for the loading dialog to go and for a wrongly opened done dialog to be noticed.
    for (int i = 0; i < 40; ++i)
        world.Step();
    EXPECT_FALSE(loading->ExitObj());
    EXPECT_EQ(menu->cancels, 1);
    EXPECT_EQ(Waiting(), nullptr);  // no "done" dialog after a cancel
}

// The check ends in the communication failure instead of the size prompt, as an archive found
// neither in the list nor on the device can't be supplied.
TEST_F(StartMenuCheck, AnArchiveTheServerLacksAndTheDeviceLacksTooStopsTheStart) {
    WriteServer({{"a.zip", archives["a.zip"]}});  // b.zip is not on the server
    auto server = Serve();
    menu->Decide();
    WaitFor("3");
    EXPECT_EQ(WaitFor("2"), "通信に失敗しました");
    EXPECT_TRUE(Traced("download missing b.zip"));
    // The server is mended: the retry asks for the list again and b.zip is fetched.
    WriteServer(archives);
    Press(Select::YesOrOK);
    WaitFor("1");
    WaitFor("4");
    Press(Select::YesOrOK);
    WaitFor("6");
    Press(Select::YesOrOK);
    StepUntilStarted();
    EXPECT_EQ(server->CountOf("/velmora/android/download_file_list.json"), 2);
}

TEST_F(StartMenuCheck, AnArchiveTheServerLacksButTheDeviceHasGoesAhead) {
    PutOnDevice();
    // Version 1 is what WriteServer puts in the list, so a.zip counts as current and nothing is
    // left to download.
    DownloadHelper::SetDownload("a.zip", 1);
    WriteServer({{"a.zip", archives["a.zip"]}});
    auto server = Serve();
    menu->Decide();
    WaitFor("3");
    StepUntilStarted();
    EXPECT_EQ(manager->assetBundleCRCResults.at("b.zip"), CRCResult::Error);
}

// Own tag 2 becomes name tag 9, an offset of 7 that keeps it clear of the check's tags 1 to 6. The
// reports take the offset off again, and a No here must not count as a cancelled download.
TEST_F(StartMenuCheck, OwnDialogsAreTaggedPastTheOriginAndReportedWithTheirOwnTag) {
    SmpDialogController* d = menu->GMShowDialog(2, "T", "S", "はい", "いいえ");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->NameTag(), "9");
    for (int i = 0; i < 30; ++i)
        world.Step();
    EXPECT_EQ(menu->own, (std::vector<std::string>{"open 2"}));
    d->OnNoButton();
    for (int i = 0; i < 30; ++i)
        world.Step();
    EXPECT_EQ(menu->own, (std::vector<std::string>{"open 2", "close 2"}));
    EXPECT_EQ(menu->cancels, 0);
}

class LoadingDialog : public ::testing::Test {
protected:
    platform::World world;
    SmpLoadingDialogController* dialog = nullptr;

    void SetUp() override {
        dialog = platform::Template::Load("SmpLoadingDialog")
                     .Instantiate<SmpLoadingDialogController>(testsupport::MenuInput::MakeCanvas());
        ASSERT_NE(dialog, nullptr);
        world.Step();
    }
    std::vector<float> Alphas() const {
        std::vector<float> out;
        for (const auto& image : dialog->smpLoadingGaugeChangeCS->gaugeImage)
            out.push_back(image->GetColor().a);
        return out;
    }
    // Lit images have an alpha of exactly 1, set and never computed, so the exact comparison
    // holds; dim ones have 92/255.
    int Lit() const {
        int n = 0;
        for (float a : Alphas())
            n += a == 1.0f;
        return n;
    }
};

// The stage is the number of full tenths, rounded down: of 100 MB, one byte short of 10 MB lights
// nothing and 99 MB lights nine. Only a reset dims images, and it keeps the total, so the last
// update can still show 100.0 MB.
TEST_F(LoadingDialog, TheGaugeLightsATenthAtATimeAndAResetDimsItAll) {
    constexpr int64_t MB = 1024 * 1024;
    dialog->SetMaxDownLoadSize(100 * MB);
    ASSERT_EQ(dialog->smpLoadingGaugeChangeCS->gaugeImage.size(), 10u);
    const std::pair<int64_t, int> steps[] = {{0, 0},       {10 * MB - 1, 0}, {10 * MB, 1},
                                             {40 * MB, 4}, {99 * MB, 9},     {100 * MB, 10}};
    for (const auto& [now, lit] : steps) {
        dialog->DownloadStatusUpdate(now);
        EXPECT_EQ(Lit(), lit) << now;
        EXPECT_EQ(dialog->count, lit) << now;
    }
    EXPECT_EQ(dialog->downLoadingStatusText->GetText(), "100.0 MB / 100.0 MB");
    dialog->DownloadStatusUpdate(10 * MB);
    EXPECT_EQ(Lit(), 10);  // lit images stay lit
    dialog->DownloadStatusReset();
    for (float a : Alphas())
        EXPECT_FLOAT_EQ(a, 92.0f / 255.0f);
    EXPECT_EQ(dialog->downLoadingText->GetText(), "ダウンロード中");
    EXPECT_EQ(dialog->count, 0);
    dialog->DownloadStatusUpdate(40 * MB);
    EXPECT_EQ(Lit(), 4);
    EXPECT_EQ(dialog->downLoadingStatusText->GetText(), "40.0 MB / 100.0 MB");
}

TEST_F(LoadingDialog, TheIconTurnsAndTheDotsCountWhileShownAndStopAtTheEnd) {
    dialog->SetMaxDownLoadSize(1000);
    dialog->ShowDialog("1");
    EXPECT_TRUE(dialog->Owner()->ActiveSelf());
    std::vector<std::string> texts;
    for (int i = 0; i < 70; ++i) {
        world.Step();
        const std::string& t = dialog->downLoadingText->GetText();
        // Only changes from the previous frame's text are kept, so the return to no dots appears
        // as an entry of its own.
        if (texts.empty() || texts.back() != t) texts.push_back(t);
    }
    // 0.2 s a step: five steps in 70 frames, the fourth back to no dots.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"ダウンロード中", "ダウンロード中.", "ダウンロード中..",
                                        "ダウンロード中...", "ダウンロード中", "ダウンロード中."}));
    // 0.3 degrees a frame make 21 after 70 frames; the tolerance allows for one frame more or
    // less.
    EXPECT_NEAR(dialog->downLoadIcon->LocalEulerAngles().z, 0.3f * 70, 0.31f);
    dialog->DownloadStatusUpdate(1000);  // all there: the animations stop
    const float angle = dialog->downLoadIcon->LocalEulerAngles().z;
    world.StepFrames(30);
    EXPECT_EQ(dialog->downLoadIcon->LocalEulerAngles().z, angle);
}

TEST_F(LoadingDialog, AMissingTotalOrElementIsADevelopmentError) {
    testsupport::LogCapture log;
    // No total has been set yet, so the update has to log the error and leave the status text
    // empty.
    dialog->DownloadStatusUpdate(5);
    EXPECT_TRUE(log.Contains(
        "ダウンロードの最大値が不明です。maxDownLoadSizeStringに最大値をセットしてください。"));
    EXPECT_EQ(dialog->downLoadingStatusText->GetText(), "");
    dialog->SetMaxDownLoadSize(0);  // a total of nothing is complete, never a division by zero
    dialog->DownloadStatusUpdate(0);
    EXPECT_EQ(dialog->count, 10);

    log.Clear();
    // This template holds the controller and none of the elements it needs. It must still be
    // instantiated, with the log naming the object concerned.
    auto* bare =
        platform::Template::FromJson(
            R"({"name": "Bare", "components": [{"component": "SmpLoadingDialogController"}]})",
            "Bare")
            .Instantiate<SmpLoadingDialogController>(nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.Contains("インスペクター上でのアタッチが漏れています。Bare"));
}

}  // namespace
