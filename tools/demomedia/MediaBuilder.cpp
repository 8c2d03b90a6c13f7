/*
 * Turns the loaded media list into pool jobs that draw, compose or encode assets and record them
 * in the manifest. Planning happens on the calling thread: it filters, makes folders, works out
 * paths and queues closures, but renders nothing. The closures run later on pool threads, so they
 * hold copies of loop values, pointers into the spec and the builder's this; spec and builder must
 * outlive the pool's run. The order is Plan, then the pool's Run, then WriteManifest, because a
 * job adds its record only after its file is written.
 */
#include "MediaBuilder.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "AtlasPacker.h"
#include "BackgroundArt.h"
#include "CollectionArt.h"
#include "Ffmpeg.h"
#include "GalleryArt.h"
#include "MovieMaker.h"
#include "MusicComposer.h"
#include "PortraitArt.h"
#include "PortraitName.h"
#include "Rng.h"
#include "SoundEffects.h"
#include "StillArt.h"
#include "VoiceSynth.h"

namespace demomedia {

namespace {
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr double kVoiceQuality = 2;
constexpr double kSoundQuality = 3;
constexpr double kMusicQuality = 2;

// Characters 0 to 5 have an atlas of their own named by two digits, so 3 gives "03"; any other
// number shares "Sub".
std::string AtlasFor(int character) {
    if (character >= 0 && character <= 5) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d", character);
        return buf;
    }
    return "Sub";
}
}  // namespace

// The spec is kept by reference, not copied. The filter list becomes a set, so repeated entries do
// no harm.
MediaBuilder::MediaBuilder(const MediaSpec& spec, std::string outDir, std::vector<std::string> only)
    : spec_(spec), out_(std::move(outDir)), only_(only.begin(), only.end()) {}

// Kinds and asset names sit in the same set, so one filter entry can select a whole kind or a
// single asset. An empty set accepts everything.
bool MediaBuilder::Wanted(const std::string& kind, const std::string& name) const {
    return only_.empty() || only_.count(kind) || only_.count(name);
}

// Chapter 2 maps to ch2 and any other number to ch1. The directory is created here, during
// planning, so the jobs can write into it straight away; calling it again for an existing folder
// is harmless.
std::string MediaBuilder::Folder(int chapter, const std::string& kind) const {
    const std::string dir = out_ + "/" + (chapter == 2 ? "ch2/" : "ch1/") + kind;
    fs::create_directories(dir);
    return dir;
}

// The path must start with the output folder and one separator, as the paths built in this class
// do. With the folder "out", "out/ch1/bg/x.png" loses four characters and becomes "ch1/bg/x.png".
std::string MediaBuilder::Relative(const std::string& path) const {
    return path.substr(out_.size() + 1);
}

// Only queues work. The character list is set in full whatever the filter says, and SetCharacters
// takes no lock, so this must finish before the pool starts running jobs.
void MediaBuilder::Plan(JobPool& pool) {
    PlanPictures(pool);
    PlanPortraits(pool);
    PlanSounds(pool);
    PlanMovies(pool);
    PlanCollection(pool);
    json chars = json::array();
    for (const auto& c : spec_.characters) {
        json j;
        j["id"] = c.id;
        j["name"] = c.name;
        j["chapter"] = c.chapter;
        j["faces"] = c.faces;
        j["atlas"] = AtlasFor(c.id);
        j["bodies"] = c.bodies;
        j["ch2Bodies"] = c.ch2Bodies;
        j["parts"] = c.parts;
        chars.push_back(std::move(j));
    }
    manifest_.SetCharacters(std::move(chars));
}

// Call this once the pool has finished. A job that threw before its last step has no record here.
void MediaBuilder::WriteManifest() {
    manifest_.Write(out_ + "/manifest.json", spec_.pixelsPerUnit);
}

