/*
 * Moves save records and thumbnails between memory and the documents folder. Reading sorts each
 * outcome into missing, loaded or damaged, and damaged files are renamed through SetAside so that
 * they no longer block the name. Writing makes sure the folder exists before any file is touched,
 * for single files and batches alike. Failures come back as return values, with the reason logged
 * at the point where it is known, except in MoveAside, which stays silent.
 */
#include "content/SaveDataIO.h"

#include <stdexcept>
#include <vector>

#include "content/AppNativePurchase.h"
#include "content/Util.h"
#include "platform/core/Format.h"
#include "platform/io/File.h"
#include "platform/io/Jpeg.h"

using platform::File;

namespace {

// Both write paths call this first, since the folder may not exist before the first save.
bool PrepareFolder() {
    const std::string folder = SaveDataIO::SaveDataPath();
    if (platform::IoResult r = File::MakeFolder(folder); !r) {
        Util::LogErr("SaveDataIO: " + r.error);
        return false;
    }
    return true;
}

}  // namespace

std::string SaveDataIO::SaveDataPath() {
    return AppNativePurchase::AppNativePurchaseGetDocumentsPath();
}

std::string SaveDataIO::PathOf(std::string_view name) {
    return File::Combine(SaveDataPath(), name);
}

std::string SaveDataIO::ScreenShotName(int slot) {
    // The limit keeps the number at two digits, so names run from "ss00" to "ss99".
    if (slot < 0 || slot > 99) throw std::out_of_range("screenshot slot " + std::to_string(slot));
    return platform::Format::Apply("ss{0:D2}", slot);
}

// Fills json for the Read template, which continues only on Loaded. A missing file is an ordinary
// result and is not logged, while every Damaged return has already passed through SetAside.
SaveDataIO::ReadResult SaveDataIO::ReadJson(std::string_view name, platform::JsonValue& json) {
    const std::string path = PathOf(name);
    if (File::FolderExists(path)) {
        // Nothing could ever be saved over a folder; moving it aside lets the next save work.
        SetAside(name, "a folder is in its place");
        return ReadResult::Damaged;
    }
    if (!File::Exists(path)) return ReadResult::NotFound;
    std::string text;
    if (platform::IoResult r = File::ReadAllText(path, text); !r) {
        SetAside(name, r.error);
        return ReadResult::Damaged;
    }
    std::string error;
    if (!platform::Json::Parse(text, json, error)) {
        SetAside(name, error);
        return ReadResult::Damaged;
    }
    // Text such as "[1]" is valid JSON but has no named members to read a record from.
    if (!json.is_object()) {
        SetAside(name, "the text is not a JSON object");
        return ReadResult::Damaged;
    }
    return ReadResult::Loaded;
}

bool SaveDataIO::WriteText(std::string_view name, std::string_view text) {
    if (!PrepareFolder()) return false;
    if (platform::IoResult r = File::WriteAllText(PathOf(name), text); !r) {
        Util::LogErr("SaveDataIO: " + r.error);
        return false;
    }
    return true;
}

// The count can lie between 0 and batch.Size() when a commit stops partway, and
// PlayingData::WriteFiles uses it to tell which files were replaced. An empty batch or an unusable
// folder gives 0.
size_t SaveDataIO::WriteFiles(platform::FileBatch& batch) {
    if (batch.Size() == 0) return 0;
    if (!PrepareFolder()) return 0;
    if (platform::IoResult r = batch.Commit(); !r) {
        Util::LogErr("SaveDataIO: " + r.error);
    }
    return batch.CommittedCount();
}

std::shared_ptr<platform::RgbImage> SaveDataIO::ReadScreenShot(int slot) {
    const std::string name = ScreenShotName(slot);
    const std::string path = PathOf(name);
    if (!File::Exists(path)) return nullptr;
    std::vector<uint8_t> bytes;
    // A file that cannot be read is logged but stays where it is; only one that was read and does
    // not decode is set aside.
    if (platform::IoResult r = File::ReadAllBytes(path, bytes); !r) {
        Util::LogErr("SaveDataIO: " + r.error);
        return nullptr;
    }
    auto image = std::make_shared<platform::RgbImage>();
    if (!platform::Jpeg::Decode(bytes, *image)) {
        SetAside(name, "not a JPEG picture");
        return nullptr;
    }
    return image;
}

bool SaveDataIO::EncodeScreenShot(const platform::RgbImage& image, std::string& jpeg) {
    if (!platform::Jpeg::Encode(image, ScreenShotQuality, jpeg)) {
        Util::LogErr("SaveDataIO: cannot encode a thumbnail of " + std::to_string(image.width) +
                     "x" + std::to_string(image.height));
        return false;
    }
    return true;
}

bool SaveDataIO::WriteScreenShot(const platform::RgbImage& image, int slot) {
    std::string jpeg;
    // Encoding comes first, so a picture that cannot be encoded leaves the existing file
    // untouched.
    return EncodeScreenShot(image, jpeg) && WriteText(ScreenShotName(slot), jpeg);
}

bool SaveDataIO::ScreenShotExists(int slot) {
    return File::Exists(PathOf(ScreenShotName(slot)));
}

bool SaveDataIO::DeleteScreenShot(int slot) {
    if (platform::IoResult r = File::Delete(PathOf(ScreenShotName(slot))); !r) {
        Util::LogErr("SaveDataIO: " + r.error);
        return false;
    }
    return true;
}

bool SaveDataIO::MoveAside(std::string_view name) {
    const std::string path = PathOf(name);
    return static_cast<bool>(File::Replace(path, path + ".bad"));
}

// Logs one line whether or not the rename works. For a "ply" that is not an object it reads
// "SaveDataIO: ply cannot be used (the text is not a JSON object); kept as ply.bad", and if the
// rename fails, the ending gives that error instead.
void SaveDataIO::SetAside(std::string_view name, std::string_view reason) {
    const std::string path = PathOf(name);
    const std::string bad = path + ".bad";
    std::string message =
        "SaveDataIO: " + std::string(name) + " cannot be used (" + std::string(reason) + ")";
    if (platform::IoResult r = File::Replace(path, bad); r) {
        message += "; kept as " + std::string(name) + ".bad";
    } else {
        message += "; " + r.error;
    }
    Util::LogErr(message);
}
