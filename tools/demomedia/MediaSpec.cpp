/*
 * Reads the JSON media list into plain structs and refuses a list that would give clashing or
 * unfindable assets. Load works in three passes: it parses the text, converts each section with
 * defaults for optional fields, then checks the rules that span several entries. Numbered picture
 * series are expanded during conversion, so the checks and the builder see only finished names.
 * Failures it detects are thrown as std::runtime_error, and no partly filled spec is returned. The
 * naming and lookup functions at the end serve both these checks and the builder.
 */
#include "MediaSpec.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "PortraitName.h"

namespace demomedia {

namespace {
using nlohmann::json;

// A missing chapter takes the fallback, and values other than 1 and 2 are refused. The error is
// not a JSON exception, so it passes through the handler in Load without the path being added.
int Chapter(const json& j, int fallback = 1) {
    const int c = j.value("chapter", fallback);
    if (c != 1 && c != 2) throw std::runtime_error("chapter must be 1 or 2");
    return c;
}

// An absent key gives an empty list, so the picture sections are optional. One entry can yield
// several pictures, in number order.
std::vector<MediaSpec::Picture> Pictures(const json& doc, const char* key) {
    std::vector<MediaSpec::Picture> out;
    if (!doc.contains(key)) return out;
    for (const json& j : doc.at(key)) {
        MediaSpec::Picture p;
        p.name = j.at("name").get<std::string>();
        p.scene = j.value("scene", std::string());
        p.time = j.value("time", std::string("day"));
        p.colour = j.value("colour", std::string());
        if (j.contains("lines")) p.lines = j.at("lines").get<std::vector<std::string>>();
        p.chapter = Chapter(j);
        p.of = j.value("of", std::string());
        // Without "count" the entry is a single picture and its name is kept as written.
        if (!j.contains("count")) {
            out.push_back(std::move(p));
            continue;
        }
        // A numbered series: the run of '#' in the name (and "{n}" in the lines) becomes the
        // number, zero-padded to the run's length.
        const size_t hash = p.name.find('#');
        if (hash == std::string::npos) throw std::runtime_error("a series needs # in " + p.name);
        // Length of the first run of '#', which may end the name or stop at another character. In
        // both "cg##" and "cg##a" the run starts at 2 and is 2 long.
        const size_t digits = p.name.find_first_not_of('#', hash) == std::string::npos
                                  ? p.name.size() - hash
                                  : p.name.find_first_not_of('#', hash) - hash;
        const int first = j.value("first", 1);
        const int count = j.at("count").get<int>();
        // With the name "cg_###", first 9 and count 2 this gives "cg_009" and "cg_010". A count of
        // zero or less adds nothing.
        for (int n = first; n < first + count; ++n) {
            std::string number = std::to_string(n);
            // The size test also guards the unsigned subtraction. A number longer than the run is
            // kept whole, so "#" with 10 becomes "10".
            if (number.size() < digits) number.insert(0, digits - number.size(), '0');
            // Each picture starts from a fresh copy because p must keep its '#' run for the next
            // number. The "of" field is copied unchanged, so the whole series refers to the same
            // still.
            MediaSpec::Picture q = p;
            q.name.replace(hash, digits, number);
            for (std::string& line : q.lines) {
                // Only the first "{n}" in a line is replaced, and it receives the same padded
                // number as the name.
                const size_t at = line.find("{n}");
                if (at != std::string::npos) line.replace(at, 3, number);
            }
            out.push_back(std::move(q));
        }
    }
    return out;
}

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}
}  // namespace

