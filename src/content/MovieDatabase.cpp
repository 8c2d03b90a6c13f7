/*
 * Keeps a table of movie flags that is filled from a JSON file and then answers yes-or-no
 * questions by name. Load builds a separate table first, and the three queries share Find, so an
 * unknown name gives false.
 */
#include "content/MovieDatabase.h"

#include <utility>

#include "content/Util.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

bool MovieDatabase::Load(const std::string& path) {
    std::string text;
    if (platform::IoResult r = platform::File::ReadAllText(path, text); !r) {
        Util::LogErr("MovieDatabase: " + r.error);
        return false;
    }
    platform::JsonValue json;
    std::string error;
    MovieDatabase loaded;
    if (!platform::Json::Parse(text, json, error) ||
        !platform::JsonFields::FromJson(json, loaded, error)) {
        Util::LogErr("MovieDatabase: " + path + ": " + error);
        return false;
    }
    movieDatas = std::move(loaded.movieDatas);
    return true;
}

// Compares names exactly and takes the first match. The pointer refers into movieDatas, so it must
// not be kept across a Load.
const MovieData* MovieDatabase::Find(std::string_view movieName) const {
    for (const MovieData& m : movieDatas) {
        if (m.name == movieName) return &m;
    }
    return nullptr;
}

bool MovieDatabase::IsWide(std::string_view movieName) const {
    const MovieData* m = Find(movieName);
    return m && m->isWide;
}

bool MovieDatabase::IsTall(std::string_view movieName) const {
    const MovieData* m = Find(movieName);
    return m && m->isTall;
}

bool MovieDatabase::IsLoop(std::string_view movieName) const {
    const MovieData* m = Find(movieName);
    return m && m->isLoop;
}
