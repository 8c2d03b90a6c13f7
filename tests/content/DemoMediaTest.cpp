// The demo's media generator, checked from the outside: it runs build/tools/demomedia into a
// temporary folder and reads back what it wrote with the same tools a player would use (SDL_image
// for pictures, ffmpeg and ffprobe for sounds and movies).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Tool and description are found through paths the build passes in as macros, so the tests do not
// depend on the folder they are started from relative to the sources. Both also feed the cache key
// in SetUpTestSuite.
const std::string kTool = std::string(ADV_BUILD_DIR) + "/tools/demomedia";
const std::string kSpec = std::string(ADV_SOURCE_DIR) + "/content/demo/media.json";

// Everything but the longer movies, which the build's own staging folder covers; the two movies
// kept are a wide one and a looping background movie.
const char* kSubset =
    "bg,cg,cut,body,emo,bgm,se,voice,menu,bgm_01-メインテーマ,mv_06-パノラマ,bgmv_02-星空";

// Wraps a text in single quotes so that the shell takes it as one literal word. A quote inside
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. Paths and
// name lists go through this before they reach popen or system.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Returns what the command wrote to standard output. The exit status is dropped, and a pipe that
// cannot be opened gives the same empty text as a command that printed nothing, so a caller that
// needs the status must have the command print it, as the description test at the end does.
std::string ReadCommand(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[1 << 16];
    size_t n;
    // Appending by count, not as a C string, keeps zero bytes; DecodeMono passes raw float samples
    // through here.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

// A missing file reads as empty text, which json::parse rejects with an exception, so the running
// test fails instead of going on with an empty document.
json ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// A missing file gives an empty string, not an error. SetUpTestSuite relies on that when there is
// no .key yet, and callers that compare two files must check for emptiness themselves.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A picture as tightly packed rows from the top, four bytes per pixel in the order red, green,
// blue, alpha. In a picture 10 wide the alpha of (2, 1) is at (1 * 10 + 2) * 4 + 3 = 51. Alpha
// checks no bounds, so callers keep x and y inside the picture.
struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> px;
    uint8_t Alpha(int x, int y) const { return px[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// Decodes a PNG the way the player's image loader does; an empty result means it did not decode.
Rgba LoadPng(const fs::path& path) {
    Rgba out;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return out;
    // RGBA32 means this byte order in memory on any machine, and a source without alpha comes out
    // fully opaque. The tests can therefore index px without looking at the PNG's own format.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return out;
    out.width = c->w;
    out.height = c->h;
    out.px.resize(static_cast<size_t>(c->w) * c->h * 4);
    for (int y = 0; y < c->h; ++y) {
        // A surface's pitch may be larger than its width times 4 because of padding, so the rows
        // are copied one by one and px ends up without gaps.
        const uint8_t* row =
            static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch;
        std::copy(row, row + c->w * 4, out.px.begin() + static_cast<std::ptrdiff_t>(y) * c->w * 4);
    }
    SDL_FreeSurface(c);
    return out;
}

// Has ffmpeg mix the sound down to one channel at 44100 Hz and write bare 32-bit little-endian
// floats to the pipe, which are copied as they are and so need a little-endian host. A file that
// cannot be decoded yields no samples, and the length checks of the caller then fail.
std::vector<float> DecodeMono(const fs::path& path) {
    const std::string raw = ReadCommand("ffmpeg -v error -i " + Quote(path.string()) +
                                        " -f f32le -ac 1 -ar 44100 - 2>/dev/null");
    std::vector<float> s(raw.size() / sizeof(float));
    std::memcpy(s.data(), raw.data(), s.size() * sizeof(float));
    return s;
}

// Runs fn over the items on a few threads; the checks stay on the calling thread.
template <typename T, typename Fn>
auto ParallelMap(const std::vector<T>& items, Fn fn) {
    using R = decltype(fn(items[0]));
    // The results are allocated up front so that each worker writes its own element without a lock
    // and the order matches the items. The result type must be default-constructible and must not
    // be bool, since vector<bool> packs neighbours into shared words.
    std::vector<R> out(items.size());
    std::vector<std::future<void>> workers;
    std::atomic<size_t> next{0};
    for (int t = 0; t < 8; ++t) {
        workers.push_back(std::async(std::launch::async, [&] {
            // The shared counter hands out each index once. With 3 items the eight workers draw 0,
            // 1 and 2, and the others draw 3 or more and stop at once.
            for (size_t i; (i = next++) < items.size();)
                out[i] = fn(items[i]);
        }));
    }
    // get() waits for the worker and also rethrows on the calling thread whatever fn threw, for
    // example a parse error from Probe.
    for (auto& w : workers)
        w.get();
    return out;
}

// Asks for the streams and the container length in one call. ffprobe writes the duration as a JSON
// string, not a number, which is why the callers pass it through std::stod.
json Probe(const fs::path& path) {
    return json::parse(
        ReadCommand("ffprobe -v error -show_entries stream=codec_type,codec_name,width,height"
                    " -show_entries format=duration -of json " +
                    Quote(path.string())));
}

// The face name rule of the asset lookups, written out independently of the generator: size,
// character and pose of the body, costume "01", the face number with at least two digits.
std::string FaceName(const std::string& body, int face) {
    static const std::regex bodyPattern("([BCD]?)(\\d\\d)_\\d\\d([ABC])(\\d)");
    std::smatch m;
    // The pattern is searched for, not matched against the whole name, and a body without it gives
    // an empty face name.
    if (!std::regex_search(body, m, bodyPattern)) return {};
    char buf[64];
    // The body's own costume and its last digit are left out, so bodies that differ in those alone
    // share one face set: B01_02A1 and B01_01A2 with face 3 both give B01_01A_03.
    std::snprintf(buf, sizeof buf, "%s%s_01%s_%02d", m[1].str().c_str(), m[2].str().c_str(),
                  m[3].str().c_str(), face);
    return buf;
}

// Frames count from 0 here and from 1 in the names: face 00_01A_03, part E and frame 0 give
// 00_01A_03_E01. With two-digit frames the part letter is the third character from the end, which
// the placement test uses to tell eyes from mouths.
std::string FrameName(const std::string& face, char part, int frame) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "_%c%02d", part, frame + 1);
    return face + buf;
}

// The generated set is shared by every test process (ctest runs each test alone) and by later
// runs: the first process makes it under a file lock, the others wait and reuse it while the
// generator, the description and the subset are unchanged.
class DemoMediaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out_ = fs::path(ADV_BUILD_DIR) / "demomedia-test";
        // The lock file lies beside the output folder, not in it, because remove_all below would
        // delete it while other processes wait on it. The kernel drops the lock when its holder
        // ends, so a crashed run does not block the next one.
        const fs::path lockPath = fs::path(ADV_BUILD_DIR) / "demomedia-test.lock";
        const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(lock, 0);
        flock(lock, LOCK_EX);
        struct stat tool {};
        stat(kTool.c_str(), &tool);
        // The key holds the tool's size and modification time to the nanosecond, the full text of
        // the description and the subset. A change to one of them makes the stored key differ and
        // the set is generated anew.
        const std::string key =
            std::to_string(tool.st_size) + " " + std::to_string(tool.st_mtim.tv_sec) + "." +
            std::to_string(tool.st_mtim.tv_nsec) + "\n" + ReadBytes(kSpec) + "\n" + kSubset;
        if (ReadBytes(out_ / ".key") != key || !fs::exists(out_ / "manifest.json")) {
            // Generation starts from an empty folder, because the listing test reports any file
            // that the new manifest does not name, and leftovers of an earlier subset would be
            // such files.
            fs::remove_all(out_);
            const std::string cmd = Quote(kTool) + " --out " + Quote(out_.string()) + " --spec " +
                                    Quote(kSpec) + " --only " + Quote(kSubset) + " > /dev/null";
            status_ = std::system(cmd.c_str());
            // The key is written last and only after success. A run that failed or was interrupted
            // therefore leaves no matching key, and the next process starts over instead of
            // reusing half a set.
            if (status_ == 0) std::ofstream(out_ / ".key", std::ios::binary) << key;
        } else {
            status_ = 0;
        }
        flock(lock, LOCK_UN);
        close(lock);
        if (status_ == 0) manifest_ = ReadJson(out_ / "manifest.json");
    }

    // A fatal failure in SetUp makes gtest skip the test's body, so no test reads a manifest that
    // was not made.
    void SetUp() override { ASSERT_EQ(status_, 0) << "the generator failed"; }

    // Copies the records of one kind in manifest order, which lets the tests hand them to worker
    // threads or keep them in their own lists.
    static std::vector<json> Records(const std::string& kind) {
        std::vector<json> r;
        for (const auto& a : manifest_["assets"]) {
            if (a["kind"] == kind) r.push_back(a);
        }
        return r;
    }
    // Returns a pointer into manifest_, valid as long as the manifest is left alone, or null when
    // there is no such record. A record without a chapter counts as chapter 0.
    static const json* Find(const std::string& kind, int chapter, const std::string& name) {
        for (const auto& a : manifest_["assets"]) {
            if (a["kind"] == kind && a.value("chapter", 0) == chapter && a["name"] == name)
                return &a;
        }
        return nullptr;
    }

    static fs::path out_;
    static int status_;
    static json manifest_;
};