void MediaBuilder::PlanPictures(JobPool& pool) {
    // Shared by the picture lists, which differ only in kind and drawing function. The outer
    // lambda may capture by reference because it is used only inside this method, but the job
    // outlives the method and so copies the picture, path and drawing function.
    auto picture = [&](const MediaSpec::Picture& pic, const std::string& kind, auto draw) {
        if (!Wanted(kind, pic.name)) return;
        const std::string path = Folder(pic.chapter, kind) + "/" + pic.name + ".png";
        pool.Add(kind + " " + pic.name, 0.4, [this, pic, kind, path, draw] {
            const Image img = draw(pic);
            // Only "cut" pictures pass false here, the same value the bodies pass when they are
            // saved.
            const bool opaque = kind != "cut";
            img.SavePng(path, opaque);
            // A pivot height of 0.5 puts the pivot in the middle of the picture; bodies use 0.0
            // instead.
            manifest_.Add(PictureRecord(kind, pic.chapter, pic.name, path, img, 0.5));
        });
    };
    // A lambda cannot capture a member of the spec by name, so the font is copied to a local that
    // each drawing function then copies.
    const std::string font = spec_.font;
    for (const auto& p : spec_.backgrounds)
        picture(p, "bg",
                [font](const MediaSpec::Picture& q) { return BackgroundArt::Draw(q, font); });
    // Text pictures go out under the kind "bg", so they share the folder and the filter word of
    // the backgrounds. Load keeps the names of the two lists distinct for that reason.
    for (const auto& p : spec_.texts)
        picture(p, "bg", [font](const MediaSpec::Picture& q) {
            return BackgroundArt::DrawTextPicture(q, font);
        });
    for (const auto& p : spec_.stills)
        picture(p, "cg", [](const MediaSpec::Picture& q) { return StillArt::DrawStill(q); });
    for (const auto& p : spec_.items)
        picture(p, "cut", [](const MediaSpec::Picture& q) { return StillArt::DrawItem(q); });
    // Gallery pictures need the whole spec, not just their own entry, so a pointer to it is
    // captured instead of a copy.
    const MediaSpec* spec = &spec_;
    for (const auto& p : spec_.galleryPictures)
        picture(p, "cg", [spec, font](const MediaSpec::Picture& q) {
            return GalleryArt::Draw(q, *spec, font);
        });
}

