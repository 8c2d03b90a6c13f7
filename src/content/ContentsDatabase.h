#pragma once

#include <string>
#include <vector>

#include "content/ArchiveDatabase.h"
#include "content/EpisodesDatabase.h"
#include "content/GalleryMovieDatabase.h"
#include "content/GalleryPhotoDatabase.h"
#include "content/MemorabiliaDatabase.h"
#include "content/MusicDatabase.h"
#include "content/SharedDataObject.h"

// The catalogue of what the game offers outside the running story: episodes, glossary, music
// room, memorabilia, gallery stills and movies, and the movies whose first showing is recorded.
// Entry i of each list pairs with entry i of the matching list of the global progress.
//
// Authored data, loaded from data/contents.json. The file is one JSON object with these members,
// each an array of objects whose members are the fields of the record type (missing members keep
// the record's defaults, unknown ones are ignored; enumerations are their integer values):
//   "episodesBasicDatas" : 29 EpisodesDatabase   (index = episode number)
//   "archiveDatas"       : 71 ArchiveDatabase    (archiveType 0 none, 1 picture, 2 audio)
//   "musicDatas"         : 25 MusicDatabase
//   "memorabiliaDatas"   : 60 MemorabiliaDatabase
//   "photoDatas"         : 144 GalleryPhotoDatabase (sortKinds: gallery tab numbers 0..7)
//   "movieDatas"         : 33 GalleryMovieDatabase
//   "movieLists"         : 33 movie names
// Pictures are given by sprite name. A file whose counts differ is refused, because the progress
// arrays are sized by these counts and would otherwise lose or misplace entries.
class ContentsDatabase : public SharedDataObject<ContentsDatabase> {
public:
    static constexpr const char* ClassName = "ContentsDatabase";

    std::vector<EpisodesDatabase> episodesBasicDatas;
    std::vector<ArchiveDatabase> archiveDatas;
    std::vector<MusicDatabase> musicDatas;
    std::vector<MemorabiliaDatabase> memorabiliaDatas;
    std::vector<GalleryPhotoDatabase> photoDatas;
    std::vector<GalleryMovieDatabase> movieDatas;
    std::vector<std::string> movieLists;

    void Init() { Register(this); }
    void Fields(platform::JsonFields& f);

    // Replaces the lists from the file. False, with the reason logged and the lists unchanged,
    // when the file is missing, is not valid, or does not hold the expected counts.
    bool Load(const std::string& path);
    // The problem with the lists' counts or enumeration values, or empty when they are sound.
    std::string Check() const;

    static std::vector<EpisodesDatabase>& EpisodesBasicDatas() {
        return Instance().episodesBasicDatas;
    }
    static std::vector<ArchiveDatabase>& ArchiveDatas() { return Instance().archiveDatas; }
    static std::vector<MusicDatabase>& MusicDatas() { return Instance().musicDatas; }
    static std::vector<MemorabiliaDatabase>& MemorabiliaDatas() {
        return Instance().memorabiliaDatas;
    }
    static std::vector<GalleryPhotoDatabase>& PhotoDatas() { return Instance().photoDatas; }
    static std::vector<GalleryMovieDatabase>& MovieDatas() { return Instance().movieDatas; }
    static std::vector<std::string>& MovieLists() { return Instance().movieLists; }
};