fs::path DemoMediaTest::out_;
// Starts as a failure: if the lock file cannot be opened, SetUpTestSuite returns early, this stays
// -1 and SetUp fails the tests with its message.
int DemoMediaTest::status_ = -1;
json DemoMediaTest::manifest_;

TEST_F(DemoMediaTest, NamesFollowTheLookupRulesAndEveryFileIsListed) {
    // One name pattern per kind. A kind without an entry ends the test, so a new kind in the
    // manifest needs its pattern added here.
    const std::map<std::string, std::regex> patterns = {
        {"bg", std::regex("^(bg_\\d\\d[a-z]?|text_\\d\\d)-.+$")},
        // stills, and the gallery's plates and thumbnails
        {"cg", std::regex("^cg_(\\d\\d-\\d\\d_\\d\\d|\\d{3}(_b)?|thumb_\\d{3}|mvthumb_\\d\\d|"
                          "dif-\\d\\d_\\d\\d|car-\\d\\d_\\d\\d|car-\\d\\d-thum)$")},
        {"cut", std::regex("^cut_\\d\\d-.+$")},
        {"body", std::regex("^[BC]?\\d\\d_\\d\\d[ABC]\\d$")},
        {"emo", std::regex("^(0[0-5]|Append|Sub)$")},
        {"bgm", std::regex("^bgm_\\d\\d-.+$")},
        {"se", std::regex("^(se|loop)_\\d\\d-.+$")},
        {"voice", std::regex("^\\d\\d_\\d{4}$")},
        {"movie", std::regex("^mv_\\d\\d-.+$")},
        {"bgmov", std::regex("^bg.+$")},
        {"menu", std::regex("^(open|cursor|input|decide|cancel|confirm|choise|ng|phoneInput|"
                            "countdown_short|countdown_long)$")},
        {"builtin",
         std::regex("^(mv_03-タイトルムービー|mv_04-タイトル画面ループ|bgm_01-メインテーマ)$")},
    };
    // Paths relative to the output folder. The check runs both ways: what the manifest lists must
    // exist on disk, and what the folder walk below finds must be in this set.
    std::set<std::string> listed;
    std::set<std::string> menu;
    for (const auto& a : manifest_["assets"]) {
        const std::string kind = a["kind"], name = a["name"], file = a["file"];
        SCOPED_TRACE(kind + " " + name);
        ASSERT_EQ(patterns.count(kind), 1u);
        EXPECT_TRUE(std::regex_match(name, patterns.at(kind)));
        if (kind == "builtin" || kind == "menu") {
            EXPECT_EQ(file.rfind(kind + "/", 0), 0u);
        } else {
            // the folder names the archive the file goes into
            EXPECT_EQ(
                file.rfind("ch" + std::to_string(a["chapter"].get<int>()) + "/" + kind + "/", 0),
                0u);
        }
        EXPECT_TRUE(fs::is_regular_file(out_ / file)) << file;
        listed.insert(file);
        // An atlas is two files, the picture and its JSON description. Without this line the
        // folder walk would report the description as unlisted.
        if (a.contains("description")) listed.insert(a["description"].get<std::string>());
        if (kind == "menu") menu.insert(name);
    }
    EXPECT_EQ(menu.size(), 11u);  // the nine menu sounds and the two countdowns
    // the built-in resources live under their resource paths
    const std::map<std::string, std::string> builtin = {
        {"mv_03-タイトルムービー", "mv_03-title"},
        {"mv_04-タイトル画面ループ", "mv_04-title_loop"},
        {"bgm_01-メインテーマ", "bgm_01-main_theme"}};
    for (const auto& a : Records("builtin")) {
        EXPECT_EQ(a["resource"], builtin.at(a["name"]));
        EXPECT_EQ(fs::path(a["file"].get<std::string>()).stem().string(), a["resource"]);
    }
    for (const auto& e : fs::recursive_directory_iterator(out_)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), out_).string();
        // The manifest does not list itself, and .key comes from SetUpTestSuite, not from the
        // generator.
        if (rel == "manifest.json" || rel == ".key") continue;
        EXPECT_EQ(listed.count(rel), 1u) << "not in the manifest: " << rel;
    }
    // each archive kind of the chapter-2 set has something, so downloads can be tried
    for (const char* kind : {"bg", "bgm", "body", "emo", "cg", "cut", "se", "voice"}) {
        bool found = false;
        for (const auto& a : Records(kind))
            found |= a["chapter"] == 2;
        EXPECT_TRUE(found) << kind;
    }
}