void MediaBuilder::PlanPortraits(JobPool& pool) {
    // bodies, one job each
    for (const auto& c : spec_.characters) {
        auto body = [&](const std::string& name, int chapter) {
            if (!Wanted("body", name)) return;
            const std::string path = Folder(chapter, "body") + "/" + name + ".png";
            // Points into the spec's character list, which must not change while jobs are waiting
            // or running.
            const MediaSpec::Character* ch = &c;
            pool.Add("body " + name, 0.3, [this, ch, name, chapter, path] {
                const PortraitName n = PortraitName::ParseBody(name);
                const Image img = PortraitArt::DrawBody(*ch, n);
                img.SavePng(path, false);
                // Pivot height 0.0 sets the pivot on the picture's edge rather than its centre, so
                // bodies of different heights share a base line.
                json r = PictureRecord("body", chapter, name, path, img, 0.0);
                r["character"] = n.personId;
                manifest_.Add(std::move(r));
            });
        };
        for (const auto& b : c.bodies)
            body(b, c.chapter);
        for (const auto& b : c.ch2Bodies)
            body(b, 2);
    }

    // face-part atlases: which face sets go into which atlas of which chapter set
    struct FaceSet {
        const MediaSpec::Character* character;
        PortraitName face;
    };
    // Keyed by chapter and atlas name, with one job per key. Characters sharing an atlas are
    // gathered here in spec order, so its sprites are added in the same order on each run.
    std::map<std::pair<int, std::string>, std::vector<FaceSet>> atlases;
    std::map<std::pair<int, std::string>,
             std::vector<std::pair<const MediaSpec::Character*, PortraitName>>>
        appends;
    for (const auto& c : spec_.characters) {
        // Bodies with the same face base share one set of eyes and mouths, so the face is drawn
        // once for them all.
        std::map<std::string, std::pair<PortraitName, int>> sets;  // face base -> name, chapter
        auto consider = [&](const std::string& body, int chapter) {
            const PortraitName n = PortraitName::ParseBody(body);
            if (n.pose == 'C') return;  // seen from behind: no face, and its lookups stay silent
            // The first body with a given base supplies the name, and the lowest chapter among
            // them wins. A base used in chapters 1 and 2 is therefore made only for chapter 1.
            auto it = sets.find(n.FaceBase());
            if (it == sets.end())
                sets.emplace(n.FaceBase(), std::make_pair(n, chapter));
            else
                it->second.second = std::min(it->second.second, chapter);
        };
        for (const auto& b : c.bodies)
            consider(b, c.chapter);
        for (const auto& b : c.ch2Bodies)
            consider(b, 2);
        for (const auto& [base, entry] : sets) {
            // Characters 0 to 5 have their faces in chapter 1 only, and Load checks that their
            // chapter-2 bodies can use them. For others the chapter decides: if character 7 has
            // base A in chapter 1 and base B only in chapter 2, A goes to chapter 1's "Sub" atlas
            // and B to chapter 2's.
            const int chapter = c.id <= 5 ? 1 : entry.second;
            atlases[{chapter, AtlasFor(c.id)}].push_back({&c, entry.first});
        }
        // The chapter is fixed at 1 because Load refuses parts on a character of another chapter.
        for (const auto& part : c.parts)
            appends[{1, "Append"}].push_back({&c, PortraitName::ParsePart(part)});
    }
    // The filter sees only the atlas name, so "Sub" selects that atlas in both chapters.
    for (auto& entry : atlases) {
        const int chapter = entry.first.first;
        const std::string atlas = entry.first.second;
        // Although this is a reference, capturing it by value in the job copies the whole vector,
        // so the job does not depend on the local map.
        const auto& sets = entry.second;
        if (!Wanted("emo", atlas)) continue;
        const std::string folder = Folder(chapter, "emo");
        pool.Add("emo " + std::to_string(chapter) + "/" + atlas, 2.0,
                 [this, chapter, atlas, folder, sets] {
                     AtlasPacker packer;
                     // Inside this loop fs is the face set and hides the filesystem alias of the
                     // same name.
                     for (const FaceSet& fs : sets) {
                         // Faces count from 1 and frames from 0. A character with 4 faces gives 4
                         // x 3 frames x 2 sprites, eyes and mouth, which makes 24 sprites for each
                         // face set.
                         for (int face = 1; face <= fs.character->faces; ++face) {
                             for (int frame = 0; frame < 3; ++frame) {
                                 PortraitArt::Sprite e =
                                     PortraitArt::DrawEyes(*fs.character, fs.face, face, frame);
                                 packer.Add({fs.face.EyeName(face, frame), e.image, e.PivotX(),
                                             e.PivotY()});
                                 PortraitArt::Sprite m =
                                     PortraitArt::DrawMouth(fs.face, face, frame);
                                 packer.Add({fs.face.MouthName(face, frame), m.image, m.PivotX(),
                                             m.PivotY()});
                             }
                         }
                     }
                     AddEmoAtlas(packer, chapter, folder, atlas);
                 });
    }
    for (auto& entry : appends) {
        const int chapter = entry.first.first;
        const std::string atlas = entry.first.second;
        const auto& parts = entry.second;
        if (!Wanted("emo", atlas)) continue;
        const std::string folder = Folder(chapter, "emo");
        pool.Add("emo " + atlas, 0.5, [this, chapter, atlas, folder, parts] {
            AtlasPacker packer;
            for (const auto& [ch, name] : parts) {
                PortraitArt::Sprite s = PortraitArt::DrawPart(*ch, name);
                // the part's full name, e.g. "00_01A-parts01_照れ"
                char prefix[32];
                std::snprintf(prefix, sizeof prefix, "%s%02d_%s%c-parts%02d_", name.size.c_str(),
                              name.personId, name.costume.c_str(), name.pose, name.partNumber);
                // The label is joined as a std::string after formatting, so its length does not
                // count against the 32-byte buffer.
                packer.Add({prefix + name.partLabel, s.image, s.PivotX(), s.PivotY()});
            }
            AddEmoAtlas(packer, chapter, folder, atlas);
        });
    }
}

nlohmann::ordered_json MediaBuilder::PictureRecord(const std::string& kind, int chapter,
                                                   const std::string& name, const std::string& path,
                                                   const Image& image, double pivotY) const {
    json r;
    r["kind"] = kind;
    r["chapter"] = chapter;
    r["name"] = name;
    r["file"] = Relative(path);
    r["width"] = image.Width();
    r["height"] = image.Height();
    // Both values are numbers, so the braces make a two-element JSON array, such as [0.5, 0.0] for
    // a body.
    r["pivot"] = {0.5, pivotY};
    return r;
}

