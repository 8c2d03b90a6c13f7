// A 256 MB archive downloaded from the project's local content server (tools/adserve on
// 127.0.0.1) through the whole download run: the HTTP client polled once a frame, the archive
// streamed into "<name>.part", its size and CRC-32 checked, the file renamed and recorded. The
// goal: resident memory grows by less than 8 MiB over the run (the archive is never held in
// memory). The counter "rss_growth_MiB" is the peak growth. Run: build/bench/bench_download
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/CRC32.h"
#include "content/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "support/BenchFolder.h"

namespace {

constexpr size_t kBytes = 256u << 20;

// A field of this process's status in KiB: "VmRSS:" (resident memory now) or "VmHWM:" (its
// peak since the last ResetPeakRss).
long StatusKiB(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0) kib = std::atol(line + n);
    }
    std::fclose(f);
    return kib;
}
long RssKiB() {
    return StatusKiB("VmRSS:");
}

// Starts the peak over from the resident memory now, so that a peak within one frame (the
// CRC-32 check of a whole archive) is seen too, not only what the samples between frames catch.
void ResetPeakRss() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// adserve serving a folder, on a free port, for as long as the object lives.
class Server {
public:
    explicit Server(const std::string& root) {
        const std::string program = platform::StorageFolders::ProgramFolder() + "/../tools/adserve";
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(program.c_str(), program.c_str(), "--root", root.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        const size_t colon = line.rfind(':');
        if (line.rfind("listening ", 0) == 0 && colon != std::string::npos)
            url_ = "http://127.0.0.1:" + line.substr(colon + 1);
    }
    ~Server() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Url() const { return url_; }

private:
    pid_t pid_ = -1;
    std::string url_;
};

// Reports the end of the run.
class Listener final : public platform::Component, public IDownloadAssetBundleListener {
public:
    bool ended = false;
    bool ok = false;
    void OnDownloadListStart(const Groups&) override {}
    void OnDownloadListResult(bool, const Groups&) override {}
    void OnDownloadAssetBundleStart(int64_t, int64_t, int32_t, int32_t) override {}
    void OnDownloadAssetBundleProcess(int64_t, int64_t, int32_t, int32_t) override {}
    void OnDownloadAssetBundleSuccess(const std::string&) override {}
    void OnDownloadAssetBundleResult(bool success, int64_t, int64_t, int32_t, int32_t,
                                     const Groups&) override {
        ended = true;
        ok = success;
    }
};

void BM_Download256MB(benchmark::State& state) {
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    BenchFolder content;
    BenchFolder saves;
    BenchFolder root;
    const std::string dir = root / "velmora/android";
    platform::File::MakeFolder(dir);
    {
        // Written in pieces, so that the bench itself never holds the archive whole either.
        std::vector<uint8_t> piece(1 << 20);
        CRC32 crc;
        crc.InitCRC();
        FILE* f = std::fopen((dir + "/big.zip").c_str(), "wb");
        uint32_t x = 99;
        for (size_t done = 0; done < kBytes; done += piece.size()) {
            for (auto& b : piece) {
                x = x * 1664525u + 1013904223u;
                b = static_cast<uint8_t>(x >> 24);
            }
            std::fwrite(piece.data(), 1, piece.size(), f);
            crc.UpdateCRC(piece);
        }
        std::fclose(f);
        char list[256];
        std::snprintf(list, sizeof list,
                      R"({"big.zip": {"version": 1, "crc": "%08x", "size": %zu}})", crc.GetCRC(),
                      kBytes);
        platform::File::WriteAllText(dir + "/download_file_list.json", list);
    }
    platform::File::WriteAllText(content / AssetBundleManager::ListFileName,
                                 R"({"download": {"android": {"velmora_pack": ["big.zip"]}}})");
    platform::StorageFolders::SetContentPath(content.Path());
    platform::StorageFolders::SetSaveRoot(saves.Path());
    Server server(root.Path());
    if (server.Url().empty()) {
        state.SkipWithError("adserve did not start");
        return;
    }
    AssetBundleManager::SetContentServer(server.Url());
    GlobalData glb;
    glb.Init();
    long growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::World world;
        auto* manager = platform::SceneObject::Create("m")->AddComponent<AssetBundleManager>();
        auto* listener = platform::SceneObject::Create("l")->AddComponent<Listener>();
        manager->SetListener(listener);
        world.Step();
        manager->DownloadList({"velmora_pack"});
        while (manager->remoteListInfos.empty())
            world.Step();
        platform::File::Delete(AssetBundleManager::GetDownloadPath("big.zip"));
        manager->assetBundleCRCResults.clear();
        const long before = RssKiB();
        ResetPeakRss();
        state.ResumeTiming();
        manager->StartDownloadAssetBundleGroup("velmora_pack");
        long peak = before;
        while (!listener->ended) {
            world.Step();
            peak = std::max(peak, RssKiB());
        }
        state.PauseTiming();
        peak = std::max(peak, StatusKiB("VmHWM:"));
        if (!listener->ok) state.SkipWithError("the download failed");
        growth = std::max(growth, peak - before);
        state.ResumeTiming();
    }
    state.counters["rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
    AssetBundleManager::SetContentServer("");
    platform::StorageFolders::SetContentPath("");
    platform::StorageFolders::SetSaveRoot("");
}
BENCHMARK(BM_Download256MB)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
