#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/io/FileBatch.h"
#include "platform/io/JsonFields.h"
#include "platform/io/RgbImage.h"

// The save files in the documents folder: the records "env", "glb" and "ply" as JSON of their
// declared members, and the slot thumbnails "ss00" to "ss99" as JPEG files. Every write replaces
// its file atomically, so a save is never left half-written. A record file that cannot be used
// (unreadable, not JSON, or a member of the wrong type) is moved aside as "<name>.bad" with a
// logged error,
// and the record keeps its start values; the other files are not affected.
class SaveDataIO {
public:
    enum class ReadResult {
        NotFound,  // no such file: the record is unchanged
        Loaded,    // the record was overwritten from the file
        Damaged,   // unreadable or unusable, set aside as "<name>.bad": the record is unchanged
    };

    static constexpr int ScreenShotQuality = 75;

    // The documents folder, asked anew on every access.
    static std::string SaveDataPath();
    static std::string PathOf(std::string_view name);
    // "ss05" for slot 5.
    static std::string ScreenShotName(int slot);

    // Overwrites the record's declared members from the file; members missing from the file keep
    // their values and unknown ones are ignored. The record changes only if the whole file fits.
    template <platform::JsonRecord T>
    static ReadResult Read(T& record, std::string_view name) {
        platform::JsonValue json;
        const ReadResult result = ReadJson(name, json);
        if (result != ReadResult::Loaded) return result;
        T scratch = record;
        std::string error;
        if (!platform::JsonFields::FromJson(json, scratch, error)) {
            SetAside(name, error);
            return ReadResult::Damaged;
        }
        record = std::move(scratch);
        return ReadResult::Loaded;
    }

    // The file text of a record: one compact JSON object, members in declaration order.
    template <platform::JsonRecord T>
    static std::string ToText(const T& record) {
        return platform::JsonFields::ToText(record);
    }

    // Replaces the whole file. False (with the reason logged) when it could not be written; the
    // old file is then still there, whole.
    template <platform::JsonRecord T>
    static bool Write(const T& record, std::string_view name) {
        return WriteText(name, ToText(record));
    }
    static bool WriteText(std::string_view name, std::string_view text);

    // Writes several save files together (see platform::FileBatch); logs a failure. Returns the
    // number of files replaced, batch.Size() on success.
    static size_t WriteFiles(platform::FileBatch& batch);

    // The slot's thumbnail, or nothing when there is no file; a file that does not decode is set
    // aside as "ssNN.bad" and gives nothing.
    static std::shared_ptr<platform::RgbImage> ReadScreenShot(int slot);
    static bool WriteScreenShot(const platform::RgbImage& image, int slot);
    static bool EncodeScreenShot(const platform::RgbImage& image, std::string& jpeg);
    static bool ScreenShotExists(int slot);
    static bool DeleteScreenShot(int slot);

    // Moves "<name>" to "<name>.bad" (replacing an older one) and logs why.
    static void SetAside(std::string_view name, std::string_view reason);
    // The same without a log line, for files that go aside with another one.
    static bool MoveAside(std::string_view name);

private:
    static ReadResult ReadJson(std::string_view name, platform::JsonValue& json);
};