// Runs inside a job, with a packer that belongs to that job alone; only the manifest is shared,
// and that locks itself.
void MediaBuilder::AddEmoAtlas(AtlasPacker& packer, int chapter, const std::string& folder,
                               const std::string& atlas) {
    int w = 0, h = 0;
    // Taken before Write, so it is the number of sprites added, whatever packing does to the
    // packer.
    const size_t count = packer.Count();
    packer.Write(folder, atlas, spec_.pixelsPerUnit, w, h);
    json r;
    r["kind"] = "emo";
    r["chapter"] = chapter;
    r["name"] = atlas;
    // The two paths are put together here from the folder and atlas name given to Write, so they
    // must stay in step with the files it produces.
    r["file"] = Relative(folder + "/" + atlas + ".png");
    r["description"] = Relative(folder + "/" + atlas + ".json");
    r["width"] = w;
    r["height"] = h;
    r["sprites"] = count;
    manifest_.Add(std::move(r));
}

// There is a single atlas for the whole program, so it has no chapter folder and its record has no
// chapter. The filter word "collection" is both its kind and its name.
void MediaBuilder::PlanCollection(JobPool& pool) {
    if (!Wanted("collection", "collection")) return;
    const std::string dir = out_ + "/collection";
    fs::create_directories(dir);
    pool.Add("collection atlas", 3.0, [this, dir] {
        std::vector<std::string> memorabilia, glossary, missing;
        // The names come from the contents file in the source tree fixed at build time, not from
        // the media list.
        CollectionArt::ReadNames(std::string(ADV_SOURCE_DIR) + "/data/contents.json", memorabilia,
                                 glossary);
        AtlasPacker packer;
        CollectionArt::Draw(spec_, memorabilia, glossary, packer, missing);
        // Names without a picture stop the job before anything is written. The pool reports the
        // exception under the job's label, and only the first missing name is given.
        if (!missing.empty())
            throw std::runtime_error("the media list has no picture " + missing.front());
        int w = 0, h = 0;
        const size_t count = packer.Count();
        // One pixel per interface unit: the menus show the pictures at their own size.
        packer.Write(dir, "collection", 100, w, h);
        json r;
        r["kind"] = "collection";
        r["name"] = "collection";
        r["file"] = Relative(dir + "/collection.png");
        r["description"] = Relative(dir + "/collection.json");
        r["width"] = w;
        r["height"] = h;
        r["sprites"] = count;
        manifest_.Add(std::move(r));
    });
}

// Common end of the sound jobs. Menu and built-in sounds belong to no chapter, so the argument is
// ignored for them, and "resource" appears only when one is given.
void MediaBuilder::AddAudio(const std::string& kind, int chapter, const std::string& name,
                            const std::string& path, double seconds, int channels, bool loop,
                            const std::string& resource) {
    json r;
    r["kind"] = kind;
    if (kind != "menu" && kind != "builtin") r["chapter"] = chapter;
    r["name"] = name;
    if (!resource.empty()) r["resource"] = resource;
    r["file"] = Relative(path);
    // Rounds to whole milliseconds by adding a half and truncating: 1.23456 s becomes 1235.06,
    // then 1235, and is stored as 1.235. This holds for lengths of zero or more.
    r["seconds"] = static_cast<double>(static_cast<long long>(seconds * 1000 + 0.5)) / 1000;
    r["channels"] = channels;
    r["loop"] = loop;
    manifest_.Add(std::move(r));
}

