// The development tools: indexing development archives of 2,000 names (100 backgrounds, 600
// bodies, 900 face and appendix sprites in eight atlases, 400 voices) from the start of the
// enumerator to its readiness, and a portrait-viewer frame while a voice plays, with lip sync
// and the level graph, counting what it allocates (the goal is none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devtools/DevtoolsComponents.h"
#include "devtools/portrait/EnumerateAssets.h"
#include "devtools/portrait/PortraitChecker.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "support/AllocationTally.h"
#include "support/BenchFolder.h"
#include "support/BenchMedia.h"
#include "support/OffscreenGl.h"

namespace {

// A picture of gradients, and a tone that rises and falls, so that the mouth moves.
void WritePng(const std::string& path, int size) {
    // The cast keeps the low eight bits, so the gradient wraps round in the larger pictures: at
    // size 64 the last pixel is 63 * 7 + 63 = 504, stored as 248. At size 8 the highest value is
    // 56.
    BenchMedia::WritePng(path, size, [](int x, int y) { return static_cast<uint8_t>(x * 7 + y); });
}

void WriteWav(const std::string& path, int frames) {
    BenchMedia::WriteWav(path, frames, [](int i) {
        // The envelope swings between 0 and 1 once in about 25,133 frames (2 pi * 4000), roughly
        // half a second at 48 kHz. With the 0.6 below, a sample stays within 19,660, so the cast
        // to 16 bits cannot overflow.
        const double envelope = 0.5 + 0.5 * std::sin(i / 4000.0);
        const double v = envelope * 0.6 * std::sin(i * 0.06);
        return static_cast<int16_t>(v * 32767);
    });
}

// Pads to at least two digits: 7 gives "07", while 100 would give "100" and break the fixed width
// of the names.
std::string D2(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// The four archives, made once per run.
class DevArchives {
public:
    // Raised beside the code that writes the files, and reported as a counter, so a changed loop
    // has to keep it in step: 100 + 600 + (7 * 108 + 144) + 400 = 2,000.
    int names = 0;

    DevArchives() {
        platform::Log::SetEchoLevel(platform::Log::Level::Error);
        namespace fs = std::filesystem;
        for (const char* k : {"bg", "body", "emo", "voice"})
            fs::create_directories(folder_ / (std::string("src_") + k));
        const std::string bg = folder_ / "src_bg", body = folder_ / "src_body",
                          emo = folder_ / "src_emo", voice = folder_ / "src_voice";
        // The one "a" background; the loop adds bg_01b to bg_99b, which makes 100 without a name
        // used twice.
        WritePng(bg + "/bg_01a-自宅_リビング（昼間）.png", 8);
        for (int i = 1; i < 100; ++i)
            WritePng(bg + "/bg_" + D2(i) + "b-" + std::to_string(i) + ".png", 8);
        names += 100;
        const char* sizes[] = {"c", "b", ""};
        for (int slot = 0; slot < 10; ++slot)
            for (const char* size : sizes)
                for (char dir : {'a', 'b'})
                    for (int costume = 1; costume <= 5; ++costume)
                        for (int hand = 1; hand <= 2; ++hand) {
                            // Size "b", slot 3, costume 2, facing 'a' and hand 1 give
                            // "b03_02a1.png".
                            WritePng(body + "/" + size + D2(slot) + "_" + D2(costume) + dir +
                                         std::to_string(hand) + ".png",
                                     8);
                            ++names;
                        }
        // Atlases "00".."05" and "sub": slot i (sub: 6), three sizes, two facings, three faces,
        // eyes and mouths of three frames: 108 sprites each; "append": 144 parts.
        const char* upper[] = {"C", "B", ""};
        // Writes one picture and its JSON list. The sprites of an atlas share one 8x8 rectangle,
        // as only their names need to differ. Names go into the JSON unescaped, so they must not
        // hold quotes or backslashes. The temporary stream closes at the end of its statement, so
        // the list is complete on disk before packing.
        auto atlas = [&](const std::string& name, const std::vector<std::string>& sprites) {
            WritePng(emo + "/" + name + ".png", 64);
            std::string json = "{\"image\":\"" + name + ".png\",\"sprites\":[";
            for (size_t i = 0; i < sprites.size(); ++i)
                json += (i ? "," : "") + std::string("{\"name\":\"") + sprites[i] +
                        "\",\"rect\":[0,0,8,8]}";
            std::ofstream(emo + "/" + name + ".atlas.json") << json << "]}";
            names += static_cast<int>(sprites.size());
        };
        // Slot 6 goes to "sub", yet its sprites keep the number: "C06_01A_01_E01" is its first.
        for (int a = 0; a <= 6; ++a) {
            std::vector<std::string> sprites;
            for (const char* size : upper)
                for (char dir : {'A', 'B'})
                    for (int face = 1; face <= 3; ++face)
                        for (char part : {'E', 'M'})
                            for (int frame = 1; frame <= 3; ++frame)
                                sprites.push_back(std::string(size) + D2(a) + "_01" + dir + "_" +
                                                  D2(face) + "_" + part + D2(frame));
            atlas(a < 6 ? D2(a) : "sub", sprites);
        }
        std::vector<std::string> parts;
        // The last part, from slot 11 with an empty size, is "11_01B-parts02_part2".
        for (int slot = 0; slot < 12; ++slot)
            for (const char* size : upper)
                for (char dir : {'A', 'B'})
                    for (int n = 1; n <= 2; ++n)
                        parts.push_back(std::string(size) + D2(slot) + "_01" + dir + "-parts" +
                                        D2(n) + "_part" + std::to_string(n));
        atlas("append", parts);
        for (int slot = 0; slot < 10; ++slot)
            for (int n = 1; n <= 40; ++n) {
                char name[32];
                std::snprintf(name, sizeof name, "/%02d_%04d.wav", slot, n);
                // Voice 1 of slot 0 plays through the frame benchmark: ten seconds.
                WriteWav(voice + name, slot == 0 && n == 1 ? 480000 : 240);
                ++names;
            }
        // Packing comes last, once all the sources are written. The "src_" prefix leaves the plain
        // names free for the archives, which have no extension.
        for (const char* k : {"bg", "body", "emo", "voice"})
            BenchMedia::Pack(folder_ / (std::string("src_") + k), folder_ / k);
    }
    // Call this before the world's next step, as both callers do, so that the paths are in place
    // before the enumerator's first frame.
    void Point(EnumerateAssets& e) const {
        e.bgPath = folder_ / "bg";
        e.bodyPath = folder_ / "body";
        e.emoPath = folder_ / "emo";
        e.voicePath = folder_ / "voice";
    }

private:
    // The paths given out by Point lead into this folder, so it has to outlive the enumerators;
    // the static in Archives keeps it until the program exits.
    BenchFolder folder_;
};

const DevArchives& Archives() {
    static DevArchives archives;
    return archives;
}

void BM_IndexDevelopmentArchives(benchmark::State& state) {
    // Fetched before the loop, so that making and packing the files is not timed.
    const DevArchives& archives = Archives();
    platform::World world;
    for (auto _ : state) {
        auto* e = platform::SceneObject::Create("assets")->AddComponent<EnumerateAssets>();
        archives.Point(*e);
        // Failure ends the wait too, or a broken archive would keep this loop going for good.
        while (!e->IsReady() && !e->Failed()) {
            world.Step();
            std::this_thread::yield();
        }
        if (!e->IsReady()) state.SkipWithError("the enumerator failed");
        // Teardown is left out of the time, and each iteration starts without the previous
        // enumerator.
        state.PauseTiming();
        platform::SceneObject::DestroyImmediate(e->Owner());
        state.ResumeTiming();
    }
    state.counters["names"] = archives.names;
}
// Measured by the wall clock, since this thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_IndexDevelopmentArchives)->Unit(benchmark::kMillisecond)->UseRealTime();

// The viewer's scene over the archives, ready, with voice 1 of slot 0 playing in a loop.
struct Viewer {
    platform::Mixer mixer;
    std::unique_ptr<platform::World> world = std::make_unique<platform::World>();
    PortraitChecker* checker = nullptr;
    platform::World::HookId hook = 0;

    // Returns false if the scene does not load, actor 0 does not come up or the voice does not
    // play. The scene file must have the roots MainCamera, Assets and Speaker with their
    // components, as these are used without a check.
    bool Open() {
        mixer.UseFrameClock();
        // The hook holds this object's address, so a Viewer must stay where it was made.
        hook = world->AddHook(platform::World::Phase::PreUpdate, [this] { mixer.Update(); });
        DevtoolsComponents::Register();
        platform::SceneLoader::RegisterScene(
            *world, std::string(ADV_SOURCE_DIR) + "/data/scenes/dev/PortraitChecker.json",
            "dev/PortraitChecker");
        platform::Scene* scene = world->Scenes().LoadAdditive("dev/PortraitChecker");
        if (!scene) return false;
        checker = scene->FindRoot("MainCamera")->GetComponent<PortraitChecker>();
        Archives().Point(*scene->FindRoot("Assets")->GetComponent<EnumerateAssets>());
        // The bound of 2,000 steps turns an index that never gets ready into a false result
        // instead of a hang.
        for (int i = 0; i < 2000 && checker->ActorId() != 0; ++i) {
            world->Step();
            std::this_thread::yield();
        }
        if (checker->ActorId() != 0 || !checker->PlayVoice(1)) return false;
        // The clip lasts ten seconds and the benchmark may run for longer; without the loop, later
        // frames would be measured in silence.
        scene->FindRoot("Speaker")->GetComponent<platform::AudioSource>()->SetLoop(true);
        world->StepFrames(30);
        return checker->VoicePlaying();
    }
    ~Viewer() {
        // The hook uses the mixer, so it goes first, then the world, while the mixer is still
        // alive.
        world->RemoveHook(hook);
        world.reset();
    }
};

// The caller picks the graphics device first, because Open already loads the scene and steps the
// world.
void ViewerFrames(benchmark::State& state) {
    Viewer viewer;
    if (!viewer.Open()) {
        state.SkipWithError("the viewer did not come up");
        return;
    }
    AllocationTally allocations;
    int mouthChanges = 0;
    int last = viewer.checker->MouthId();
    for (auto _ : state) {
        allocations.Step(*viewer.world);
        // Adds 1 for each frame whose mouth differs from the last one's. The total shows that lip
        // sync was really at work; 0 would mean the frames measured too little.
        mouthChanges += viewer.checker->MouthId() != last;
        last = viewer.checker->MouthId();
    }
    allocations.Report(state, "allocs_per_frame");
    state.counters["mouth_changes"] = mouthChanges;
}

void BM_ViewerFrameNull(benchmark::State& state) {
    platform::Graphics::UseNullDevice();
    ViewerFrames(state);
}
BENCHMARK(BM_ViewerFrameNull)->Unit(benchmark::kMicrosecond);

void BM_ViewerFrameGl(benchmark::State& state) {
    // Declared here so that it outlives the Viewer, which is gone when ViewerFrames returns.
    OffscreenGl gl(state);
    if (gl.Ok()) ViewerFrames(state);
}
BENCHMARK(BM_ViewerFrameGl)->Unit(benchmark::kMicrosecond);

}  // namespace
