// Saving one slot (thumbnail encode + "ply" + "glb", each flushed to the disk) and loading a
// "ply" of 100 used slots with their thumbnails.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "content/Util.h"
#include "platform/core/Log.h"
#include "platform/io/StorageFolders.h"
#include "support/BenchFolder.h"

namespace {

constexpr int kThumbWidth = 320;
constexpr int kThumbHeight = 180;
constexpr int kTexts = 100'000;

// A picture with edges and noise, so that it compresses like a screen rather than a flat colour.
std::shared_ptr<platform::RgbImage> StoryPicture(int seed) {
    // The same seed gives the same picture on every run, so the encoder's work is repeatable.
    // Another seed moves the red ramp by 13 per step and changes the noise.
    auto image = std::make_shared<platform::RgbImage>(kThumbWidth, kThumbHeight);
    std::mt19937 random(seed);
    for (int y = 0; y < kThumbHeight; ++y) {
        for (int x = 0; x < kThumbWidth; ++x) {
            uint8_t* p = image->Pixel(x, y);
            const int noise = static_cast<int>(random() % 24);
            p[0] = static_cast<uint8_t>((x + seed * 13) % 256);
            // Green alternates in bands of twelve rows: rows 0 to 11 start at 60, rows 12 to 23 at
            // 200. With noise of at most 23 the peak is 223, so this channel needs no wrap.
            p[1] = static_cast<uint8_t>(((y / 12) % 2 ? 200 : 60) + noise);
            p[2] = static_cast<uint8_t>((x * y / 64 + noise) % 256);
        }
    }
    return image;
}

// Declare it before the records, so that it is destroyed after them and the save root stays in
// place for their whole life. Its destructor body runs before folder_ is destroyed, so the root is
// switched while the folder object still exists.
class SaveFolder {
public:
    SaveFolder() {
        platform::StorageFolders::SetSaveRoot(folder_.Path());
        platform::Log::SetEchoLevel(platform::Log::Level::Error);
    }
    ~SaveFolder() { platform::StorageFolders::SetSaveRoot(""); }

private:
    BenchFolder folder_;
};

// A play of some length: most texts read, 100 used slots with stored values.
void FillRecords(GlobalData& glb, PlayingData& ply) {
    // Text numbers start at 1, hence the extra element; index 0 stays false.
    glb.alreadyRead.assign(kTexts + 1, false);
    // After each multiple of 7 two texts are left unread: 7 is followed by 10, so 8 and 9 stay
    // false, then 14 by 17.
    for (int i = 1; i <= kTexts; i += (i % 7 == 0 ? 3 : 1))
        glb.alreadyRead[i] = true;
    PlayingSaveData& current = ply.currentState;
    current.episodeText = "ヴァルデク 前編　出会いの季節";
    current.messageText = "「この先の灯台まで、一緒に来てくれないか。話したいことがあるんだ」";
    current.position = 4242;
    for (int v = 0; v < 30; ++v)
        current.valueStorage.Set("value_" + std::to_string(v), v * 3);
    for (int i = 0; i < PlayingData::SaveDataNum; ++i) {
        // Every slot copies the same current state but gets its own picture, so the 100 thumbnails
        // differ.
        PlayingSaveData slot =
            PlayingData::SlotFromCurrentState(StoryPicture(i), 133500000000000000LL + i);
        ply.saveDatas[i] = std::move(slot);
    }
}

void BM_SaveSlot(benchmark::State& state) {
    SaveFolder folder;
    GlobalData glb;
    PlayingData ply;
    glb.Init();
    ply.Init();
    FillRecords(glb, ply);
    // Written before the timing, so the first timed save already finds both files in place.
    if (!PlayingData::WriteAllSaveData() || !GlobalData::WriteSaveData()) {
        state.SkipWithError("cannot write the save files");
        return;
    }
    const auto captured = StoryPicture(7);
    int slot = 0;
    for (auto _ : state) {
        // ObtainTexture hands over a new picture for every save.
        auto thumbnail = std::make_shared<platform::RgbImage>(*captured);
        PlayingSaveData data =
            PlayingData::SlotFromCurrentState(std::move(thumbnail), 133600000000000000LL);
        // Encodes the thumbnail and writes it with "ply" and "glb".
        if (!PlayingData::SaveToSlot(slot, std::move(data))) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("save failed");
            break;
        }
        // Wraps after the last slot, so any iteration count stays in range and each save replaces
        // a used slot.
        slot = (slot + 1) % PlayingData::SaveDataNum;
    }
}

void BM_LoadPly(benchmark::State& state) {
    SaveFolder folder;
    {
        // This scope ends the filled records before the timing, so the loop has to get its slots
        // from the disk.
        GlobalData glb;
        PlayingData ply;
        glb.Init();
        ply.Init();
        FillRecords(glb, ply);
        if (!PlayingData::WriteAllSaveData()) {
            state.SkipWithError("cannot write the save files");
            return;
        }
    }
    for (auto _ : state) {
        PlayingData ply;
        ply.Init();
        const SaveDataIO::ReadResult result = PlayingData::ReadAllSaveData();
        // Slot 99 is the last one filled, so finding it used shows that the read reached the end.
        if (result != SaveDataIO::ReadResult::Loaded || PlayingData::SaveDatas()[99].IsEmpty()) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(PlayingData::SaveDatas()[50].screenShotImage.get());
    }
}

}  // namespace

// Each repetition runs the whole function again, with a new folder and new records.
BENCHMARK(BM_SaveSlot)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_LoadPly)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