TEST_F(DemoMediaTest, AtlasesHoldEveryFacePartOfEveryBodyAndFace) {
    std::map<std::string, json> atlases;  // "1/00" -> description
    for (const auto& a : Records("emo")) {
        atlases[std::to_string(a["chapter"].get<int>()) + "/" + a["name"].get<std::string>()] =
            ReadJson(out_ / a["description"].get<std::string>());
    }
    auto names = [](const json& atlas) {
        std::set<std::string> n;
        for (const auto& s : atlas["sprites"])
            n.insert(s["name"].get<std::string>());
        return n;
    };
    for (const char* a :
         {"1/00", "1/01", "1/02", "1/03", "1/04", "1/05", "1/Append", "1/Sub", "2/Sub"}) {
        EXPECT_EQ(atlases.count(a), 1u) << a;
    }
    int checked = 0;
    for (const auto& c : manifest_["characters"]) {
        const int id = c["id"];
        // characters 0 to 5 search their own atlas, every other one the "Sub" atlases in order
        std::vector<std::set<std::string>> search;
        // Gives the atlas key with two digits, so id 3 becomes 1/03. It is used for ids up to 5.
        char own[8];
        std::snprintf(own, sizeof own, "1/%02d", id);
        if (id <= 5)
            search.push_back(names(atlases[own]));
        else
            search = {names(atlases["1/Sub"]), names(atlases["2/Sub"])};
        std::vector<std::string> bodies = c["bodies"];
        for (const auto& b : c["ch2Bodies"])
            bodies.push_back(b);
        for (const std::string& body : bodies) {
            // The pose letter is the second character from the end: 01_01C1 has C there and is a
            // back view.
            const bool back = body[body.size() - 2] == 'C';
            for (int face = 1; face <= c["faces"].get<int>(); ++face) {
                for (char part : {'E', 'M'}) {
                    for (int frame = 0; frame < 3; ++frame) {
                        const std::string sprite = FrameName(FaceName(body, face), part, frame);
                        bool found = false;
                        for (const auto& s : search)
                            found |= s.count(sprite) == 1;
                        // back views have no face: those lookups are meant to miss
                        EXPECT_EQ(found, !back) << sprite;
                        ++checked;
                    }
                }
            }
        }
        // The extra parts are listed by their complete sprite names, so they are looked up as they
        // stand and not built with FrameName.
        const auto append = names(atlases["1/Append"]);
        for (const auto& part : c["parts"])
            EXPECT_EQ(append.count(part.get<std::string>()), 1u) << part;
    }
    // Guards against loops that pass because they had nothing to do: each body and face adds 2
    // parts times 3 frames, 6 lookups, so an almost empty character list would fall short.
    EXPECT_GT(checked, 500);

    // sprites stay inside their picture and never overlap
    for (const auto& [key, atlas] : atlases) {
        // Splits the key again: 2/Sub gives chapter 2 and the name Sub. This holds while chapters
        // have one digit.
        const auto* rec = Find("emo", key[0] - '0', key.substr(2));
        ASSERT_NE(rec, nullptr);
        const int w = (*rec)["width"], h = (*rec)["height"];
        std::vector<std::array<int, 4>> rects;
        for (const auto& s : atlas["sprites"]) {
            // A rectangle is x, y, width and height in pixels of the atlas picture. Comparing each
            // one with those before it covers every pair once.
            const std::array<int, 4> r = {s["rect"][0], s["rect"][1], s["rect"][2], s["rect"][3]};
            EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= w && r[1] + r[3] <= h)
                << s["name"];
            for (const auto& o : rects) {
                // Touching edges count as apart: a sprite at x 0 with width 10 and one at x 10
                // share no pixel, as 0 + 10 <= 10.
                const bool apart = r[0] + r[2] <= o[0] || o[0] + o[2] <= r[0] ||
                                   r[1] + r[3] <= o[1] || o[1] + o[3] <= r[1];
                EXPECT_TRUE(apart) << key << " " << s["name"];
            }
            rects.push_back(r);
        }
    }
}

