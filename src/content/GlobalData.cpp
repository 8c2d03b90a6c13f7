/*
 * Moves the shared progress between memory and its saved text, and answers whether a text has been
 * read. In memory the read marks live in alreadyRead; in the file they travel as read and length.
 * PackReadBits must therefore run before the record is written, and AfterRead after it is read.
 */
#include "content/GlobalData.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Cuts surplus entries from the end or appends value-initialised ones, so the entries that stay
// keep their index.
template <class T>
void FitSize(std::vector<T>& list, int count) {
    list.resize(static_cast<size_t>(count));
}

size_t BitIndex(int textId, size_t size) {
    if (textId < 0 || static_cast<size_t>(textId) >= size) {
        throw std::out_of_range("text id " + std::to_string(textId) + " outside the read bits (" +
                                std::to_string(size) + ")");
    }
    return static_cast<size_t>(textId);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // Resuming behind the inserted text keeps the loop finite when the new text contains the
        // searched one. from must not be empty, since it would match at every position.
        at += to.size();
    }
}

}  // namespace

void GlobalData::Fields(platform::JsonFields& f) {
    f.Field("playerName", playerName);
    f.Field("read", read);
    f.Field("length", length);
    f.Field("archive", archive);
    f.Field("memorabilia", memorabilia);
    f.Field("music", music);
    f.Field("unlockMusic", unlockMusic);
    f.Field("photo", photo);
    f.Field("movie", movie);
    f.Field("episode", episode);
    f.Field("swimsuit", swimsuit);
    f.Field("notice", notice);
    f.Field("firstStart", firstStart);
    f.Field("difStill", difStill);
    f.Field("movieLists", movieLists);
    f.Field("downloads", downloads);
}

void GlobalData::PackReadBits() {
    const size_t bits = alreadyRead.size();
    // Always at least one word, and a spare one when the count is a multiple of 64.
    read.assign(bits / 64 + 1, 0);
    length = static_cast<int32_t>(std::min<size_t>(bits, INT32_MAX));
    for (size_t i = 0; i < static_cast<size_t>(length); ++i) {
        // Text id 70 lands in word 1, bit 6. The 1 has to be 64 bits wide because the shift
        // reaches 63.
        if (alreadyRead[i]) read[i / 64] |= uint64_t{1} << (i % 64);
    }
}

void GlobalData::AfterRead() {
    // With no packed words, alreadyRead keeps its current bits and size.
    if (!read.empty()) {
        // The count cannot claim more bits than the words carry.
        const int64_t available = static_cast<int64_t>(read.size()) * 64;
        // Two words carry 128 bits: a length of 200 becomes 128 and a negative one 0, so the loop
        // cannot index past read.
        const int64_t count = std::clamp<int64_t>(length, 0, available);
        length = static_cast<int32_t>(count);
        alreadyRead.assign(static_cast<size_t>(count), false);
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            alreadyRead[i] = (read[i / 64] >> (i % 64)) & 1;
        }
    }
    read.clear();
    read.shrink_to_fit();
    // Sized by the catalogue's counts, which its loader checks against these; the fixed arrays
    // keep their sizes by construction.
    FitSize(archive, ArchiveNum);
    FitSize(memorabilia, MemorabiliaNum);
    FitSize(music, MusicNum);
    FitSize(photo, PhotoNum);
    FitSize(movie, MovieNum);
    FitSize(episode, EpisodeNum);
}

SaveDataIO::ReadResult GlobalData::ReadSaveData() {
    GlobalData& self = Instance();
    const SaveDataIO::ReadResult result = SaveDataIO::Read(self, SaveDataName);
    // Runs whatever the result, so the collections have their full sizes even when nothing could
    // be read.
    self.AfterRead();
    return result;
}

std::string GlobalData::SaveDataText() {
    GlobalData& self = Instance();
    self.PackReadBits();
    std::string text = SaveDataIO::ToText(self);
    // The packed words are only a snapshot. If they stayed and a later read left them untouched,
    // AfterRead would unpack them over newer marks.
    self.read.clear();
    self.read.shrink_to_fit();
    return text;
}

bool GlobalData::WriteSaveData() {
    return SaveDataIO::WriteText(SaveDataName, SaveDataText());
}

bool GlobalData::IsAlreadyRead(int textId) {
    // Only texts the script uses are story texts; with nothing to ask, none is known to be one.
    if (!isEntryTextId_ || !isEntryTextId_(textId)) return true;
    const std::vector<bool>& bits = Instance().alreadyRead;
    return bits[BitIndex(textId, bits.size())];
}

// Unlike IsAlreadyRead, this does not ask whether the id is a story text, so an id outside the bit
// set throws in either case.
void GlobalData::SetAlreadyRead(int textId) {
    std::vector<bool>& bits = Instance().alreadyRead;
    bits[BitIndex(textId, bits.size())] = true;
}

void GlobalData::SetEntryTextIdQuery(std::function<bool(int)> isEntryTextId) {
    isEntryTextId_ = std::move(isEntryTextId);
}

std::string GlobalData::ReplacePlayerName(std::string text) {
    const std::string& player = PlayerName();
    ReplaceAll(text, DefaultPlayerName, player);
    ReplaceAll(text, "（名前）", player);
    return text;
}
