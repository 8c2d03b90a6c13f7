#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/MovieData.h"
#include "content/SharedDataObject.h"

// The movies' display flags by asset name: authored data (data/movies.json, one object with the
// member "movieDatas", an array of MovieData), registered at start-up. A movie that is not in
// the table plays in the standard size and stops at its end.
class MovieDatabase : public SharedDataObject<MovieDatabase> {
public:
    static constexpr const char* ClassName = "MovieDatabase";
    static constexpr const char* FileName = "movies.json";

    std::vector<MovieData> movieDatas;

    void Init() { Register(this); }
    void Fields(platform::JsonFields& f) { f.Field("movieDatas", movieDatas); }
    // Replaces the table from the file. False, with the reason logged and the table unchanged,
    // when the file is missing or not valid.
    bool Load(const std::string& path);

    // The flag of the first entry of that name; false when there is none.
    bool IsWide(std::string_view movieName) const;
    bool IsTall(std::string_view movieName) const;
    bool IsLoop(std::string_view movieName) const;

private:
    const MovieData* Find(std::string_view movieName) const;
};