TEST_F(DemoMediaTest, FacePartsPlacedByTheirPivotsLandOnTheFace) {
    // Place each eye and mouth frame as the player does, by its pivot over the body's own pivot,
    // and require it to land on the face: nearly every pixel it draws lies over the character's
    // skin, and the mouth sits below the eyes.
    std::map<int, std::array<int, 3>> skin;
    const json spec = ReadJson(kSpec);
    for (const auto& c : spec["characters"]) {
        // The colour is written as a # and six hex digits, hence the offsets 1, 3 and 5: #ffe0c8
        // gives 255, 224 and 200.
        const std::string hex = c["skin"];
        skin[c["id"].get<int>()] = {std::stoi(hex.substr(1, 2), nullptr, 16),
                                    std::stoi(hex.substr(3, 2), nullptr, 16),
                                    std::stoi(hex.substr(5, 2), nullptr, 16)};
    }
    // Each picture is decoded once and kept. References into a std::map stay valid when more
    // entries are added, so atlasPx and bodyPx can be held at the same time.
    std::map<std::string, Rgba> pictures;
    auto picture = [&](const std::string& file) -> const Rgba& {
        auto it = pictures.find(file);
        if (it == pictures.end()) it = pictures.emplace(file, LoadPng(out_ / file)).first;
        return it->second;
    };
    int placed = 0;
    for (const auto& body : Records("body")) {
        const std::string name = body["name"];
        if (name[name.size() - 2] == 'C') continue;
        const int id = body["character"];
        const std::string face = FaceName(name, 1);
        char own[8];
        std::snprintf(own, sizeof own, "%02d", id);
        std::vector<const json*> candidates = {Find("emo", 1, own)};
        if (id > 5) candidates = {Find("emo", 1, "Sub"), Find("emo", 2, "Sub")};
        const json* atlasRec = nullptr;
        json atlas;
        for (const json* c : candidates) {
            // The first atlas that holds the face's first eye frame wins, and the later candidates
            // are skipped, in keeping with the search order of the atlas test. The description is
            // copied out because d ends with the loop step.
            if (!c || atlasRec) continue;
            const json d = ReadJson(out_ / (*c)["description"].get<std::string>());
            for (const auto& sp : d["sprites"]) {
                if (sp["name"] == FrameName(face, 'E', 0)) atlasRec = c, atlas = d;
            }
        }
        ASSERT_NE(atlasRec, nullptr) << name;
        const Rgba& atlasPx = picture((*atlasRec)["file"]);
        const Rgba& bodyPx = picture(body["file"]);
        ASSERT_GT(bodyPx.width, 0);
        const auto& tone = skin.at(id);
        // A pixel counts as skin when it is fully opaque and each channel is less than 48 from the
        // character's tone, which leaves room for shading: a tone of 200 accepts 153 to 247.
        // Coordinates are not checked here; the bounds assertion further down does that first.
        auto onSkin = [&](int x, int y) {
            const uint8_t* p = &bodyPx.px[(static_cast<size_t>(y) * bodyPx.width + x) * 4];
            return p[3] == 255 && std::abs(p[0] - tone[0]) < 48 && std::abs(p[1] - tone[1]) < 48 &&
                   std::abs(p[2] - tone[2]) < 48;
        };
        // Pivots are fractions of the picture, measured from its left and its bottom edge, while
        // pixel rows count from the top. For a body 700 high a pivot y of 0 therefore becomes 700,
        // the bottom edge.
        const double originX = body["pivot"][0].get<double>() * bodyPx.width;
        const double originY =
            (1 - body["pivot"][1].get<double>()) * bodyPx.height;  // from the top
        double eyeY = -1, mouthY = -1;
        for (const auto& sp : atlas["sprites"]) {
            const std::string sprite = sp["name"];
            // The underscore belongs to the prefix so that a longer face number beginning with the
            // same digits would not match.
            if (sprite.rfind(face + "_", 0) != 0) continue;
            SCOPED_TRACE(name + " " + sprite);
            const bool eye = sprite[sprite.size() - 3] == 'E';
            const int sx = sp["rect"][0], sy = sp["rect"][1], sw = sp["rect"][2],
                      sh = sp["rect"][3];
            // Puts the sprite's pivot on the body's. A pivot may lie far outside the sprite's own
            // 0 to 1 range: with originY 700, a sprite 20 high and a pivot y of -25, top is 700 -
            // 26 * 20 = 180.
            const double left = originX - sp["pivot"][0].get<double>() * sw;
            const double top = originY - (1 - sp["pivot"][1].get<double>()) * sh;
            const int bx = static_cast<int>(std::lround(left)),
                      by = static_cast<int>(std::lround(top));
            ASSERT_TRUE(bx >= 0 && by >= 0 && bx + sw <= bodyPx.width && by + sh <= bodyPx.height);
            int drawn = 0, skinned = 0;
            for (int y = 0; y < sh; ++y) {
                for (int x = 0; x < sw; ++x) {
                    // Pixels less than about half opaque, such as soft edges, are not judged.
                    if (atlasPx.Alpha(sx + x, sy + y) < 128) continue;
                    ++drawn;
                    skinned += onSkin(bx + x, by + y);
                }
            }
            EXPECT_GT(drawn, 20);
            // The share is worked out in whole numbers: of 200 drawn pixels an eye frame needs 170
            // on the skin and a mouth frame 190.
            EXPECT_GE(skinned, drawn * (eye ? 85 : 95) / 100);
            (eye ? eyeY : mouthY) = top + sh / 2.0;
            ++placed;
        }
        // Rows grow downwards, so the mouth must have the larger value. Each value is the centre
        // of the last frame seen of its part, and a face without mouth frames keeps -1 and fails
        // here.
        EXPECT_GT(mouthY, eyeY + 30) << name;
    }
    EXPECT_GT(placed, 200);
}

