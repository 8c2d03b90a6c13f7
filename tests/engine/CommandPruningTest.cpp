/*
 * Checks which commands survive when a story is fast-forwarded or restored without being played.
 * PrunedRun feeds a short script through a real command buffer, hands each fetched command to the
 * pruning and prints what is left in the trace's format, so a test compares plain strings. Most of
 * the rules sit in one table; the later tests drive the pruning by hand to look at its near lists
 * and its marks between steps. The loader is static, so a run registers its buffer as the receiver
 * and takes it off again when it ends.
 */
#include "engine/CommandPruning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "support/StoryWorld.h"

using testsupport::StoryWorld;
using Mode = CommandPruning::Mode;

namespace {

// The table tells these apart by their results: a restore drops jumps, sets other than force, and
// text styles before a choice, while a skip keeps them. The name flag decides which of two
// player-name variants of a message stays. The two skip flags change together here, so no case
// shows the effect of one alone.
constexpr Mode kRestore{.skipping = false, .plainSkip = false, .defaultName = true};
constexpr Mode kSkip{.skipping = true, .plainSkip = true, .defaultName = true};
constexpr Mode kSkipRenamed{.skipping = true, .plainSkip = true, .defaultName = false};

// Reads a story's first label command by command into a buffer of its own, pruning after each
// fetched command as a fast-forward does, and tells what is left.
class PrunedRun {
public:
    // The declaration comes first so that storage ids are fixed for each case: force is storage 1
    // and flag is storage 2. The label gives Jump(0) its target, and the receiver is set before
    // the jump so that the buffer is the one to be told of it.
    explicit PrunedRun(const std::string& lines)
        : story("declare valuestorage force flag\n*scene_00-01\n" + lines + "\n") {
        buffer.SetSource([] { return AssetLoader::Next(); });
        AssetLoader::SetReceiver(&buffer);
        AssetLoader::Jump(0);
    }
    // The loader holds a plain pointer to a member of this object, which would dangle once the run
    // is destroyed.
    ~PrunedRun() { AssetLoader::SetReceiver(nullptr); }

    // Every command up to the end of the script, pruned with the mode.
    std::string Run(const Mode& mode) {
        for (;;) {
            // A command of type None marks the end of the script; it ends the loop and is not
            // passed to the pruning.
            const ScriptCommandBuffer::CommandPtr command = buffer.Fetch();
            if (command->Type() == ScriptCommandBuffer::CommandType::None) break;
            pruning.TrimBufferWithCommand(command, mode);
        }
        return Left();
    }

    // The buffer's commands, oldest first, as the trace describes them.
    std::string Left() const {
        std::string all;
        for (const auto& c : buffer.Buffer()) {
            // The end marker can sit in the buffer too, and would otherwise appear in every
            // expected string.
            if (c->Type() == ScriptCommandBuffer::CommandType::None) continue;
            if (!all.empty()) all += " | ";
            all += StoryTrace::Describe(*c);
        }
        return all;
    }

    // Order matters here: members are built from top to bottom, so the script's world exists
    // before the buffer, and the buffer before the pruning that refers to it.
    StoryWorld story;
    ScriptCommandBuffer buffer;
    CommandPruning pruning{buffer};
};

}  // namespace