void MediaBuilder::PlanSounds(JobPool& pool) {
    for (const auto& m : spec_.music) {
        const bool builtin = !m.builtin.empty();
        // A built-in piece is made for the filter word "builtin" as well as for "bgm" or its own
        // name.
        if (!Wanted(builtin ? "builtin" : "bgm", m.name) && !Wanted("bgm", m.name)) continue;
        std::string path;
        if (builtin) {
            fs::create_directories(out_ + "/builtin");
            // The file is named after the resource, while the record keeps the piece's own name
            // and carries the resource beside it.
            path = out_ + "/builtin/" + m.builtin + ".ogg";
        } else {
            path = Folder(m.chapter, "bgm") + "/" + m.name + ".ogg";
        }
        // The cost is the playing time at four beats a bar, times 0.08. For 32 bars at tempo 120
        // that is 128 beats, 64 seconds, and a cost of 5.12.
        pool.Add("bgm " + m.name, m.bars * 4 * 60.0 / m.tempo * 0.08, [this, m, path, builtin] {
            const AudioBuffer b = MusicComposer::Compose(m);
            Ffmpeg::EncodeVorbis(b.Samples(), 2, AudioBuffer::kRate, path, kMusicQuality);
            AddAudio(builtin ? "builtin" : "bgm", m.chapter, m.name, path, b.Seconds(), 2, true,
                     m.builtin);
        });
    }
    for (const auto& s : spec_.sounds) {
        if (!Wanted("se", s.name)) continue;
        const std::string path = Folder(s.chapter, "se") + "/" + s.name + ".ogg";
        pool.Add("se " + s.name, 0.2, [this, s, path] {
            // The last argument is a hash of the name, so it is the same on each run and does not
            // depend on which thread takes the job.
            const AudioBuffer b =
                SoundEffects::Make(s.recipe, s.seconds, Rng::Hash(s.name.c_str()));
            Ffmpeg::EncodeVorbis(b.Samples(), 1, AudioBuffer::kRate, path, kSoundQuality);
            AddAudio("se", s.chapter, s.name, path, b.Seconds(), 1, s.loop);
        });
    }
    for (const auto& name : spec_.menuSounds) {
        if (!Wanted("menu", name)) continue;
        fs::create_directories(out_ + "/menu");
        const std::string path = out_ + "/menu/" + name + ".ogg";
        pool.Add("menu " + name, 0.1, [this, name, path] {
            // A menu sound's name is also its recipe. The length passed is 0, the value Load gives
            // a sound with no "seconds".
            const AudioBuffer b = SoundEffects::Make(name, 0, Rng::Hash(name.c_str()));
            Ffmpeg::EncodeVorbis(b.Samples(), 1, AudioBuffer::kRate, path, kSoundQuality);
            AddAudio("menu", 0, name, path, b.Seconds(), 1, false);
        });
    }
    for (const auto& set : spec_.voices) {
        for (int c : set.characters) {
            const MediaSpec::Character* ch = spec_.FindCharacter(c);
            // A voice set may name a character who is not in the list, since Load checks only the
            // number's range. Such a voice gets 200, which is also Load's default pitch.
            const double pitch = ch ? ch->pitch : 200;
            for (int n : set.numbers) {
                const std::string name = MediaSpec::VoiceName(c, n);
                if (!Wanted("voice", name)) continue;
                const std::string path = Folder(set.chapter, "voice") + "/" + name + ".ogg";
                const int chapter = set.chapter;
                pool.Add("voice " + name, 0.15, [this, c, n, pitch, name, path, chapter] {
                    const AudioBuffer b = VoiceSynth::Speak(c, n, pitch);
                    Ffmpeg::EncodeVorbis(b.Samples(), 1, AudioBuffer::kRate, path, kVoiceQuality);
                    AddAudio("voice", chapter, name, path, b.Seconds(), 1, false);
                });
            }
        }
    }
}

void MediaBuilder::PlanMovies(JobPool& pool) {
    for (const auto& m : spec_.movies) {
        const bool builtin = !m.builtin.empty();
        // Being built in takes precedence over the name. Otherwise a name starting with "bg" makes
        // a background movie, and the rest are plain movies.
        const std::string kind =
            builtin ? "builtin" : (m.name.rfind("bg", 0) == 0 ? "bgmov" : "movie");
        // Unlike the music, a built-in movie answers only to "builtin" or its own name, not to
        // "movie" or "bgmov".
        if (!Wanted(kind, m.name)) continue;
        std::string path;
        if (builtin) {
            fs::create_directories(out_ + "/builtin");
            path = out_ + "/builtin/" + m.builtin + ".mp4";
        } else {
            path = Folder(m.chapter, kind) + "/" + m.name + ".mp4";
        }
        // Scaled by pixels drawn, at 1.5 for each second of 1280x720 at 30 frames. Ten seconds of
        // 640x360 at 30 frames is a quarter of the pixels, so 2.5 x 1.5 gives 3.75.
        const double cost = m.seconds * m.fps * m.width * m.height / (1280.0 * 720 * 30) * 1.5;
        pool.Add(kind + " " + m.name, cost, [this, m, kind, path, builtin] {
            MovieMaker::Make(spec_, m, path);
            json r;
            r["kind"] = kind;
            if (!builtin) r["chapter"] = m.chapter;
            r["name"] = m.name;
            if (builtin) r["resource"] = m.builtin;
            r["file"] = Relative(path);
            r["width"] = m.width;
            r["height"] = m.height;
            r["seconds"] = m.seconds;
            r["fps"] = m.fps;
            r["wide"] = m.wide;
            r["tall"] = m.tall;
            r["loop"] = m.loop;
            // Derived from the spec: a movie counts as having sound when it names a piece of
            // music.
            r["sound"] = !m.music.empty();
            manifest_.Add(std::move(r));
        });
    }
}

}  // namespace demomedia
