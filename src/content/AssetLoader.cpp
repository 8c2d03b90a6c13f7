/*
 * Fills the static tables from the content folder and answers queries by id or name from them.
 * Setup waits for the archive list, SetupNow then empties and refills the script reader, text
 * table and id lists in one go, and the built-in resources follow. Lookups by id go through Entry
 * and lookups by name through IdOf, which share the rule that id n is element n - 1. The chapter
 * tests build on both: a text id leads to a label through the ranges, and the label to its place
 * in the label list.
 */
#include "content/AssetLoader.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "content/AssetBundleManager.h"
#include "content/GlobalData.h"
#include "content/Util.h"
#include "engine/script/compiler/ContentFiles.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"

using Tellmark::Tools::ContentFiles;

namespace {

std::string ContentFile(std::string_view fileName) {
    return platform::File::Combine(platform::StorageFolders::ContentPath(), fileName);
}

// The id lists in the order of ContentFiles::AllIdLists.
auto IdLists() {
    // SetupNow pairs these with AllIdLists by index, so the order decides which file fills which
    // list. The assertion below checks the count only; two swapped entries would still compile.
    std::array lists{&AssetLoader::pictureIDs,   &AssetLoader::musicIDs,   &AssetLoader::soundIDs,
                     &AssetLoader::loopSoundIDs, &AssetLoader::movieIDs,   &AssetLoader::bodyIDs,
                     &AssetLoader::nameIDs,      &AssetLoader::effectIDs,  &AssetLoader::storageIDs,
                     &AssetLoader::labelIDs,     &AssetLoader::labelRanges};
    static_assert(std::tuple_size_v<decltype(lists)> == ContentFiles::IdListCount);
    return lists;
}

// A range line is "label/last text id"; a blank line carries nothing and a line with "=" ends
// the list.
enum class RangeLine { Blank, End, Range, Unreadable };

// Label and number are meaningful only when the result is Range. The label is a view into the
// line, so the line must outlive it.
RangeLine ParseRange(std::string_view line, std::string_view& label, int32_t& last) {
    if (ContentFiles::Trim(line).empty()) return RangeLine::Blank;
    // Tested before the slash, so a line holding both "=" and "/" still ends the list.
    if (line.find('=') != std::string_view::npos) return RangeLine::End;
    const size_t slash = line.find('/');
    if (slash == std::string_view::npos) return RangeLine::Unreadable;
    label = line.substr(0, slash);
    std::string_view number = line.substr(slash + 1);
    // Anything after a second slash is ignored: "intro/120/x" gives the label "intro" and the
    // number 120.
    if (const size_t next = number.find('/'); next != std::string_view::npos) {
        number = number.substr(0, next);
    }
    number = ContentFiles::Trim(number);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), last);
    // from_chars stops quietly at the first character it cannot use, so the end is checked too:
    // "12a" would otherwise pass as 12. An empty or overflowing number is reported through ec.
    if (ec != std::errc() || end != number.data() + number.size()) return RangeLine::Unreadable;
    return RangeLine::Range;
}

}  // namespace

platform::Routine AssetLoader::Setup(platform::SceneObject* /*owner*/) {
    // The archive loaders depend on the package's list, so the tables wait for it too; a list
    // that cannot be read ends the set-up (start-up reports it).
    while (!AssetBundleManager::IsReady()) {
        // Asked again on every frame of the wait, because the list may fail after the waiting has
        // begun.
        if (AssetBundleManager::HasFailed()) co_return;
        co_await platform::NextFrame{};
    }
    SetupNow();
    // Kept in a named object before it is awaited, for the compiler reason given at InitLoader.
    platform::Routine resources = LoadPreinResources();
    co_await std::move(resources);
}

void AssetLoader::SetupNow() {
    Clear();
    // Clear keeps the receiver on purpose, so it is dropped here; SetReceiver has to be called
    // after set-up.
    binReader.Receiver = nullptr;
    if (!binReader.Ready(ReadBytes(ScriptFileName))) {
        Util::LogErr(std::string("AssetLoader: the script is not readable: ") +
                     std::string(ScriptFileName));
    }
    // The character table must be read first, because the text table is made ready with it.
    std::vector<uint8_t> chars = ReadBytes(CharTableFileName);
    charTable.assign(chars.begin(), chars.end());
    if (!textTable.Ready(ReadBytes(TextFileName), charTable)) {
        Util::LogErr(std::string("AssetLoader: the text table is not readable: ") +
                     std::string(TextFileName));
    }
    // Text ids are 1-based, so bit 0 is never set; bits read from the progress file stay.
    if (GlobalData::instance) {
        // With 100 texts this gives 101 entries, so id 100 is still a valid index.
        GlobalData::AlreadyRead().resize(static_cast<size_t>(textTable.Length()) + 1, false);
    }
    const auto lists = IdLists();
    for (int i = 0; i < ContentFiles::IdListCount; ++i) {
        *lists[i] = ReadTextLines(ContentFiles::FileName(ContentFiles::AllIdLists[i]));
    }
}

void AssetLoader::Clear() {
    // Replacing the reader would lose the attached receiver, so it is carried over to the new one.
    Tellmark::Base::Sk2::ICommandReceiver* receiver = binReader.Receiver;
    binReader = Tellmark::Decoder::Sk2::BinReader{};
    binReader.Receiver = receiver;
    textTable = Tellmark::Decoder::TextTableReader{};
    charTable.clear();
    for (Lines* list : IdLists())
        list->clear();
}