TEST(CommandPruning, TheTableOfClassesLeavesWhatTheScreenAtTheStopNeeds) {
    struct Case {
        const char* name;
        const char* lines;
        Mode mode;
        const char* left;
    };
    // Ids in the expected strings follow the order of first use. In the pending choice case
    // "before" is text 1, the two choices are 2 and 3, and "after" is 4, so "text=4" is the newest
    // message. In the hiding case the bodies are 1, 2 and 3; hiding character 01 takes bodies 1
    // and 2, and body 3 stays. A bare number such as "bg 5" is used as the id itself. Where a
    // script gives no frame count, a background prints 60 and a portrait 30, so "frame=0" on a
    // cast is the mark of a merge.
    const std::vector<Case> cases{
        {"a newer picture replaces the older", "bg 5\nbg 6", kSkip, "Bg picture=6 frame=60"},
        {"a picture id of 0 resets nothing and removes nothing", "bg 5\nbg 0", kSkip,
         "Bg picture=5 frame=60 | Bg picture=0 frame=60"},
        {"the same character merges: new face, old position, frame 0",
         "cast 01_01A1 pos=100,50 face=1\ncast 01_01A1 face=2", kSkip,
         "Cast body=1 face=2 frame=0 pos=100,50"},
        {"another body of the same character keeps its own face",
         "cast 01_01A1 face=3 emotion=eyesclose\ncast 01_02A1", kSkip,
         "Cast body=2 emotion=1 frame=0"},
        {"another character is left alone", "cast 01_01A1\ncast 02_01A1", kSkip,
         "Cast body=1 frame=30 | Cast body=2 frame=30"},
        {"hiding a character removes its portraits and itself",
         "cast 01_01A1 face=2\ncast 01_02A1 pos=1,1\ncast 02_01A1\ncast 01_01A1 hide", kSkip,
         "Cast body=3 frame=30"},
        {"a mask to opaque clears everything visible, itself included",
         "bg bg_a\nbg2 cg_a\ncast 01_01A1\nitem it_a \"cap\"\nmovie mv_a\n\"text\"\nmonologue\n"
         "effect Blur mode=1\neffectclear\nhideitem\nbgm m_a\nmask black frame=30",
         kSkip, "Bgm music=1 frame=60 volume=100"},
        {"a mask that fades in removes only itself", "bg bg_a\nmask fadein frame=30", kSkip,
         "Bg picture=1 frame=60"},
        {"a message removes a pending choice",
         "\"before\"\nselect\nchoice \"a\" scene_00-01\nchoice \"b\" scene_00-01\nendselect\n"
         "\"after\"",
         kSkip, "Message text=4 name=0"},
        {"a choice start keeps the newest message and marks it animSkip",
         "\"first\"\n\"second\"\nselect\nchoice \"a\" scene_00-01\nendselect", kSkip,
         "Message text=2 name=0 animskip | SelectStart | SelectMsg text=3 label=1 | SelectEnd"},
        {"a choice start while restoring drops the text styles",
         "monologue\nmonorows 3 10\nselect\nchoice \"a\" scene_00-01\nendselect", kRestore,
         "SelectStart | SelectMsg text=1 label=1 | SelectEnd"},
        {"a skip keeps the text styles at a choice start",
         "monologue\nmonorows 3 10\nselect\nchoice \"a\" scene_00-01\nendselect", kSkip,
         "Monologue | MonoRows rows=3 offsety=10 | SelectStart | SelectMsg text=1 label=1 | "
         "SelectEnd"},
        {"a message off drops the text commands before it and itself", "\"a\"\nmonologue\nmsgoff",
         kSkip, ""},
        {"with the default name the older callPlayer variant stays",
         "[Vardek] player \"Hello, Orlen.\"\n[Vardek] noplayer \"Hello, you.\"", kSkip,
         "Message text=1 name=1 player"},
        {"with a chosen name the newer callNoPlayer variant stays",
         "[Vardek] player \"Hello, Orlen.\"\n[Vardek] noplayer \"Hello, you.\"", kSkipRenamed,
         "Message text=2 name=1 noplayer"},
        {"a restore drops jumps and sets unapplied; force stays",
         "set flag = 1\njump scene_00-01 if flag == 1\nset force = 1\n\"text\"", kRestore,
         "Set storage=1 value=1 | Message text=1 name=0"},
        {"a skip keeps jumps and sets parked", "set flag = 1\njump scene_00-01 if flag == 1", kSkip,
         "Set storage=2 value=1 | Jump label=1 storage=2 compare=3 value=1"},
        {"one-shot commands go at once",
         "se s_a\nsevoice 1 2\nwait 30\nplace \"a\" \"b\"\nachievement 1 2\nglossary 1 2", kSkip,
         ""},
        {"a movie wait drops the movies since the last reset", "movie mv_a\nmovie 0\nwaitmovie",
         kSkip, ""},
        {"moves complete at once and shakes are dropped",
         "bg bg_a movex=10,40 vibex=3,20\ncast 01_01A1 movey=5,30 vibey=2,10", kSkip,
         "Bg picture=1 frame=60 movex=10,0,0 | Cast body=1 frame=30 movey=5,0,0"},
        {"hiding the item removes the items and itself", "item it_a \"cap\"\nhideitem", kSkip, ""},
        {"the passcode pad's effect goes at a force stop",
         "effect PhoneCall mode=102\neffect PhoneCall mode=1\nset force = 1", kSkip,
         "Effect effect=1 shader=2,1 | Set storage=1 value=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case, because the pruning carries lists from one command to the next
        // and leftovers would change the next result.
        PrunedRun run(c.lines);
        EXPECT_EQ(run.Run(c.mode), c.left);
        // Marks are removed within the step that makes them; one left over would delete a command
        // in a later step.
        EXPECT_TRUE(run.pruning.Marked().empty());
    }
}

// The near list gathers the commands that belong to the latest one with a real id. Here m_a starts
// the list and the two volume changes with id 0 join it, which makes 3.
TEST(CommandPruning, NearListsResetOnAnIdAndAreEmptiedWithoutRemovingAfterAnApply) {
    PrunedRun run("bgm m_a\nbgm 0 volume=40\nbgm 0 volume=20");
    run.Run(kSkip);
    EXPECT_EQ(run.pruning.Near("bgm").size(), 3u);
    // Without a name this only forgets the lists; the commands stay in the buffer, as the
    // unchanged text shows. With a name it marks that list's commands for RemoveMarked to take
    // out.
    run.pruning.ClearCommandNear();
    EXPECT_TRUE(run.pruning.Near("bgm").empty());
    EXPECT_EQ(run.Left(),
              "Bgm music=1 frame=60 volume=100 | Bgm music=0 frame=60 volume=40 | "
              "Bgm music=0 frame=60 volume=20");
    const std::string before = run.Left();
    run.pruning.ClearCommandNear("bgm");  // the emptied list marks nothing
    run.pruning.RemoveMarked();
    EXPECT_EQ(run.Left(), before);
}

// The ending of the effect's name decides this: like an opaque mask, it removes the picture, the
// text and itself, while the music, which is not visible, stays.
TEST(CommandPruning, AnEffectWhoseNameEndsInOutClearsWhatIsVisible) {
    PrunedRun run("bg bg_a\n\"text\"\nbgm m_a\neffect Fade_OUT");
    EXPECT_EQ(run.Run(kSkip), "Bgm music=1 frame=60 volume=100");
}

// An exception in the middle of a step must not lose the marks made so far. The commands are
// fetched by hand, so that a bad effect can be put between two good ones.
TEST(CommandPruning, AnEffectIdOutsideItsListKeepsItsMarksForTheNextStep) {
    PrunedRun run("bg bg_a\nbg bg_b");
    const auto first = run.buffer.Fetch();
    run.pruning.TrimBufferWithCommand(first, kSkip);
    // This effect is built here and is not in the buffer; its id alone makes the pruning throw.
    auto bad = std::make_shared<ScriptCommandBuffer::Effect>();
    bad->effectID = 999;
    // The mark is a raw pointer, while the shared pointer in first keeps the command alive even
    // after it leaves the buffer.
    run.pruning.Mark(first.get());
    EXPECT_THROW(run.pruning.TrimBufferWithCommand(bad, kSkip), std::out_of_range);
    // This count is what shows that the mark outlived the exception. The next step then carries
    // out the removal and leaves the list of marks empty.
    EXPECT_EQ(run.pruning.Marked().size(), 1u);
    const auto second = run.buffer.Fetch();
    run.pruning.TrimBufferWithCommand(second, kSkip);
    EXPECT_EQ(run.Left(), "Bg picture=2 frame=60");
    EXPECT_TRUE(run.pruning.Marked().empty());
}