TEST_F(DemoMediaTest, PicturesDecodeAtTheirListedSize) {
    int decoded = 0;
    for (const char* kind : {"bg", "cg", "cut", "body", "emo"}) {
        for (const auto& a : Records(kind)) {
            SCOPED_TRACE(a["file"].get<std::string>());
            const Rgba img = LoadPng(out_ / a["file"].get<std::string>());
            // Fatal on purpose: the checks below index into px, which is empty when the picture
            // did not decode.
            ASSERT_GT(img.width, 0);
            EXPECT_EQ(img.width, a["width"].get<int>());
            EXPECT_EQ(img.height, a["height"].get<int>());
            const std::string k = kind;
            if (k == "bg" || k == "cg") {
                // The gallery's thumbnails are a fifth of a still.
                const bool thumbnail =
                    a["name"].get<std::string>().find("thumb_") != std::string::npos;
                // The text thumb_ occurs in cg_thumb_001 and in cg_mvthumb_01 but not in
                // cg_car-01-thum, which must therefore have the full 1280x720.
                EXPECT_EQ(img.width, thumbnail ? 256 : 1280);
                EXPECT_EQ(img.height, thumbnail ? 144 : 720);
                bool opaque = true;
                for (size_t i = 3; i < img.px.size(); i += 4)
                    opaque &= img.px[i] == 255;
                EXPECT_TRUE(opaque);
            }
            if (k == "body") {
                // standing on the bottom edge with a transparent surround
                EXPECT_EQ(img.height, 700);
                EXPECT_EQ(img.Alpha(img.width / 2, img.height - 1), 255);
                EXPECT_EQ(img.Alpha(0, 0), 0);
            }
            ++decoded;
        }
    }
    EXPECT_GT(decoded, 60);
}

