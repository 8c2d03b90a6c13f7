/*
 * Packs a folder tree into one flat zip archive of assets with a manifest in front. PackFolder
 * lists the files by bare name, reads the optional settings, takes out the atlases, and then names
 * and counts what remains. The manifest built on the way is parsed again as a check before the
 * archive is opened, so faults in names, settings or records are found while nothing has been
 * written. Only then are the entries added, and zip_close does the real reading and writing.
 */
#include "platform/assets/ArchivePacker.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/assets/ArchiveAssetType.h"
#include "platform/assets/ArchiveManifest.h"
#include "platform/assets/ZipError.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

#include "platform/assets/ZipLibrary.h"
// Last: libzip calls from here on go through the table loaded at first use.
#include "platform/assets/ZipCalls.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSettingsName = "archive.json";
constexpr std::string_view kAtlasSuffix = ".atlas.json";
// 2000-01-01 00:00:00 UTC: a fixed entry time keeps packing reproducible.
constexpr time_t kEntryTime = 946684800;
// A plain readable file, whoever packed it.
constexpr zip_uint32_t kEntryMode = 0100644;

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Cuts only the last extension: "a.tar.gz" becomes "a.tar". A name whose only dot comes first
// stays whole.
std::string Stem(const std::string& fileName) {
    const size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

bool ReadText(const std::string& path, std::string& text, std::string* error) {
    const IoResult r = File::ReadAllText(path, text);
    return r ? true : Fail(error, r.error);
}

bool ReadJson(const std::string& path, JsonValue& doc, std::string* error) {
    std::string text, parseError;
    if (!ReadText(path, text, error)) return false;
    if (!Json::Parse(text, doc, parseError) || !doc.is_object()) {
        // Valid JSON that is not an object also ends here, so the parser's message is added only
        // when there is one.
        return Fail(error,
                    path + " is not a JSON object" + (parseError.empty() ? "" : ": " + parseError));
    }
    return true;
}

// Width and height from a PNG file's header; false for anything else.
bool PngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    // These 24 bytes hold the 8-byte signature, the length and type of the first chunk, then width
    // at 16 and height at 20. PNG requires IHDR to be that first chunk.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    // PNG numbers have their high byte first: 00 00 04 00 is 1024.
    auto be = [](const unsigned char* p) {
        return static_cast<int>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
                                (uint32_t{p[2]} << 8) | uint32_t{p[3]});
    };
    width = be(h + 16);
    height = be(h + 20);
    return true;
}

// Writes over the values already in info, so a member missing from the record keeps the default
// the caller put there.
bool ReadSpriteSettings(const JsonValue& record, ArchiveManifest::SpriteInfo& info,
                        const std::string& where, std::string* error) {
    if (!record.is_object()) return Fail(error, where + " is not an object");
    // A missing key is a success that leaves out alone; false means a wrong type or length.
    auto numbers = [&](const char* key, float* out, size_t n) {
        const auto it = record.find(key);
        if (it == record.end()) return true;
        if (!it->is_array() || it->size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!(*it)[i].is_number()) return false;
            out[i] = (*it)[i].get<float>();
        }
        return true;
    };
    float pivot[2] = {info.pivot.x, info.pivot.y};
    if (!numbers("pivot", pivot, 2)) return Fail(error, where + ": bad pivot");
    info.pivot = {pivot[0], pivot[1]};
    if (!numbers("border", info.border.data(), 4)) return Fail(error, where + ": bad border");
    if (const auto it = record.find("pixelsPerUnit"); it != record.end()) {
        if (!it->is_number() || it->get<float>() <= 0) {
            return Fail(error, where + ": bad pixelsPerUnit");
        }
        info.pixelsPerUnit = it->get<float>();
    }
    return true;
}

// Drops the pending archive on each early return. After a successful zip_close the handle no
// longer exists, so z must be set to null by then.
struct ZipWriter {
    zip_t* z = nullptr;
    ~ZipWriter() {
        if (z) zip_discard(z);
    }
};

}  // namespace

