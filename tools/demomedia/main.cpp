// demomedia: draws, synthesises and encodes every picture, portrait, sound, voice and movie of
// the demo story into a staging folder, from the description in content/demo/media.json.
#include <SDL2/SDL_image.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "EpisodeArt.h"
#include "Ffmpeg.h"
#include "JobPool.h"
#include "MediaBuilder.h"
#include "MediaSpec.h"

namespace {
// Goes to stderr; the callers then end with status 2, which sets a wrong command line apart from a
// failed run with status 1.
void Usage() {
    std::fprintf(stderr,
                 "usage: demomedia --out DIR [--spec FILE] [--jobs N] [--only KIND|NAME,...]\n"
                 "                 [--font FILE] [--ffmpeg PROGRAM] [--verbose]\n"
                 "       demomedia --episode-art DIR [--catalogue FILE] [--font FILE]\n"
                 "  KIND: bg cg cut body emo bgm se voice movie bgmov builtin menu collection\n");
}

// Counts every regular file below dir, including those left by earlier runs, so after a run with
// --only the sum can cover more than was just built.
uintmax_t FolderBytes(const std::filesystem::path& dir) {
    uintmax_t total = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) total += e.file_size();
    }
    return total;
}
}  // namespace

// Parses the options, then runs one of two modes: episode pictures alone, or the media build into
// --out. Returns 0 on success, 1 when something failed and 2 for a wrong command line.
int main(int argc, char** argv) {
    std::string spec = std::string(ADV_SOURCE_DIR) + "/content/demo/media.json";
    std::string out, font, only, episodeArt;
    std::string catalogue = std::string(ADV_SOURCE_DIR) + "/data/contents.json";
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves i past it, so the loop does not
        // read it as an option. If none is left, the program ends here.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        // A repeated option keeps its last value. For --jobs, text that is not a number reads as 0
        // and is raised to 1.
        if (a == "--out")
            out = value();
        else if (a == "--spec")
            spec = value();
        else if (a == "--jobs")
            jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--only")
            only = value();
        else if (a == "--font")
            font = value();
        else if (a == "--ffmpeg")
            demomedia::Ffmpeg::SetProgram(value());
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--episode-art")
            episodeArt = value();
        else if (a == "--catalogue")
            catalogue = value();
        else {
            Usage();
            return 2;
        }
    }
    // This mode returns before --out is checked and does not read the media description, so --out,
    // --spec, --jobs and --only have no effect on it.
    if (!episodeArt.empty()) {
        // The episode selection's pictures, checked in under data/images/episodes.
        try {
            std::filesystem::create_directories(episodeArt);
            const int n = demomedia::EpisodeArt::WriteAll(
                catalogue, episodeArt,
                font.empty() ? "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf" : font);
            std::printf("demomedia: %d episode pictures in %s\n", n, episodeArt.c_str());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "demomedia: %s\n", e.what());
            return 1;
        }
    }
    if (out.empty()) {
        Usage();
        return 2;
    }
    // A finished encoder closing its pipe early must be an error we report, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    const auto start = std::chrono::steady_clock::now();
    try {
        demomedia::MediaSpec media = demomedia::MediaSpec::Load(spec);
        // The font on the command line wins over the one in the description; the fixed path is
        // used only if both are empty.
        if (!font.empty()) media.font = font;
        if (media.font.empty())
            media.font = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";
        std::vector<std::string> filter;
        for (size_t p = 0; p < only.size();) {
            // Splits at commas and drops empty items: "bg,,se" gives bg and se. Without --only the
            // filter stays empty.
            const size_t comma = only.find(',', p);
            const std::string item =
                only.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
            if (!item.empty()) filter.push_back(item);
            if (comma == std::string::npos) break;
            p = comma + 1;
        }
        std::filesystem::create_directories(out);
        // canonical fails on a path that does not exist, so the folder is created first.
        out = std::filesystem::canonical(out).string();
        // IMG_Init returns the formats that are ready, so the PNG bit is tested instead of
        // comparing with zero.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            std::fprintf(stderr, "demomedia: PNG support is missing: %s\n", IMG_GetError());
            return 1;
        }
        demomedia::MediaBuilder builder(media, out, filter);
        demomedia::JobPool pool;
        builder.Plan(pool);
        // Read before the run, so it is the number of planned jobs. The summary subtracts the
        // failures: 10 jobs with 2 failures are reported as 8 assets.
        const size_t count = pool.Size();
        const auto failures = pool.Run(jobs, verbose);
        // Failed jobs come back as messages and do not end the program here: the manifest and the
        // summary are still written, and the exit status tells of the failure.
        for (const auto& f : failures)
            std::fprintf(stderr, "demomedia: %s\n", f.c_str());
        builder.WriteManifest();
        IMG_Quit();
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("demomedia: %zu assets, %.1f MB in %s, %.1f s on %d threads\n",
                    count - failures.size(), static_cast<double>(FolderBytes(out)) / 1e6,
                    out.c_str(), secs, jobs);
        return failures.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        // Exceptions from loading, planning or the file system end here with status 1 and no
        // summary.
        std::fprintf(stderr, "demomedia: %s\n", e.what());
        return 1;
    }
}