TEST_F(DemoMediaTest, VoiceLoudnessRisesAndFallsSyllableBySyllable) {
    // The portraits judge a voice every three frames (50 ms) by the log of its peak-to-peak
    // level: a rise above 0.1 opens the mouth a step, a fall below -0.25 closes it, a level below
    // -2 is silence. Changing vowels alone move the level a little; what shows syllables is a
    // dip of at least 0.5 between louder stretches that is not a pause, and pauses between words.
    const auto voices = Records("voice");
    EXPECT_GE(voices.size(), 40u);
    const auto decoded = ParallelMap(
        voices, [](const json& v) { return DecodeMono(out_ / v["file"].get<std::string>()); });
    int allDips = 0;
    for (size_t n = 0; n < voices.size(); ++n) {
        const json& v = voices[n];
        SCOPED_TRACE(v["name"].get<std::string>());
        const std::vector<float>& s = decoded[n];
        const double seconds = static_cast<double>(s.size()) / 44100;
        EXPECT_NEAR(seconds, v["seconds"].get<double>(), 0.05);
        ASSERT_GT(seconds, 1.0);
        std::vector<double> level;
        // 2205 samples are 50 ms at 44100 Hz. A shorter rest at the end is left out.
        for (size_t i = 0; i + 2205 <= s.size(); i += 2205) {
            float hi = -1e9f, lo = 1e9f;
            for (size_t k = i; k < i + 2205; ++k)
                hi = std::max(hi, s[k]), lo = std::min(lo, s[k]);
            // The level is the base-10 logarithm of the peak-to-peak height: 2.0, the full range,
            // gives about 0.3 and 0.01 gives -2. A window without movement is set to -9, as the
            // logarithm of 0 has no finite value.
            level.push_back(hi - lo > 0 ? std::log10(hi - lo) : -9);
        }
        int rises = 0, pauses = 0, dips = 0;
        double loudest = -9;
        for (size_t i = 1; i < level.size(); ++i) {
            rises += level[i] - level[i - 1] > 0.1;
            loudest = std::max(loudest, level[i]);
        }
        bool inDip = false;
        // Three windows are needed on either side, so the first and last three are not judged.
        // pauses counts silent windows, not separate pauses.
        for (size_t i = 3; i + 3 < level.size(); ++i) {
            pauses += level[i] < -2;
            const double before = std::max({level[i - 3], level[i - 2], level[i - 1]});
            const double after = std::max({level[i + 1], level[i + 2], level[i + 3]});
            // With 0.5 as the step, the window has less than a third of the height of the loudest
            // neighbours on both sides. Between -0.3 and -0.4 a level of -1.0 is a dip, since it
            // is under -0.8 and -0.9; a level of -2.1 would count as a pause instead.
            const bool dip = level[i] >= -2 && level[i] <= before - 0.5 && level[i] <= after - 0.5;
            // Neighbouring windows of one dip are counted once, when it begins.
            dips += dip && !inDip;
            inDip = dip;
        }
        EXPECT_GE(rises, seconds * 2);
        EXPECT_GE(dips, 2);
        EXPECT_GE(pauses, 1);
        EXPECT_GT(loudest, -0.5);
        allDips += dips;
    }
    // Stricter than the limit for a single voice: one may have 2 dips, but the average must reach
    // 3.
    EXPECT_GE(allDips, static_cast<int>(voices.size()) * 3);
}