// Throws when the file cannot be read, is not valid JSON, lacks a required field, has a field of
// the wrong type or breaks one of the rules below.
MediaSpec MediaSpec::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    // JSON errors do not say which file they came from, so they are rethrown with the path in
    // front.
    try {
        doc = json::parse(text.str());
    } catch (const json::exception& e) {
        throw std::runtime_error(path + " is not valid JSON: " + e.what());
    }
    MediaSpec s;
    // Fields read with at() are required, while value() supplies a default only when the key is
    // absent. A value of the wrong type throws in either case and is reported by the handler
    // below.
    try {
        s.title = doc.at("title").get<std::string>();
        s.subtitle = doc.value("subtitle", std::string());
        s.font = doc.value("font", std::string());
        s.pixelsPerUnit = doc.value("pixelsPerUnit", 100.0);
        s.backgrounds = Pictures(doc, "backgrounds");
        s.texts = Pictures(doc, "texts");
        s.stills = Pictures(doc, "stills");
        s.items = Pictures(doc, "items");
        s.galleryPictures = Pictures(doc, "galleryPictures");
        // From here on the sections themselves are required, though each may be an empty list.
        for (const json& j : doc.at("characters")) {
            Character c;
            c.id = j.at("id").get<int>();
            c.name = j.value("name", std::string());
            c.skin = j.at("skin").get<std::string>();
            c.hair = j.at("hair").get<std::string>();
            c.eyes = j.at("eyes").get<std::string>();
            c.accent = j.value("accent", std::string("#ffffff"));
            c.outfits = j.at("outfits").get<std::map<std::string, std::string>>();
            c.hairStyle = j.value("hairStyle", std::string("short"));
            c.pitch = j.value("pitch", 200.0);
            c.faces = j.value("faces", 1);
            c.bodies = j.at("bodies").get<std::vector<std::string>>();
            // An absent list stays empty, which later loops treat as nothing to do.
            if (j.contains("ch2Bodies"))
                c.ch2Bodies = j.at("ch2Bodies").get<std::vector<std::string>>();
            if (j.contains("parts")) c.parts = j.at("parts").get<std::vector<std::string>>();
            c.chapter = Chapter(j);
            s.characters.push_back(std::move(c));
        }
        for (const json& j : doc.at("voices")) {
            VoiceSet v;
            v.characters = j.at("characters").get<std::vector<int>>();
            v.numbers = j.at("numbers").get<std::vector<int>>();
            v.chapter = Chapter(j);
            s.voices.push_back(std::move(v));
        }
        for (const json& j : doc.at("music")) {
            Music m;
            m.name = j.at("name").get<std::string>();
            m.builtin = j.value("builtin", std::string());
            m.style = j.at("style").get<std::string>();
            m.tempo = j.at("tempo").get<double>();
            m.key = j.at("key").get<int>();
            m.mode = j.value("mode", std::string("major"));
            m.progression = j.at("progression").get<std::vector<std::string>>();
            m.bars = j.at("bars").get<int>();
            m.seed = j.value("seed", 1);
            m.chapter = Chapter(j);
            s.music.push_back(std::move(m));
        }
        for (const json& j : doc.at("sounds")) {
            Sound so;
            so.name = j.at("name").get<std::string>();
            so.recipe = j.at("recipe").get<std::string>();
            so.loop = j.value("loop", false);
            so.seconds = j.value("seconds", 0.0);
            so.chapter = Chapter(j);
            s.sounds.push_back(std::move(so));
        }
        s.menuSounds = doc.at("menuSounds").get<std::vector<std::string>>();
        for (const json& j : doc.at("movies")) {
            Movie m;
            m.name = j.at("name").get<std::string>();
            m.builtin = j.value("builtin", std::string());
            m.scene = j.at("scene").get<std::string>();
            m.width = j.value("width", 1280);
            m.height = j.value("height", 720);
            m.seconds = j.at("seconds").get<double>();
            m.fps = j.value("fps", 30);
            m.wide = j.value("wide", false);
            m.tall = j.value("tall", false);
            m.loop = j.value("loop", false);
            m.music = j.value("music", std::string());
            m.chapter = Chapter(j);
            s.movies.push_back(std::move(m));
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }

    // The lookups choose an archive by the start of a name, so a name in the wrong family
    // would never be found; catch that here rather than at play time.
    auto starts = [](const std::string& n, const char* p) { return n.rfind(p, 0) == 0; };
    // Holds "kind/name" keys, so a name may recur under different kinds but not within one.
    // Backgrounds and texts share "bg", and stills and gallery pictures share "cg", because their
    // files land in the same folders.
    std::set<std::string> names;
    auto unique = [&](const std::string& kind, const std::string& n) {
        // insert reports whether the key was new, so one call both tests the name and records it.
        Require(names.insert(kind + "/" + n).second, "duplicate " + kind + " name " + n);
    };
    for (const auto& p : s.backgrounds) {
        Require(starts(p.name, "bg"), "background names begin with bg: " + p.name);
        unique("bg", p.name);
    }
    for (const auto& p : s.texts) {
        Require(starts(p.name, "text"), "text picture names begin with text: " + p.name);
        unique("bg", p.name);
    }
    for (const auto& p : s.stills) {
        Require(starts(p.name, "cg"), "still names begin with cg: " + p.name);
        unique("cg", p.name);
    }
    for (const auto& p : s.items) {
        Require(starts(p.name, "cut"), "item names begin with cut: " + p.name);
        unique("cut", p.name);
    }
    for (const auto& p : s.galleryPictures) {
        Require(starts(p.name, "cg"), "gallery picture names begin with cg: " + p.name);
        Require(p.scene == "plate" || p.scene == "thumbnail",
                "gallery pictures are plates or thumbnails: " + p.name);
        unique("cg", p.name);
        // The link to a still is optional. When given, it must be a finished name such as
        // "cg_009", since series in the still list have already been expanded.
        if (p.of.empty()) continue;
        bool found = false;
        for (const auto& still : s.stills)
            found = found || still.name == p.of;
        Require(found, "thumbnail " + p.name + " names no still: " + p.of);
    }
    std::set<int> ids;
    for (const auto& c : s.characters) {
        // Names carry the character as two digits, so a larger number would not fit the pattern.
        Require(c.id >= 0 && c.id <= 99, "character numbers have two digits");
        Require(ids.insert(c.id).second, "duplicate character " + std::to_string(c.id));
        Require(c.faces >= 1 && c.faces <= 99, "faces must be 1 to 99");
        Require(c.outfits.count("01") == 1, "every character needs costume 01");
        // Run over the bodies of both chapters against the same set of names, so a chapter-2 body
        // cannot repeat a chapter-1 name. The name must parse, belong to this character and use a
        // costume that has an outfit colour.
        auto check = [&](const std::string& body) {
            const PortraitName n = PortraitName::ParseBody(body);
            Require(n.valid && n.personId == c.id,
                    "body " + body + " does not name character " + std::to_string(c.id));
            Require(c.outfits.count(n.costume) == 1, "no colour for the costume of " + body);
            unique("body", body);
        };
        for (const auto& b : c.bodies)
            check(b);
        for (const auto& b : c.ch2Bodies)
            check(b);
        // extra parts live in the one "Append" atlas, which only the chapter-1 set has
        Require(c.parts.empty() || c.chapter == 1, "extra parts need a chapter-1 character");
        for (const auto& part : c.parts) {
            const PortraitName n = PortraitName::ParsePart(part);
            Require(n.valid && n.personId == c.id,
                    "part " + part +
                        " must be named like "
                        "SIZE NN_CCP-partsNN_NAME for its character");
            unique("part", part);
        }
        // Chapter-2 bodies of characters 0 to 5 have their faces in the chapter-1 atlas, so
        // they may only use size and pose pairs that chapter 1 already has.
        if (c.id <= 5) {
            std::set<std::string> faceSets;
            for (const auto& b : c.bodies)
                faceSets.insert(PortraitName::ParseBody(b).FaceBase());
            for (const auto& b : c.ch2Bodies) {
                const PortraitName n = PortraitName::ParseBody(b);
                // Pose C is exempt because the builder makes no face set for it.
                Require(n.pose == 'C' || faceSets.count(n.FaceBase()) == 1,
                        "chapter-2 body " + b + " has no chapter-1 face set");
            }
        }
    }
    // A set stands for each of its characters combined with each of its numbers: 2 characters and
    // 3 numbers make 6 names. Two sets may not overlap, even in different chapters, since the
    // names share one kind.
    for (const auto& v : s.voices) {
        for (int c : v.characters) {
            Require(c >= 0 && c <= 99, "voice characters have two digits");
            for (int n : v.numbers) {
                Require(n >= 0 && n <= 9999, "voice numbers have four digits");
                unique("voice", VoiceName(c, n));
            }
        }
    }
    for (const auto& m : s.music)
        unique("bgm", m.name);
    for (const auto& so : s.sounds)
        unique("se", so.name);
    // All movies are checked under one kind, although the builder later sorts them into built-in,
    // background and plain ones, so a name is unique across the three.
    for (const auto& m : s.movies) {
        unique("movie", m.name);
        // The music section is already loaded here, so a movie may name any piece in it, wherever
        // it stands in the file.
        Require(m.music.empty() || s.FindMusic(m.music), "movie " + m.name + " names no music");
        Require(!(m.wide && m.tall), "a movie is wide or tall, not both: " + m.name);
    }
    return s;
}

// Character 3 and number 12 give "03_0012". Load uses this for its duplicate check and the builder
// for the file name, so the two agree. The buffer holds even the longest pair of 32-bit integers.
std::string MediaSpec::VoiceName(int character, int number) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d_%04d", character, number);
    return buf;
}

// Returns null for an unknown number, which callers must handle. The pointer leads into the
// characters vector and lasts only as long as that vector is unchanged.
const MediaSpec::Character* MediaSpec::FindCharacter(int id) const {
    for (const auto& c : characters) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// Matches the piece's name, not its built-in resource. Load makes the names unique, so the first
// match is the only one; null means there is none.
const MediaSpec::Music* MediaSpec::FindMusic(const std::string& name) const {
    for (const auto& m : music) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

}  // namespace demomedia
