/*
 * Reads the catalogue from a JSON file and takes it over only as a whole. Load parses into a
 * separate object through Fields, has Check test the list sizes and enumeration values, and only
 * then moves the result into the live object. A failure at any of these stages is logged and
 * leaves the current lists alone.
 */
#include "content/ContentsDatabase.h"

#include <utility>

#include "content/GlobalData.h"
#include "content/Util.h"
#include "platform/io/File.h"

namespace {

// An empty string means the count is right, which is how Check tells problems from passes.
std::string CountProblem(const char* member, size_t count, int expected) {
    if (count == static_cast<size_t>(expected)) return {};
    return std::string(member) + " has " + std::to_string(count) + " entries, expected " +
           std::to_string(expected);
}

}  // namespace

void ContentsDatabase::Fields(platform::JsonFields& f) {
    f.Field("episodesBasicDatas", episodesBasicDatas);
    f.Field("archiveDatas", archiveDatas);
    f.Field("musicDatas", musicDatas);
    f.Field("memorabiliaDatas", memorabiliaDatas);
    f.Field("photoDatas", photoDatas);
    f.Field("movieDatas", movieDatas);
    f.Field("movieLists", movieLists);
}

std::string ContentsDatabase::Check() const {
    using G = GlobalData;
    // The seven messages are built before the loop starts; the first non-empty one in this order
    // is returned, so a file with several wrong counts reports one at a time.
    for (std::string problem :
         {CountProblem("episodesBasicDatas", episodesBasicDatas.size(), G::EpisodeNum),
          CountProblem("archiveDatas", archiveDatas.size(), G::ArchiveNum),
          CountProblem("musicDatas", musicDatas.size(), G::MusicNum),
          CountProblem("memorabiliaDatas", memorabiliaDatas.size(), G::MemorabiliaNum),
          CountProblem("photoDatas", photoDatas.size(), G::PhotoNum),
          CountProblem("movieDatas", movieDatas.size(), G::MovieNum),
          CountProblem("movieLists", movieLists.size(), G::MovieListNum)}) {
        if (!problem.empty()) return problem;
    }
    // The enumeration comes from an integer in the file and can hold a value with no enumerator,
    // hence the range test on the plain int. The index in the message points to the faulty entry.
    for (size_t i = 0; i < archiveDatas.size(); ++i) {
        const int type = static_cast<int>(archiveDatas[i].archiveType);
        if (type < 0 || type > static_cast<int>(ArchiveType::Audio)) {
            return "archiveDatas[" + std::to_string(i) + "] has archiveType " +
                   std::to_string(type);
        }
    }
    for (size_t i = 0; i < photoDatas.size(); ++i) {
        for (const GalleryPhotoButtonKind kind : photoDatas[i].sortKinds) {
            const int k = static_cast<int>(kind);
            if (k < 0 || k > static_cast<int>(GalleryPhotoButtonKind::Thumbnails)) {
                return "photoDatas[" + std::to_string(i) + "] has sort kind " + std::to_string(k);
            }
        }
    }
    return {};
}

bool ContentsDatabase::Load(const std::string& path) {
    std::string text;
    if (platform::IoResult r = platform::File::ReadAllText(path, text); !r) {
        Util::LogErr("ContentsDatabase: " + r.error);
        return false;
    }
    std::string error;
    ContentsDatabase loaded;
    // Check runs only after a successful parse, and its result replaces error. The log line below
    // therefore carries either the parser's message or Check's, whichever stage failed.
    if (!platform::JsonFields::FromText(text, loaded, error) || !(error = loaded.Check()).empty()) {
        Util::LogErr("ContentsDatabase: " + path + ": " + error);
        return false;
    }
    // Assigning a data object moves its lists only; the registration stays with this one.
    *this = std::move(loaded);
    return true;
}