TEST_F(DemoMediaTest, SoundsAreVorbisOfTheirListedLength) {
    std::vector<json> sounds;
    for (const char* kind : {"bgm", "se", "menu", "builtin"}) {
        for (const auto& a : Records(kind)) {
            // The built-in resources include movies, so the extension decides what is tested here.
            if (fs::path(a["file"].get<std::string>()).extension() == ".ogg") sounds.push_back(a);
        }
    }
    EXPECT_GE(sounds.size(), 20u);
    const auto probes = ParallelMap(
        sounds, [](const json& a) { return Probe(out_ / a["file"].get<std::string>()); });
    for (size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE(sounds[i]["file"].get<std::string>());
        const json& p = probes[i];
        ASSERT_FALSE(p["streams"].empty());
        EXPECT_EQ(p["streams"][0]["codec_name"], "vorbis");
        EXPECT_NEAR(std::stod(p["format"]["duration"].get<std::string>()),
                    sounds[i]["seconds"].get<double>(), 0.05);
    }
}

// Movies of one manifest: size by flag, length and sound track as listed.
void CheckMovies(const fs::path& dir, const json& manifest, int& checked) {
    // Movies are picked by extension, so those among the built-in resources are checked along with
    // the other kinds. checked goes up for each one, and the caller compares it with an exact
    // number, so a missing movie is noticed.
    for (const auto& a : manifest["assets"]) {
        const std::string file = a["file"];
        if (fs::path(file).extension() != ".mp4") continue;
        SCOPED_TRACE(file);
        const json p = Probe(dir / file);
        int videos = 0, sounds = 0;
        for (const auto& s : p["streams"]) {
            if (s["codec_type"] == "video") {
                ++videos;
                EXPECT_EQ(s["width"], a["width"]);
                EXPECT_EQ(s["height"], a["height"]);
            }
            sounds += s["codec_type"] == "audio";
        }
        EXPECT_EQ(videos, 1);
        EXPECT_EQ(sounds, a["sound"].get<bool>() ? 1 : 0);
        const int w = a["width"], h = a["height"];
        std::pair<int, int> expected{1280, 720};
        if (a["wide"].get<bool>())
            expected = {1920, 720};  // wide wins over tall
        else if (a["tall"].get<bool>())
            expected = {1280, 1440};
        // This compares the manifest's size with the one its flags call for; the stream's real
        // size was compared with the manifest above.
        EXPECT_EQ(std::make_pair(w, h), expected);
        const double duration = std::stod(p["format"]["duration"].get<std::string>());
        EXPECT_NEAR(duration, a["seconds"].get<double>(), 0.1);
        if (a["name"] == "mv_03-タイトルムービー") {
            EXPECT_TRUE(duration >= 8 && duration <= 12);
        }
        if (a["name"] == "mv_04-タイトル画面ループ") {
            EXPECT_NEAR(duration, 6, 0.5);
        }
        ++checked;
    }
}

