/*
 * Exercises the file classes against real files: whole-file reads and writes, path helpers,
 * streamed writes, batches and mapped views. Each test works in its own TempFolder, so they share
 * no state and can run in any order. A write goes to a temporary path beside its target and takes
 * the target's place only on success. The tests therefore check the returned result, the target's
 * contents and often the complete list of names left in the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/FileBatch.h"
#include "platform/io/FileWriteStream.h"
#include "platform/io/MappedFile.h"
#include "support/TempFolder.h"

using platform::File;
using platform::FileBatch;
using platform::FileWriteStream;
using testsupport::TempFolder;

namespace {

// EXPECT rather than ASSERT, because ASSERT macros need a function returning void. After a failed
// read the caller still gets a string and the test goes on, with the path in the failure message.
std::string Read(const std::string& path) {
    std::string text;
    EXPECT_TRUE(File::ReadAllText(path, text)) << path;
    return text;
}

// The order of directory_iterator is unspecified, so the names are sorted to compare with a fixed
// list. Folders are listed too but not entered, which makes a leftover of either kind show up.
std::vector<std::string> Names(const TempFolder& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(FileIo, WritesReadsAndReplacesWholeFiles) {
    TempFolder dir;
    const std::string path = dir / "record";
    EXPECT_FALSE(File::Exists(path));
    EXPECT_EQ(File::Length(path), -1);
    std::string text;
    EXPECT_FALSE(File::ReadAllText(path, text));

    ASSERT_TRUE(File::WriteAllText(path, "first version"));
    EXPECT_TRUE(File::Exists(path));
    // "first version" is 5 + 1 + 7 = 13 bytes, with no terminator counted.
    EXPECT_EQ(File::Length(path), 13);
    // Shorter than the text it replaces, so a tail of the old contents would show if the file were
    // overwritten in place without being cut.
    ASSERT_TRUE(File::WriteAllText(path, "2nd"));
    EXPECT_EQ(Read(path), "2nd");
    // Nothing is left behind: no temporary file beside the target.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"record"});

    // Zeros at both ends and the two line-end bytes in the middle: anything that stops at a zero
    // or translates line ends would change these.
    const std::vector<uint8_t> bytes = {0, 255, 10, 13, 0};
    ASSERT_TRUE(File::WriteAllBytes(path, bytes));
    std::vector<uint8_t> back;
    ASSERT_TRUE(File::ReadAllBytes(path, back));
    EXPECT_EQ(back, bytes);

    EXPECT_TRUE(File::Delete(path));
    EXPECT_FALSE(File::Exists(path));
    EXPECT_TRUE(File::Delete(path)) << "deleting a missing file is not an error";
}

TEST(FileIo, MakesNestedFoldersAndCombinesPaths) {
    TempFolder dir;
    const std::string nested = dir / "a/b/c";
    ASSERT_TRUE(File::MakeFolder(nested));
    EXPECT_TRUE(File::FolderExists(nested));
    EXPECT_TRUE(File::MakeFolder(nested)) << "an existing folder is fine";
    EXPECT_FALSE(File::Exists(nested)) << "a folder is not a file";

    // One slash joins the parts whether or not the folder already ends in one. An empty folder
    // adds none, since "/b" would point at the root.
    EXPECT_EQ(File::Combine("a", "b"), "a/b");
    EXPECT_EQ(File::Combine("a/", "b"), "a/b");
    EXPECT_EQ(File::Combine("", "b"), "b");
    EXPECT_EQ(File::FolderOf("a/b/c"), "a/b");
    EXPECT_EQ(File::FolderOf("/c"), "/");
    EXPECT_EQ(File::FolderOf("c"), ".");
}

TEST(FileIo, FailedWritesAreReportedAndKeepTheOldFile) {
    TempFolder dir;
    ASSERT_TRUE(File::WriteAllText(dir / "plain", "x"));

    // The folder part is a file.
    platform::IoResult r = File::WriteAllText(dir / "plain/inside", "data");
    EXPECT_FALSE(r);
    // The message has to name the path that failed, so that a caller can report it without adding
    // its own context.
    EXPECT_NE(r.error.find("plain/inside"), std::string::npos) << r.error;

    // The target is a folder: the temporary file is written, the rename fails.
    ASSERT_TRUE(File::MakeFolder(dir / "taken"));
    // The file inside shows that the failed write leaves the folder's contents alone, not just the
    // folder itself.
    ASSERT_TRUE(File::WriteAllText(dir / "taken/keep", "k"));
    r = File::WriteAllText(dir / "taken", "data");
    EXPECT_FALSE(r);
    EXPECT_TRUE(File::FolderExists(dir / "taken"));
    EXPECT_EQ(Read(dir / "taken/keep"), "k");
    // Only the two original names: the temporary file is removed after the failed rename as well.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"plain", "taken"}));
}

TEST(FileIo, LeftoversAtTheTemporaryPathAreClearedSoTheWriteGoesThrough) {
    TempFolder dir;
    ASSERT_TRUE(File::WriteAllText(dir / "outside", "keep"));
    // Each case plants something at the temporary path before the write. The lambdas capture
    // nothing, so they convert to plain function pointers and get both paths as arguments. An
    // ASSERT that fails inside one leaves only that lambda, not the test.
    const struct {
        const char* what;
        void (*leave)(const std::string& temp, const std::string& outside);
    } cases[] = {
        {"a stale file",
         [](const std::string& t, const std::string&) {
             ASSERT_TRUE(File::WriteAllText(t, "stale data"));
         }},
        {"a read-only file",
         [](const std::string& t, const std::string&) {
             ASSERT_TRUE(File::WriteAllText(t, "stale"));
             // Without write permission an ordinary user cannot open this file for writing, so
             // reusing it in place would fail.
             ASSERT_EQ(chmod(t.c_str(), 0444), 0);
         }},
        {"a folder with files in it",
         [](const std::string& t, const std::string&) {
             // A folder that is not empty cannot be removed by a plain unlink or rmdir; its
             // contents have to go first.
             ASSERT_TRUE(File::MakeFolder(t + "/sub"));
             ASSERT_TRUE(File::WriteAllText(t + "/sub/f", "x"));
         }},
        {"a link to another file",
         [](const std::string& t, const std::string& outside) {
             // Opening this path for writing would follow the link and change "outside", which is
             // compared after the write.
             ASSERT_EQ(symlink(outside.c_str(), t.c_str()), 0);
         }},
    };
    for (const auto& c : cases) {
        const std::string path = dir / "glb";
        c.leave(File::TempPathFor(path), dir / "outside");
        const platform::IoResult r = File::WriteAllText(path, "new");
        ASSERT_TRUE(r) << c.what << ": " << r.error;
        EXPECT_EQ(Read(path), "new") << c.what;
        EXPECT_EQ(Read(dir / "outside"), "keep") << c.what << ": a link is not written through";
        EXPECT_EQ(Names(dir), (std::vector<std::string>{"glb", "outside"})) << c.what;
    }
}

TEST(FileIo, FullDiskFailsTheWriteAndKeepsTheOldFile) {
    // A file-size limit makes writes fail the way a full disk does.
    TempFolder dir;
    const std::string path = dir / "big";
    ASSERT_TRUE(File::WriteAllText(path, "old contents"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges. 4096 bytes is far below the 100000 written.
    small.rlim_cur = 4096;
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead.
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const platform::IoResult r = File::WriteAllText(path, std::string(100000, 'z'));
    // Restored before the checks, because the limit holds for the whole process and would also
    // affect test output sent to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Read(path), "old contents");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"big"});
}

TEST(FileIo, StreamIsInvisibleUntilCommitted) {
    TempFolder dir;
    const std::string path = dir / "archive";
    ASSERT_TRUE(File::WriteAllText(path, "old"));
    {
        // The inner scope matters: the stream's destructor runs at the closing brace, before the
        // checks that follow it.
        FileWriteStream stream(path);
        ASSERT_TRUE(stream.IsOpen());
        ASSERT_TRUE(stream.Write("new ", 4));
        ASSERT_TRUE(stream.Write("data", 4));
        EXPECT_EQ(stream.BytesWritten(), 8u);
        EXPECT_EQ(Read(path), "old");
        // Dropped without Commit: the target stays and the temporary file goes.
    }
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"archive"});

    FileWriteStream stream(path);
    ASSERT_TRUE(stream.Write("new data", 8));
    ASSERT_TRUE(stream.Commit());
    EXPECT_EQ(Read(path), "new data");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"archive"});

    // The parent folder does not exist and is not created. The constructor still completes, and
    // the failure shows through IsOpen and each later call.
    FileWriteStream broken(dir / "missing/folder/file");
    EXPECT_FALSE(broken.IsOpen());
    EXPECT_FALSE(broken.Write("x", 1));
    EXPECT_FALSE(broken.Commit());
}

TEST(FileIo, BatchReplacesAllOrNone) {
    TempFolder dir;
    ASSERT_TRUE(File::WriteAllText(dir / "a", "a1"));
    ASSERT_TRUE(File::WriteAllText(dir / "b", "b1"));

    FileBatch good;
    good.Add(dir / "a", "a2");
    good.Add(dir / "b", "b2");
    ASSERT_TRUE(good.Commit());
    EXPECT_EQ(good.CommittedCount(), 2u);
    EXPECT_EQ(Read(dir / "a"), "a2");
    EXPECT_EQ(Read(dir / "b"), "b2");

    // The second file cannot be written, so the first is not replaced either.
    FileBatch bad;
    bad.Add(dir / "a", "a3");
    // The failing file is added second on purpose: a batch replacing files one at a time would
    // already have changed "a" by then.
    bad.Add(dir / "no/such/folder/b", "b3");
    EXPECT_FALSE(bad.Commit());
    EXPECT_EQ(bad.CommittedCount(), 0u);
    EXPECT_EQ(Read(dir / "a"), "a2");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a", "b"}));
}

TEST(FileIo, AMappedFileShowsItsBytesAndRefusesWhatItCannotMap) {
    TempFolder dir;
    std::string bytes(3 << 20, '\0');
    // i * 7 alone repeats every 256 bytes, so all 4096-byte blocks would look alike. Adding i /
    // 4096 makes neighbours differ: byte 0 is 0 and byte 4096 is 1, so a block shown in its
    // neighbour's place is noticed.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 4096);
    ASSERT_TRUE(File::WriteAllText(dir / "big", bytes));
    ASSERT_TRUE(File::WriteAllText(dir / "empty", ""));
    platform::MappedFile mapped;
    ASSERT_TRUE(mapped.Open(dir / "big"));
    // Must stop the test on a mismatch: the three-iterator std::equal below reads as many bytes
    // from the second range as the first one has.
    ASSERT_EQ(mapped.Bytes().size(), bytes.size());
    EXPECT_TRUE(std::equal(mapped.Bytes().begin(), mapped.Bytes().end(),
                           reinterpret_cast<const uint8_t*>(bytes.data())));
    // Forgotten pages are read again when touched.
    mapped.Forget(0, 1 << 20);
    EXPECT_TRUE(std::equal(mapped.Bytes().begin(), mapped.Bytes().end(),
                           reinterpret_cast<const uint8_t*>(bytes.data())));
    // Opening another lets the first go; an empty file is an empty view.
    ASSERT_TRUE(mapped.Open(dir / "empty"));
    EXPECT_TRUE(mapped.Bytes().empty());
    const platform::IoResult missing = mapped.Open(dir / "missing");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find(dir / "missing"), std::string::npos);
    EXPECT_TRUE(mapped.Bytes().empty());
    EXPECT_FALSE(mapped.Open("/dev/null")) << "a device is read as a stream, not mapped";
    EXPECT_FALSE(mapped.Open(dir.Path())) << "nor is a folder";
}
