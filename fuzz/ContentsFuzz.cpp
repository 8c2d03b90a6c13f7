// The catalogue "contents.json": a file that loads passes its own check; one that does not leaves
// the lists as they were.
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "content/ContentsDatabase.h"

ADV_FUZZ_TARGET(contents) {
    const std::string path = fuzz::FuzzScratch::Write("contents.json", data);
    ContentsDatabase database;
    database.Init();
    database.movieLists = {"kept"};
    if (database.Load(path)) {
        FUZZ_CHECK(database.Check().empty());
    } else {
        FUZZ_CHECK(database.movieLists.size() == 1 && database.movieLists[0] == "kept");
    }
}
