// The catalogue "contents.json": a file that loads passes its own check; one that does not leaves
// the lists as they were. Reading the text straight into the lists gives what the tree gives.
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "content/ContentsDatabase.h"
#include "platform/io/JsonFields.h"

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

    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    ContentsDatabase scanned, tree;
    std::string scanError, treeError;
    const bool scanOk = platform::JsonFields::FromText(text, scanned, scanError);
    platform::JsonValue json;
    const bool treeOk = platform::Json::Parse(text, json, treeError) &&
                        platform::JsonFields::FromJson(json, tree, treeError);
    FUZZ_CHECK(scanOk == treeOk && scanError == treeError);
    FUZZ_CHECK(platform::JsonFields::ToText(scanned) == platform::JsonFields::ToText(tree));
}
