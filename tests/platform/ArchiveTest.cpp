/*
 * Packs real folders with ArchivePacker and reads them back through Archive: opening, the asset
 * index, loading at once or on the worker, unloading, and the failures of each. Most tests share
 * one archive that the fixture packs once. Requests finish on a background worker, so tests wait
 * for them with a bounded poll or, in one case, from a routine that the world steps. Tests that
 * need damaged or odd input build their own folder and leave the shared file alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Archive.h"
#include "platform/assets/ArchivePacker.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MediaInput.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoClip.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/audio/FfmpegLibrary.h"
// Last: FFmpeg calls from here on go through the table loaded at first use.
#include "platform/audio/FfmpegCalls.h"

using namespace platform;
using testsupport::LogCapture;
using testsupport::MediaFixtures;
using testsupport::TempFolder;

namespace {

// Has no behaviour of its own. It is there because a routine is started on a component.
class Host : public Component {};

// Polls a request the way the main thread does, without a world.
template <class Request>
bool PollUntilDone(Request& request) {
    // 5000 sleeps of a millisecond give a request at least five seconds. One that never ends then
    // fails its test instead of hanging the run.
    for (int i = 0; i < 5000; ++i) {
        if (request.IsDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A source folder with one asset of every kind, packed once for the whole suite.
class ArchiveFixture : public ::testing::Test {
protected:
    // Seven files go in and five assets come out: 00.png belongs to its atlas, and archive.json
    // only holds settings for the packer.
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        const std::string src = *folder_ / "src";
        std::filesystem::create_directories(src + "/voices");
        MediaFixtures::WritePng(src + "/bg_01.png", 8, 4, 0xff0000ff);
        MediaFixtures::WritePng(src + "/00.png", 32, 32, 0x0000ffff);
        // Two sprites of 16x16 in opposite corners of the 32x32 picture. Only the second gives a
        // pivot.
        MediaFixtures::WriteText(
            src + "/00.atlas.json",
            R"({"image":"00.png","sprites":[)"
            R"({"name":"B00_01A_01_E01","rect":[0,0,16,16]},)"
            R"({"name":"B00_01A_01_M01","rect":[16,16,16,16],"pivot":[0.5,0]}]})");
        // The pixelsPerUnit at the top applies to the whole archive, the atlas included, while the
        // pivot is for bg_01 alone.
        MediaFixtures::WriteText(src + "/archive.json",
                                 R"({"pixelsPerUnit":50,"sprites":{"bg_01":{"pivot":[0.5,0]}}})");
        MediaFixtures::WriteWav(src + "/voices/03_0045.wav", 0.25, 440);
        // The result is kept and not asserted here, so a test that plays the movie can stop or
        // leave out that part by itself.
        movieMade_ = MediaFixtures::WriteMovie(src + "/mv_01.mp4", 64, 36, 0.5);
        MediaFixtures::WriteText(src + "/notes.txt", "some words");
        path_ = *folder_ / "a.zip";
        std::string error;
        ASSERT_TRUE(ArchivePacker::PackFolder(src, path_, &error)) << error;
    }
    // googletest calls this after the suite's last test, so the folder goes then and not when the
    // program's statics are destroyed.
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Opens the shared file through the worker and waits. googletest's ASSERT macros need a
    // function returning void, so failures here are only noted and callers test the result for
    // null themselves.
    static std::shared_ptr<Archive> OpenNow() {
        auto request = Archive::OpenAsync(path_);
        EXPECT_TRUE(PollUntilDone(*request));
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        return request->GetArchive();
    }

    // Static, because the suite's setup runs before any test object exists. The tests read the
    // packed file and do not write to it.
    static TempFolder* folder_;
    static std::string path_;
    static bool movieMade_;
};

TempFolder* ArchiveFixture::folder_ = nullptr;
std::string ArchiveFixture::path_;
bool ArchiveFixture::movieMade_ = false;

TEST_F(ArchiveFixture, OpensOnTheWorkerAndIndexesEveryAssetWithItsKind) {
    World world;
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    std::shared_ptr<Archive> archive;
    bool done = false;
    // The routine reaches its captures through this lambda object, so the lambda is a named local
    // that lives until the routine has ended. A temporary would be gone at the first suspension.
    auto open = [&]() -> Routine {
        auto request = Archive::OpenAsync(path_);
        // Suspends the routine until the request is done. It goes on during a later step of the
        // world.
        co_await request->Wait();
        archive = request->GetArchive();
        done = true;
    };
    host->StartRoutine(open());
    for (int i = 0; i < 5000 && !done; ++i) {
        // The steps drive the routine and the sleeps give the worker time to open the file.
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    ASSERT_NE(archive, nullptr);

    // The folder "voices" does not show in the name 03_0045, and the names come in sorted order.
    EXPECT_EQ(archive->GetAllAssetNames(),
              (std::vector<std::string>{"00", "03_0045", "bg_01", "mv_01", "notes"}));
    const struct {
        const char* name;
        ArchiveAssetType type;
        bool compressed;
    } cases[] = {
        {"00", ArchiveAssetType::SpriteAtlas, false},
        {"03_0045", ArchiveAssetType::AudioClip, false},
        {"bg_01", ArchiveAssetType::Sprite, false},
        {"mv_01", ArchiveAssetType::VideoClip, false},
        {"notes", ArchiveAssetType::Bytes, true},
    };
    for (const auto& c : cases) {
        const Archive::Asset* asset = archive->Find(c.name);
        ASSERT_NE(asset, nullptr) << c.name;
        EXPECT_EQ(asset->type, c.type) << c.name;
        // Only the text is compressed. The pictures, the sound and the movie are stored as they
        // are.
        EXPECT_EQ(asset->entry->compressed, c.compressed) << c.name;
    }
    EXPECT_FALSE(archive->Contains("00.png"));  // an atlas's picture is not an asset of its own
    EXPECT_FALSE(archive->Contains("manifest"));
    // The beginning of a name does not count as a match.
    EXPECT_FALSE(archive->Contains("bg_0"));

    const Archive::Asset* bg = archive->Find("bg_01");
    ASSERT_NE(bg->sprite, nullptr);
    // Both values come from archive.json and must have passed through the packer's manifest.
    EXPECT_EQ(bg->sprite->pivot, Vector2(0.5f, 0.0f));
    EXPECT_EQ(bg->sprite->pixelsPerUnit, 50.0f);
    const Archive::Asset* atlas = archive->Find("00");
    ASSERT_NE(atlas->atlas, nullptr);
    EXPECT_EQ(atlas->atlas->spriteCount, 2);
    EXPECT_EQ(atlas->atlas->record["pixelsPerUnit"].get<float>(), 50.0f);
    EXPECT_EQ(archive->LoadBytes("notes")->size(), 10u);
}

TEST_F(ArchiveFixture, LoadsSoundsAtOnceAndInTheBackgroundAsOneObjectWhileInUse) {
    auto archive = OpenNow();
    ASSERT_NE(archive, nullptr);

    auto clip = archive->LoadAsset<AudioClip>("03_0045");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "03_0045");
    // A quarter of a second gives 12000 samples, so the sound has 48000 in a second.
    EXPECT_EQ(clip->Samples(), 12000);
    EXPECT_EQ(archive->LoadAsset<AudioClip>("03_0045"), clip);
    // Two loads but one object: the second call was given the sound that was still in use.
    EXPECT_EQ(archive->LoadedObjectCount(), 1u);

    auto again = archive->LoadAssetAsync<AudioClip>("03_0045");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsDone());  // already loaded: nothing to wait for
    EXPECT_EQ(again->Asset(), clip);

    // Nothing keeps a sound nobody uses: it is decoded again when asked for.
    std::weak_ptr<AudioClip> weak = clip;
    clip.reset();
    // The finished request owns the sound too, so both have to let go before it can expire.
    again.reset();
    EXPECT_TRUE(weak.expired());
    // The count covers objects that are still alive, which shows that the archive itself does not
    // keep them.
    EXPECT_EQ(archive->LoadedObjectCount(), 0u);

    auto request = archive->LoadAssetAsync<AudioClip>("03_0045");
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(PollUntilDone(*request));
    ASSERT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Asset()->Samples(), 12000);
    // The request still holds its asset, so a load at once returns that object and does not decode
    // a second one.
    EXPECT_EQ(archive->LoadAsset<AudioClip>("03_0045"), request->Asset());

    // No request for a name the archive lacks, or for an asset of another kind.
    EXPECT_EQ(archive->LoadAssetAsync<AudioClip>("03_0046"), nullptr);
    EXPECT_EQ(archive->LoadAssetAsync<AudioClip>("mv_01"), nullptr);
    // The load at once treats a wrong kind the same way and gives null.
    EXPECT_EQ(archive->LoadAsset<VideoClip>("03_0045"), nullptr);
}

TEST_F(ArchiveFixture, PicturesBecomeSpritesAndAtlasesWithTheirManifestValues) {
    auto archive = OpenNow();
    ASSERT_NE(archive, nullptr);
    // The packer saw only a PNG and the settings file, so size, pivot and scale here show what the
    // manifest carried over.
    auto bg = archive->LoadAsset<Sprite>("bg_01");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->Name(), "bg_01");
    EXPECT_EQ(bg->GetTexture()->Width(), 8);
    EXPECT_EQ(bg->GetTexture()->Height(), 4);
    EXPECT_EQ(bg->GetRect().width, 8);
    EXPECT_EQ(bg->Pivot(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(bg->PixelsPerUnit(), 50.0f);
    EXPECT_EQ(bg->GetTexture()->GetPixel(3, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(archive->LoadAsset<SpriteAtlas>("bg_01"), nullptr);  // a sprite, not an atlas

    auto request = archive->LoadAssetAsync<SpriteAtlas>("00");
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(PollUntilDone(*request));
    auto atlas = request->Asset();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "00");
    EXPECT_EQ(atlas->SpriteCount(), 2);
    // An atlas's picture waits for its first use; taking a sprite starts its decode.
    EXPECT_TRUE(atlas->GetTexture()->IsDecodePending());
    EXPECT_EQ(atlas->GetTexture()->Width(), 32);
    // This sprite is written at y 0 with height 16 in a picture 32 high. Counted from the bottom
    // that is 32 - 0 - 16 = 16.
    auto eye = atlas->Find("B00_01A_01_E01");
    ASSERT_NE(eye, nullptr);
    // Rects are written from the picture's top-left corner and kept from its bottom-left.
    EXPECT_EQ(eye->GetRect().y, 16);
    EXPECT_EQ(eye->PixelsPerUnit(), 50.0f);
    // The pivot comes from the atlas's own JSON, while the scale checked above comes from
    // archive.json.
    EXPECT_EQ(atlas->Find("B00_01A_01_M01")->Pivot(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(archive->LoadAsset<SpriteAtlas>("00"), atlas);
}

TEST(ArchivePictures, ASpriteThatDoesNotFitItsPictureFailsWithoutStoppingTheWorker) {
    // The packer can only measure PNG pictures; a JPEG atlas with a rect too large gets through.
    TempFolder dir;
    const std::string src = dir / "src";
    std::filesystem::create_directories(src);
    // Needs the ffmpeg command on the path. It makes one plain red frame of 8x8 pixels.
    const std::string cmd =
        "ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=red:s=8x8 "
        "-frames:v 1 '" +
        src + "/a.jpg'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto jpeg = MediaFixtures::ReadBytes(src + "/a.jpg");
    // The rect of 9x9 is one pixel too large each way for the 8x8 picture.
    MediaFixtures::WriteText(src + "/a.atlas.json",
                             R"({"image":"a.jpg","sprites":[{"name":"x","rect":[0,0,9,9]}]})");
    // The same JPEG again as a plain picture, so a failure of the atlas can only lie in its rect.
    MediaFixtures::WriteBytes(src + "/b.jpg", jpeg);
    ASSERT_TRUE(ArchivePacker::PackFolder(src, dir / "a.zip", nullptr));
    auto archive = Archive::Open(dir / "a.zip", nullptr);
    ASSERT_NE(archive, nullptr);
    LogCapture log;
    auto request = archive->LoadAssetAsync<SpriteAtlas>("a");
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(PollUntilDone(*request));
    // The request still completes. The failure shows as a null asset and an error in the log.
    EXPECT_EQ(request->Asset(), nullptr);
    EXPECT_FALSE(log.Errors().empty());
    // The worker goes on with the next job.
    auto next = archive->LoadAssetAsync<Sprite>("b");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(PollUntilDone(*next));
    EXPECT_NE(next->Asset(), nullptr);
}

TEST_F(ArchiveFixture, MoviesStreamFromTheArchiveFileEvenAfterItIsUnloaded) {
    ASSERT_TRUE(movieMade_) << "the ffmpeg command could not make a movie";
    auto archive = OpenNow();
    ASSERT_NE(archive, nullptr);
    auto movie = archive->LoadAsset<VideoClip>("mv_01");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->Name(), "mv_01");
    EXPECT_EQ(movie->Bytes(), nullptr);  // read in place, not copied into memory
    // Unloaded before the movie is first opened, so the clip must know for itself where its data
    // lies.
    archive->Unload();

    std::string error;
    auto input = movie->Open(&error);
    ASSERT_NE(input, nullptr) << error;
    // A stream index is zero or more, so this shows that the movie has both picture and sound.
    EXPECT_GE(input->BestStream(AVMEDIA_TYPE_VIDEO), 0);
    EXPECT_GE(input->BestStream(AVMEDIA_TYPE_AUDIO), 0);
    // Every packet can be read, and the container can go back to the start and read again.
    AVPacket* packet = av_packet_alloc();
    int packets = 0;
    // A negative result ends the loop, at the end of the movie or on an error. Each packet's data
    // is released before the next read fills the same packet.
    while (av_read_frame(input->Format(), packet) >= 0) {
        ++packets;
        av_packet_unref(packet);
    }
    // Guards against a loop that ends at once because nothing could be read.
    EXPECT_GT(packets, 10);
    // The movie starts somewhere inside the zip, behind at least its local header. Going back has
    // to lead to the start of the entry and not to that of the file.
    ASSERT_TRUE(input->Rewind());
    ASSERT_GE(av_read_frame(input->Format(), packet), 0);
    av_packet_free(&packet);
}

TEST_F(ArchiveFixture, OpensFromMemoryWithMoviesStreamingFromThoseBytes) {
    // Shared ownership, because movies go on reading from these bytes after the archive is open.
    auto bytes = std::make_shared<std::vector<uint8_t>>(MediaFixtures::ReadBytes(path_));
    // The first argument is a name for the archive, as there is no path.
    auto request = Archive::OpenMemoryAsync("in memory", bytes);
    ASSERT_TRUE(PollUntilDone(*request));
    auto archive = request->GetArchive();
    ASSERT_NE(archive, nullptr) << request->Error();
    EXPECT_NE(archive->LoadAsset<AudioClip>("03_0045"), nullptr);
    // Without the ffmpeg command the sound has still been checked, so the test ends here without
    // failing.
    if (!movieMade_) return;
    auto movie = archive->LoadAsset<VideoClip>("mv_01");
    ASSERT_NE(movie, nullptr);
    std::string error;
    EXPECT_NE(movie->Open(&error), nullptr) << error;
}

TEST_F(ArchiveFixture, UnloadForgetsEverythingAndEndsRequestsWithoutAnAsset) {
    auto archive = OpenNow();
    ASSERT_NE(archive, nullptr);
    auto held = archive->LoadAsset<AudioClip>("03_0045");
    ASSERT_NE(held, nullptr);
    // Keep the worker busy so that the next request is still running when the archive goes.
    std::atomic<bool> release{false};
    // The loads of an archive wait in this same queue, so nothing behind this job runs until
    // release is set.
    WorkerQueue::Shared().Post([&] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Lets go of the only owner. Otherwise the next request would find the sound loaded and be
    // done at once.
    held.reset();
    auto pending = archive->LoadAssetAsync<AudioClip>("03_0045");
    ASSERT_NE(pending, nullptr);
    // The worker is still held up here, so a load at once must do its work without it.
    auto sound = archive->LoadAsset<AudioClip>("03_0045");
    ASSERT_NE(sound, nullptr);

    // Unload comes before the release, so that the waiting job meets an archive that is already
    // gone.
    archive->Unload();
    release = true;
    EXPECT_FALSE(archive->IsLoaded());
    EXPECT_FALSE(archive->Contains("03_0045"));
    EXPECT_TRUE(archive->Assets().empty());
    // Zero although sound is still alive: the archive has forgotten it, not destroyed it.
    EXPECT_EQ(archive->LoadedObjectCount(), 0u);
    EXPECT_EQ(archive->LoadAsset<AudioClip>("03_0045"), nullptr);
    EXPECT_EQ(archive->LoadAssetAsync<AudioClip>("03_0045"), nullptr);
    ASSERT_TRUE(PollUntilDone(*pending));
    // The request ends without an asset even though the same sound was loaded in the meantime.
    // Whoever waits on it is not left waiting.
    EXPECT_EQ(pending->Asset(), nullptr);
    // What a caller still holds stays whole.
    EXPECT_EQ(sound->Samples(), 12000);
    EXPECT_NE(sound->Data(), nullptr);
}

TEST_F(ArchiveFixture, FilesThatAreNoArchiveCompleteTheirRequestAsFailedAndLogThePath) {
    const auto good = MediaFixtures::ReadBytes(path_);
    const std::string text = "{\"format\": 1, \"sprites\": 3}";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // false leaves the file out, so that the path leads nowhere.
        bool write;
    };
    // A zip is read from its end, where the directory and the end record stand. Half a file has
    // neither, and cutting 10 bytes breaks into the end record, which is at least 22 bytes long.
    const Case cases[] = {
        {"missing.zip", {}, false},
        {"empty.zip", {}, true},
        {"truncated.zip", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), true},
        {"cut-short.zip", std::vector<uint8_t>(good.begin(), good.end() - 10), true},
        {"text.zip", std::vector<uint8_t>(text.begin(), text.end()), true},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        const std::string path = dir / c.name;
        if (c.write) MediaFixtures::WriteBytes(path, c.bytes);
        LogCapture log;
        auto request = Archive::OpenAsync(path);
        ASSERT_TRUE(PollUntilDone(*request)) << c.name;
        EXPECT_FALSE(request->Succeeded()) << c.name;
        EXPECT_EQ(request->GetArchive(), nullptr) << c.name;
        EXPECT_FALSE(request->Error().empty()) << c.name;
        // Exactly one error, so a failure is neither silent nor logged at several levels.
        ASSERT_EQ(log.Errors().size(), 1u) << c.name;
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    }
}

// The data of an entry in a zip file's bytes, found by its name in the local header.
size_t EntryData(const std::vector<uint8_t>& zip, const std::string& name) {
    // Takes the first match, which must be the one in the local header. The name may therefore not
    // occur earlier in the file.
    const auto at = std::search(zip.begin(), zip.end(), name.begin(), name.end());
    // The fixed part of a local header is 30 bytes and the name follows it directly.
    const size_t header = static_cast<size_t>(at - zip.begin()) - 30;
    // The length of the extra field, low byte first. For a header at 0, the name bg.png and no
    // extra field, the data starts at 30 + 6 + 0 = 36.
    const size_t extra = zip[header + 28] | (zip[header + 29] << 8);
    return header + 30 + name.size() + extra;
}

TEST_F(ArchiveFixture, DamagedEntriesFailTheirChecksum) {
    TempFolder dir;
    const std::string src = dir / "src";
    std::filesystem::create_directories(src);
    MediaFixtures::WritePng(src + "/bg.png", 2, 2, 0xffffffff);
    const std::string packed = dir / "b.zip";
    ASSERT_TRUE(ArchivePacker::PackFolder(src, packed, nullptr));
    const auto good = MediaFixtures::ReadBytes(packed);

    // A damaged picture: the archive opens, the picture cannot be read.
    auto bytes = good;
    // Turns all bits of one byte round, so it surely changes while every size stays right. Only
    // the checksum can notice. Offset 8 is the first byte behind the PNG signature.
    bytes[EntryData(bytes, "bg.png") + 8] ^= 0xff;
    const std::string damaged = dir / "damaged.zip";
    MediaFixtures::WriteBytes(damaged, bytes);
    std::string error;
    auto archive = Archive::Open(damaged, &error);
    ASSERT_NE(archive, nullptr) << error;
    LogCapture log;
    EXPECT_EQ(archive->LoadBytes("bg"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("bg"), std::string::npos);

    // A damaged manifest: the archive does not open at all.
    bytes = good;
    // Works on a new copy of the good bytes, so the manifest is the only thing damaged. Opening
    // reads it, which is why the failure comes this early.
    bytes[EntryData(bytes, "manifest.json") + 2] ^= 0xff;
    MediaFixtures::WriteBytes(damaged, bytes);
    EXPECT_EQ(Archive::Open(damaged, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(ArchiveFixture, TheListerPrintsEveryAssetAndFailsOnAFileThatIsNoArchive) {
    ASSERT_TRUE(movieMade_) << "the ffmpeg command could not make a movie";
    TempFolder dir;
    MediaFixtures::WriteText(dir / "text.zip", "not an archive");
    // The build passes ADV_BUILD_DIR in, and the tool must have been built there before this test
    // runs.
    const std::string tool = std::string(ADV_BUILD_DIR) + "/tools/adlist";
    const std::string out = dir / "out.txt";
    // The paths stand in single quotes for the shell. A result of 0 means the tool ran and
    // returned 0.
    ASSERT_EQ(std::system((tool + " --sprites '" + path_ + "' > '" + out + "'").c_str()), 0);
    std::string text;
    ASSERT_TRUE(File::ReadAllText(out, text));
    // The spaces between columns are part of these texts, so a new layout of the tool's output
    // needs new lines here. The rect 16,16 is counted from the top as in the source file; from the
    // bottom its y would be 32 - 16 - 16 = 0.
    for (const char* line :
         {"5 assets", "atlas   00 ", "B00_01A_01_M01  16,16 16x16", "audio   03_0045",
          "sprite  bg_01", "pivot 0.5,0  ppu 50", "movie   mv_01", "bytes   notes", "compressed"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // Only the exit status counts here, so the tool's message is kept out of the test output.
    const int rc = std::system((tool + " '" + (dir / "text.zip") + "' 2> /dev/null").c_str());
    EXPECT_NE(rc, 0);
}

TEST(ArchiveManifest, RefusesRecordsItCannotUse) {
    // Each text is valid JSON with one thing wrong: a root that is no object, another format
    // number, a list for a map, a missing image, a pivot of one number, a scale of zero, an atlas
    // without sprites, and sprites lacking a rect or a name.
    const char* bad[] = {
        "[]",
        "{\"format\": 2}",
        "{\"sprites\": []}",
        "{\"sprites\": {\"a\": {}}}",
        "{\"sprites\": {\"a\": {\"image\": \"a.png\", \"pivot\": [1]}}}",
        "{\"sprites\": {\"a\": {\"image\": \"a.png\", \"pixelsPerUnit\": 0}}}",
        "{\"atlases\": {\"a\": {\"image\": \"a.png\"}}}",
        "{\"atlases\": {\"a\": {\"image\": \"a.png\", \"sprites\": [{\"name\": \"x\"}]}}}",
        "{\"atlases\": {\"a\": {\"image\": \"a.png\", \"sprites\": [{\"rect\": [0, 0, 1, 1]}]}}}",
    };
    for (const char* text : bad) {
        // A new manifest and error for each text, so nothing left from the last one can pass the
        // checks.
        ArchiveManifest m;
        std::string error;
        EXPECT_FALSE(ArchiveManifest::Parse(text, m, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    ArchiveManifest m;
    // Every key may be left out: an empty object parses to a manifest without sprites or atlases.
    // The caller may also pass null for the error.
    EXPECT_TRUE(ArchiveManifest::Parse("{}", m, nullptr));
    EXPECT_TRUE(m.sprites.empty() && m.atlases.empty());
}

TEST(ArchivePacker, RefusesFoldersThatWouldMakeAnAmbiguousArchive) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> texts;  // file -> text
        std::vector<std::string> pictures;
    };
    // Names in an archive have neither folder nor extension, which is why a/x.png clashes with
    // b/x.png and x.json with x.png. The other cases are broken references and a name the archive
    // needs for itself.
    const Case cases[] = {
        {"one file name twice", {}, {"a/x.png", "b/x.png"}},
        {"one asset name twice", {{"x.json", "{}"}}, {"x.png"}},
        {"atlas without its picture",
         {{"00.atlas.json", R"({"image":"00.png","sprites":[]})"}},
         {}},
        {"atlas rect outside the picture",
         {{"00.atlas.json", R"({"image":"00.png","sprites":[{"name":"s","rect":[0,0,8,9]}]})"}},
         {"00.png"}},
        {"settings for no picture",
         {{"archive.json", R"({"sprites":{"y":{"pivot":[0,0]}}})"}},
         {"x.png"}},
        {"reserved name", {{"manifest.json", "{}"}}, {}},
        {"damaged atlas", {{"00.atlas.json", "{\"image\":"}}, {"00.png"}},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        const std::string src = dir / "src";
        for (const auto& p : c.pictures) {
            // Makes the folders of paths such as a/x.png, which the picture writer is then given.
            std::filesystem::create_directories(std::filesystem::path(src + "/" + p).parent_path());
            // Every picture is 8x8, so the atlas rect of 8x9 in the table is just one row too
            // tall.
            MediaFixtures::WritePng(src + "/" + p, 8, 8, 0xffffffff);
        }
        // Cases without pictures have no source folder yet, and they must fail for their own
        // reason and not for a missing folder.
        std::filesystem::create_directories(src);
        for (const auto& [file, text] : c.texts)
            MediaFixtures::WriteText(src + "/" + file, text);
        std::string error;
        EXPECT_FALSE(ArchivePacker::PackFolder(src, dir / "out.zip", &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refused folder leaves no output file behind that could be taken for an archive.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.zip")) << c.what;
    }
}

TEST(ArchivePacker, PacksTheSameFolderIntoTheSameBytes) {
    TempFolder dir;
    const std::string src = dir / "src";
    // The hidden folder and the hidden file let the same test show that names starting with a dot
    // are skipped.
    std::filesystem::create_directories(src + "/.hidden");
    MediaFixtures::WritePng(src + "/b.png", 4, 4, 0x00ff00ff);
    MediaFixtures::WriteWav(src + "/a.wav", 0.05, 300);
    MediaFixtures::WriteText(src + "/.hidden/c.txt", "skipped");
    MediaFixtures::WriteText(src + "/.d.txt", "skipped");
    ASSERT_TRUE(ArchivePacker::PackFolder(src, dir / "one.zip", nullptr));
    // Another file time changes nothing.
    std::filesystem::last_write_time(
        src + "/a.wav", std::filesystem::last_write_time(src + "/a.wav") - std::chrono::hours(30));
    // The shift of 30 hours is more than a day and no whole number of days, so both the date and
    // the time fields of a zip would change if the file's time were used.
    ASSERT_TRUE(ArchivePacker::PackFolder(src, dir / "two.zip", nullptr));
    // Compares whole files, so the order of the entries and the header fields have to agree as
    // well as the data.
    EXPECT_EQ(MediaFixtures::ReadBytes(dir / "one.zip"), MediaFixtures::ReadBytes(dir / "two.zip"));
    auto archive = Archive::Open(dir / "one.zip", nullptr);
    ASSERT_NE(archive, nullptr);
    // Neither c nor d is listed, so the hidden texts did not get in.
    EXPECT_EQ(archive->GetAllAssetNames(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
