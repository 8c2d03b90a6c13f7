/*
 * Takes a save file through two rounds of read and write and requires both written files to be
 * identical. The scratch folder serves as the save root meanwhile, so the readers find the input
 * under its usual name.
 */
#include "SaveRecords.h"

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"

namespace fuzz {

SaveRecords::SaveRecords() {
    FuzzScratch::Clear();
    platform::StorageFolders::SetSaveRoot(FuzzScratch::Folder());
    Reset();
}

SaveRecords::~SaveRecords() {
    ply.reset();
    glb.reset();
    env.reset();
    platform::StorageFolders::SetSaveRoot("");
}

// The old records go, last made first, before new ones are built, so two of a kind never coexist
// here.
void SaveRecords::Reset() {
    ply.reset();
    glb.reset();
    env.reset();
    env = std::make_unique<EnvironmentData>();
    glb = std::make_unique<GlobalData>();
    ply = std::make_unique<PlayingData>();
    env->Init();
    glb->Init();
    ply->Init();
}

void SaveRecords::ReadAndWriteBack(const char* name, std::span<const uint8_t> data,
                                   const std::function<void()>& read,
                                   const std::function<void()>& write) {
    SaveRecords records;
    FuzzScratch::Write(name, data);
    read();
    write();
    std::string first;
    FUZZ_CHECK(
        platform::File::ReadAllText(platform::File::Combine(FuzzScratch::Folder(), name), first));

    // Fresh records, so the second round depends on the file just written and not on values still
    // held in them.
    records.Reset();
    read();
    write();
    std::string second;
    FUZZ_CHECK(
        platform::File::ReadAllText(platform::File::Combine(FuzzScratch::Folder(), name), second));
    FUZZ_CHECK(second == first);
}

}  // namespace fuzz
