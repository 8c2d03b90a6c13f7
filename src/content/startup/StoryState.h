#pragma once

#include "content/ContentsDatabase.h"
#include "content/EnvironmentData.h"
#include "content/FilterColorDatabase.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/MovieDatabase.h"
#include "content/PlayingData.h"
#include "phone/PhoneMessageContentsDatabase.h"

// The story-wide static state, brought up in one order and put back in one place. The program's
// start-up, the tests and the benchmarks all go through here, so the order is written once.
//
// It owns the data objects that live for the whole run and are reached through their classes
// (the registry, the content catalogue, the movie and colour-filter tables, the options, the
// progress and the play state); SetUp registers them in the start order and brings up the asset
// registry and the logical input. Reset (also run when the object goes) puts every class-wide
// value of the story back as a fresh program has it: the asset registry's tables and archives,
// the trace, the on-screen error text, the listeners the interpreter registered, the choice
// lock, the test seams, and the content and save folders. What balances itself is left alone:
// instance pointers that their objects clear when they go (MyInput, MenuManager, Person2) and
// the input lock of interface motions, which every run gives back when its routine ends.
//
// Start-up code that, like this, knows every folder of the game lives in content/startup, the
// top of the game's layers (docs/ARCHITECTURE.md).
class StoryState {
public:
    struct Options {
        // Read "env", "glb" and "ply" from the save folder; otherwise the records keep their
        // start values (runs that fill them themselves).
        bool readSaves = true;
        // Load the catalogue, the phone's messages, the movie table and the colour filters from the
        // data folder;
        // otherwise they start empty.
        bool loadTables = true;
    };

    StoryState() = default;
    ~StoryState();
    StoryState(const StoryState&) = delete;
    StoryState& operator=(const StoryState&) = delete;

    // Registers the records in the start order: the registry, the catalogue, the options
    // ("env"), the progress ("glb"), the play state with its slots ("ply"), the phone's message
    // catalogue, the colour filters and the movie table. Start-up that reads the script later
    // (after its first frame) calls this alone.
    void RegisterRecords(const Options& options);
    // The records, then the script, text table and id lists of the content folder, and the
    // logical input in the current world. Call once.
    void SetUp(const Options& options);
    void SetUp() { SetUp(Options{}); }

    // Every class-wide value of the story back to its start (the records this object owns stay
    // registered until it goes).
    static void Reset();

    Global global;
    ContentsDatabase contents;
    MovieDatabase movies;
    EnvironmentData env;
    GlobalData glb;
    PlayingData ply;
    PhoneMessageContentsDatabase phoneMessages;
    FilterColorDatabase filters;

private:
    bool setUp = false;
};