TEST_F(DemoMediaTest, MoviesProbeWithTheirSizeLengthAndSound) {
    int checked = 0;
    CheckMovies(out_, manifest_, checked);
    EXPECT_EQ(checked, 2);
}

#ifdef ADV_WITH_DEMO_BUILD
// Does not use the fixture: it reads the folder the build has staged and runs no generator. The
// expected count must follow when movies are added to or taken from the demo content.
TEST(DemoMediaStagingTest, EveryMovieOfTheBuiltContentProbesAsListed) {
    // The full set, title movies included, as the build made it in this build folder.
    const fs::path staging = fs::path(ADV_BUILD_DIR) / "content-staging";
    ASSERT_TRUE(fs::exists(staging / "manifest.json")) << "no demo content built in " << staging;
    int checked = 0;
    CheckMovies(staging, ReadJson(staging / "manifest.json"), checked);
    EXPECT_EQ(checked, 7);
}
#endif

TEST_F(DemoMediaTest, SameSourcesGiveTheSameBytes) {
    const fs::path again = out_.string() + "-again";
    // An earlier run that stopped at an assertion leaves this folder behind, so it is cleared
    // before use as well as at the end.
    fs::remove_all(again);
    // Four names give five files, because the Sub atlas consists of a picture and a description.
    const std::vector<std::string> files = {"ch1/bg/bg_02a-教室（昼）.png", "ch1/emo/Sub.png",
                                            "ch1/emo/Sub.json", "ch1/voice/00_0001.ogg",
                                            "ch1/se/se_01-チャイム.ogg"};
    const std::string cmd = Quote(kTool) + " --out " + Quote(again.string()) + " --spec " +
                            Quote(kSpec) + " --jobs 2 --only " +
                            Quote("bg_02a-教室（昼）,Sub,00_0001,se_01-チャイム") + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const auto& f : files) {
        const std::string a = ReadBytes(out_ / f), b = ReadBytes(again / f);
        // Two missing files would both read as empty and compare equal, so emptiness is checked
        // first. The comparison is a plain truth value to keep binary content out of the failure
        // message.
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_TRUE(a == b) << f;
    }
    fs::remove_all(again);
}

TEST(DemoMediaSpecTest, RefusesDescriptionsThatBreakTheNamingRules) {
    const json good = ReadJson(kSpec);
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a body of another character",
         [](json& j) { j["characters"][0]["bodies"].push_back("01_01A1"); },
         "does not name character"},
        {"a body that is no body name",
         [](json& j) { j["characters"][0]["bodies"].push_back("00_01D1"); },
         "does not name character"},
        {"a chapter-2 body without chapter-1 faces",
         [](json& j) { j["characters"][1]["ch2Bodies"].push_back("B01_01B1"); },
         "has no chapter-1 face set"},
        {"a still outside the cg family", [](json& j) { j["stills"][0]["name"] = "st_01-01_01"; },
         "still names begin with cg"},
        {"a voice made twice",
         [](json& j) {
             // Voice 00_0001 already exists in chapter 1, so this case requires voice names to be
             // unique across the chapters and not just within one.
             j["voices"].push_back(json{{"characters", {0}}, {"numbers", {1}}, {"chapter", 2}});
         },
         "duplicate voice name 00_0001"},
        {"a part named unlike a body",
         [](json& j) { j["characters"][0]["parts"].push_back("blush"); }, "must be named like"},
    };
    const testsupport::TempFolder folder;
    const fs::path dir = folder.Path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a fresh copy, so the description holds one broken rule at a time and
        // the message can be tied to it.
        json spec = good;
        c.change(spec);
        std::ofstream(dir / "media.json") << spec.dump();
        // Error output is joined to standard output and the shell prints the exit status as a last
        // line, because ReadCommand returns neither by itself.
        const std::string output = ReadCommand(
            Quote(kTool) + " --out " + Quote((dir / "out").string()) + " --spec " +
            Quote((dir / "media.json").string()) + " --only nothing 2>&1; echo \"exit $?\"");
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_NE(output.find("exit 1"), std::string::npos) << output;
    }
}

}  // namespace