bool ArchivePacker::PackFolder(const std::string& folder, const std::string& archivePath,
                               std::string* error, Summary* summary) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Fail(error, folder + " is not a folder");

    // File name -> path, for every file below the folder.
    std::map<std::string, std::string> files;
    std::string settingsPath;
    // A listing error ends this loop just as the last file does; the test of ec after it tells the
    // two apart.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) {
            // Skipping a hidden folder's own entry is not enough: without this the iterator would
            // still go down into it.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // Only at the top of the folder is this the settings file; further down, a file of that
        // name is packed like any other.
        if (name == kSettingsName && it.depth() == 0) {
            settingsPath = it->path().string();
            continue;
        }
        if (name == ArchiveManifest::EntryName) {
            return Fail(error, it->path().string() + ": the name " + name +
                                   " is kept for the archive's own manifest");
        }
        // Folders are not kept in the archive, so "a/x.png" and "b/x.png" clash. The map also
        // sorts by name, which makes the entry order independent of the order the system lists
        // files in.
        if (!files.emplace(name, it->path().string()).second) {
            // A refused emplace leaves the first path in the map, so the message can show both.
            return Fail(error, "two files are named " + name + ": " + files[name] + " and " +
                                   it->path().string());
        }
    }
    if (ec) return Fail(error, "cannot list " + folder + ": " + ec.message());

    // Applies to each sprite and atlas that sets no value of its own.
    float defaultPpu = 100.0f;
    JsonValue spriteSettings = JsonValue::object();
    if (!settingsPath.empty()) {
        JsonValue settings;
        if (!ReadJson(settingsPath, settings, error)) return false;
        if (const auto it = settings.find("pixelsPerUnit"); it != settings.end()) {
            if (!it->is_number() || it->get<float>() <= 0) {
                return Fail(error, settingsPath + ": bad pixelsPerUnit");
            }
            defaultPpu = it->get<float>();
        }
        if (const auto it = settings.find("sprites"); it != settings.end()) {
            if (!it->is_object())
                return Fail(error, settingsPath + ": \"sprites\" is not an object");
            spriteSettings = *it;
        }
    }

    ArchiveManifest manifest;
    Summary counts;
    std::set<std::string> assetNames;
    // Atlases and all other assets share one set of names without extensions, so "03.png" and
    // "03.ogg" clash unless the picture belongs to an atlas.
    auto claimName = [&](const std::string& name, const std::string& source) {
        if (!assetNames.insert(name).second) {
            return Fail(error, "two assets are named \"" + name + "\" (one is " + source + ")");
        }
        return true;
    };

    // Atlases first: their pictures are theirs alone.
    std::set<std::string> atlasImages;
    std::vector<std::string> descriptions;
    for (const auto& [name, path] : files) {
        if (!name.ends_with(kAtlasSuffix)) continue;
        descriptions.push_back(name);
        // "03.atlas.json" has 13 characters and the suffix 11, which leaves "03" as the asset
        // name.
        const std::string atlasName = name.substr(0, name.size() - kAtlasSuffix.size());
        JsonValue record;
        if (!ReadJson(path, record, error)) return false;
        const auto image = record.find("image");
        if (image == record.end() || !image->is_string()) {
            return Fail(error, path + ": no \"image\"");
        }
        // Only the file name counts, as files is keyed by it: "images/03.png" finds "03.png"
        // wherever it lies below the folder.
        const std::string imageName = fs::path(image->get<std::string>()).filename().string();
        const auto found = files.find(imageName);
        if (found == files.end() || ArchiveAssetTypeOfFile(imageName) != ArchiveAssetType::Sprite) {
            return Fail(error, path + ": the picture " + imageName + " is not in the folder");
        }
        // An atlas picture is passed over as a sprite later on, and it may serve just one atlas.
        if (!atlasImages.insert(imageName).second) {
            return Fail(error, path + ": " + imageName + " already belongs to another atlas");
        }
        // The record goes into the manifest whole, so the entry name and the folder's default must
        // be written into it here.
        record["image"] = imageName;
        if (!record.contains("pixelsPerUnit")) record["pixelsPerUnit"] = defaultPpu;
        int width = 0, height = 0;
        // Pictures whose size PngSize cannot tell, such as JPEG or WebP, skip the bounds check and
        // are packed without it.
        if (PngSize(found->second, width, height) && record.contains("sprites") &&
            record["sprites"].is_array()) {
            for (const auto& s : record["sprites"]) {
                if (!s.is_object() || !s.contains("rect") || !s["rect"].is_array() ||
                    s["rect"].size() != 4) {
                    continue;  // reported by the manifest check below
                }
                const auto& r = s["rect"];
                if (!r[0].is_number() || !r[1].is_number() || !r[2].is_number() ||
                    !r[3].is_number()) {
                    continue;
                }
                const double x = r[0].get<double>(), y = r[1].get<double>();
                const double w = r[2].get<double>(), h = r[3].get<double>();
                // Touching the edge is allowed: in a picture 1024 wide, x 1000 with width 24
                // passes and width 25 fails. A negative width can get through here, but Parse
                // refuses it below.
                if (x < 0 || y < 0 || x + w > width || y + h > height) {
                    return Fail(error, path + ": the rect of " + s.value("name", std::string("?")) +
                                           " lies outside the " + std::to_string(width) + "x" +
                                           std::to_string(height) + " picture");
                }
            }
        }
        if (!claimName(atlasName, name)) return false;
        // The sprite count can stay 0, because ToJson does not write it.
        manifest.atlases[atlasName] =
            ArchiveManifest::AtlasInfo{imageName, nlohmann::json(record), 0};
        ++counts.atlases;
    }
    // Erased only now, since removing entries inside the loop above would invalidate its iterator.
    // The descriptions travel in the manifest and are not packed as files.
    for (const auto& d : descriptions)
        files.erase(d);

    for (const auto& [name, path] : files) {
        const ArchiveAssetType type = ArchiveAssetTypeOfFile(name);
        // Skips only the naming and counting; the picture stays in files and is packed with the
        // rest.
        if (type == ArchiveAssetType::Sprite && atlasImages.contains(name)) continue;
        const std::string assetName = Stem(name);
        if (!claimName(assetName, name)) return false;
        switch (type) {
            case ArchiveAssetType::Sprite: {
                ArchiveManifest::SpriteInfo info;
                info.image = name;
                info.pixelsPerUnit = defaultPpu;
                if (const auto it = spriteSettings.find(assetName); it != spriteSettings.end()) {
                    if (!ReadSpriteSettings(*it, info, settingsPath + ": sprite " + assetName,
                                            error)) {
                        return false;
                    }
                }
                // The reader's defaults need no record.
                if (info.pivot != Vector2(0.5f, 0.5f) || info.pixelsPerUnit != 100.0f ||
                    info.border != std::array<float, 4>{}) {
                    // Other sprites still claim their name and are counted, but get no record.
                    manifest.sprites[assetName] = std::move(info);
                }
                ++counts.sprites;
                break;
            }
            case ArchiveAssetType::AudioClip:
                ++counts.sounds;
                break;
            case ArchiveAssetType::VideoClip:
                ++counts.movies;
                break;
            // In practice this is Bytes, as ArchiveAssetTypeOfFile never answers SpriteAtlas.
            default:
                ++counts.others;
                break;
        }
    }
    // The reverse check: settings for a misspelled or removed picture, or for one that belongs to
    // an atlas, stop the packing instead of being ignored.
    for (const auto& item : spriteSettings.items()) {
        const std::string& name = item.key();
        const auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) {
            return Stem(f.first) == name &&
                   ArchiveAssetTypeOfFile(f.first) == ArchiveAssetType::Sprite &&
                   !atlasImages.contains(f.first);
        });
        if (file == files.end()) {
            return Fail(error, settingsPath + ": there is no picture for the sprite " + name);
        }
    }

    // The manifest must read back exactly as the player will read it.
    const std::string manifestText = manifest.ToJson();
    ArchiveManifest check;
    std::string checkError;
    // Also catches the malformed atlas rects that the bounds check passed over.
    if (!ArchiveManifest::Parse(manifestText, check, &checkError)) {
        return Fail(error, checkError);
    }

    const std::string parent = File::FolderOf(archivePath);
    if (const IoResult r = File::MakeFolder(parent); !r) return Fail(error, r.error);
    if (std::string why; !ZipLibrary::Load(&why)) return Fail(error, archivePath + ": " + why);
    int code = 0;
    // Declared after manifestText and so destroyed before it: on an early return the handle is
    // discarded while the buffer it points to still exists.
    ZipWriter w;
    // ZIP_TRUNCATE starts from an empty archive, so entries of an existing file at this path are
    // not carried over.
    w.z = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!w.z) {
        return Fail(error, archivePath + ": " + ZipError::Text(code));
    }
    auto add = [&](const std::string& entry, zip_source_t* src) {
        if (!src) return Fail(error, entry + ": " + zip_strerror(w.z));
        const zip_int64_t index = zip_file_add(w.z, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes the source over only when it succeeds. Past this point the source
            // belongs to the archive, and the failure below must not free it.
            zip_source_free(src);
            return Fail(error, entry + ": " + zip_strerror(w.z));
        }
        // Chosen by the entry's name, so the manifest itself is deflated. The 9 passed below is
        // the strongest deflate level and has no effect on stored entries.
        const zip_int32_t method = IsStoredUncompressed(entry) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        // Zip keeps Unix file modes in the upper 16 bits of the external attributes, hence the
        // shift.
        if (zip_set_file_compression(w.z, static_cast<zip_uint64_t>(index), method, 9) != 0 ||
            zip_file_set_mtime(w.z, static_cast<zip_uint64_t>(index), kEntryTime, 0) != 0 ||
            zip_file_set_external_attributes(w.z, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, kEntryMode << 16) != 0) {
            return Fail(error, entry + ": " + zip_strerror(w.z));
        }
        return true;
    };
    // The buffer must live until the archive is closed.
    if (!add(std::string(ArchiveManifest::EntryName),
             zip_source_buffer(w.z, manifestText.data(), manifestText.size(), 0))) {
        return false;
    }
    // This only registers the paths (0 and -1 mean the whole file). libzip reads the contents in
    // zip_close, so the files must stay in place until then.
    for (const auto& [name, path] : files) {
        if (!add(name, zip_source_file(w.z, path.c_str(), 0, -1))) return false;
    }
    // Unreadable files and a full disk can show up only here. On failure the handle is still
    // valid, so its error text can be read and ZipWriter discards it.
    if (zip_close(w.z) != 0) {
        std::string text = archivePath + ": " + zip_strerror(w.z);
        return Fail(error, text);
    }
    // zip_close has freed the handle; without this the destructor would discard it a second time.
    w.z = nullptr;
    // Filled in only on success; after a failure the caller's summary is unchanged.
    if (summary) *summary = counts;
    return true;
}

}  // namespace platform
