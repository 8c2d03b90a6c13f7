#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "content/EnvironmentData.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"

namespace fuzz {

// The three save records, fresh as at a start of the program, over an empty save folder in the
// scratch folder.
class SaveRecords {
public:
    SaveRecords();
    ~SaveRecords();
    SaveRecords(const SaveRecords&) = delete;
    SaveRecords& operator=(const SaveRecords&) = delete;

    // Puts the bytes in the save folder as the file `name`, reads it with `read` into fresh
    // records and saves them with `write`. Reading what was saved into fresh records and saving
    // again must give the same file.
    static void ReadAndWriteBack(const char* name, std::span<const uint8_t> data,
                                 const std::function<void()>& read,
                                 const std::function<void()>& write);

private:
    void Reset();

    std::unique_ptr<EnvironmentData> env;
    std::unique_ptr<GlobalData> glb;
    std::unique_ptr<PlayingData> ply;
};

}  // namespace fuzz