std::vector<uint8_t> AssetLoader::ReadBytes(std::string_view fileName) {
    std::vector<uint8_t> bytes;
    const std::string path = ContentFile(fileName);
    if (!platform::File::ReadAllBytes(path, bytes)) {
        Util::LogErr("AssetLoader: cannot read " + path);
        // Drops whatever a failed read may have left, so callers see either a whole file or an
        // empty buffer.
        bytes.clear();
    }
    return bytes;
}

AssetLoader::Lines AssetLoader::ReadTextLines(std::string_view fileName) {
    const std::vector<uint8_t> bytes = ReadBytes(fileName);
    // An empty buffer alone does not tell a missing file from an empty one; only the missing file
    // skips the splitting.
    if (bytes.empty() && !platform::File::Exists(ContentFile(fileName))) return {};
    return ContentFiles::SplitLines(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void AssetLoader::SetReceiver(Tellmark::Base::Sk2::ICommandReceiver* receiver) {
    binReader.Receiver = receiver;
}

bool AssetLoader::Next() {
    return binReader.Next();
}

void AssetLoader::Jump(int32_t index) {
    binReader.Jump(index);
}

void AssetLoader::ResetPosition() {
    binReader.ResetPosition();
}

std::optional<std::string> AssetLoader::GetText(int32_t textID) {
    return textTable.GetText(textID);
}

// The pointer leads into the list itself and holds only until Clear or SetupNow changes it. In a
// list of three, id 3 gives element 2 and id 4 throws; `what` serves only the exception text.
const std::string* AssetLoader::Entry(const Lines& list, int32_t id, std::string_view what) {
    // Must come before the cast below, which would turn a negative id into a huge index and throw
    // instead of giving null.
    if (id < 1) return nullptr;
    if (static_cast<size_t>(id) > list.size()) {
        throw std::out_of_range(std::string(what) + " id " + std::to_string(id) +
                                " is past the end of its list (" + std::to_string(list.size()) +
                                ")");
    }
    return &list[static_cast<size_t>(id) - 1];
}

const std::string* AssetLoader::GetPictureName(int32_t pictureID) {
    return Entry(pictureIDs, pictureID, "picture");
}
const std::string* AssetLoader::GetMusicName(int32_t musicID) {
    return Entry(musicIDs, musicID, "music");
}
const std::string* AssetLoader::GetMovieName(int32_t movieID) {
    return Entry(movieIDs, movieID, "movie");
}
const std::string* AssetLoader::GetName(int32_t nameID) {
    return Entry(nameIDs, nameID, "name");
}
const std::string* AssetLoader::GetEffectName(int32_t effectID) {
    return Entry(effectIDs, effectID, "effect");
}
const std::string* AssetLoader::GetLabelName(int32_t labelID) {
    return Entry(labelIDs, labelID, "label");
}
const std::string* AssetLoader::GetStorageName(int32_t storageID) {
    return Entry(storageIDs, storageID, "storage");
}

// Compares exactly, from the front, so of two equal lines the first gives the id.
int32_t AssetLoader::IdOf(const Lines& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return static_cast<int32_t>(i + 1);
    }
    return 0;
}

int32_t AssetLoader::GetLabelID(std::string_view labelName) {
    return IdOf(labelIDs, labelName);
}

int32_t AssetLoader::GetStorageID(std::string_view storageName) {
    return IdOf(storageIDs, storageName);
}

std::optional<std::string> AssetLoader::GetLabelNameFromTestId(int32_t textId) {
    // Each range begins just after the previous one ends. With "a/10" and "b/25", text id 11 fails
    // 1 to 10, lower becomes 11, and 11 to 25 gives "b". Blank and unreadable lines leave lower as
    // it is.
    int64_t lower = 1;
    for (const std::string& line : labelRanges) {
        std::string_view label;
        int32_t last = 0;
        switch (ParseRange(line, label, last)) {
            case RangeLine::Blank:
                continue;
            case RangeLine::End:
                return std::nullopt;
            case RangeLine::Unreadable:
                // The compiler never writes one; reading on keeps the later ranges usable.
                Util::LogErr("AssetLoader: unreadable label range line: " + line);
                continue;
            case RangeLine::Range:
                break;
        }
        if (lower <= textId && textId <= last) return std::string(label);
        // Widened before adding, since the largest int32_t plus one would overflow.
        lower = static_cast<int64_t>(last) + 1;
    }
    return std::nullopt;
}

bool AssetLoader::IsCh2OrLater(int32_t labelID) {
    const int32_t first = GetLabelID(Ch2FirstLabel);
    // Relies on the label list being in story order: if the first chapter 2 label has id 40, 39 is
    // false and 40 true. Without that label, first is 0 and would let every id from 0 up pass,
    // hence the extra test.
    return first != 0 && labelID >= first;
}

bool AssetLoader::IsCh2OrLaterFromTextID(int32_t textId) {
    const std::optional<std::string> label = GetLabelNameFromTestId(textId);
    // A label missing from the label list gets id 0, which is below any valid first id and so
    // gives false.
    return label && IsCh2OrLater(GetLabelID(*label));
}
