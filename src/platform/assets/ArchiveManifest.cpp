/*
 * Turns the manifest's JSON text into sprite and atlas records and back. Parse checks the format
 * number first, then each record, and stops at the first fault with a message that names the
 * record. Sprite records are broken up into fields, while atlas records are only checked and then
 * kept whole as JSON. ToJson therefore builds sprites from their fields but copies atlases, so
 * members of an atlas record that Parse does not know survive the round trip.
 */
#include "platform/assets/ArchiveManifest.h"

#include <cmath>
#include <limits>
#include <string>

namespace platform {
namespace {

// Unordered members: manifests hold hundreds of records, which an insertion-ordered object
// would look up one by one.
using Value = nlohmann::json;

// Returns false in every case, so a caller can report and leave in one statement; error may be
// null.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Numbers before the faulty one are already in out when this fails, as 0.5 is for [0.5, "x"], so
// callers must drop the result.
bool ReadNumbers(const Value& v, float* out, size_t count) {
    if (!v.is_array() || v.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        // Tested before the cast, because converting a double beyond float's range, such as 1e39,
        // is undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// An empty name counts as a missing one.
bool ReadImage(const Value& record, std::string& image) {
    const auto it = record.find("image");
    if (it == record.end() || !it->is_string()) return false;
    image = it->get<std::string>();
    return !image.empty();
}

// A missing member is no error and leaves ppu as the caller set it, which is how the default comes
// through.
bool ReadPixelsPerUnit(const Value& record, float& ppu) {
    const auto it = record.find("pixelsPerUnit");
    if (it == record.end()) return true;
    if (!it->is_number()) return false;
    const double d = it->get<double>();
    if (!std::isfinite(d) || d <= 0 || d > std::numeric_limits<float>::max()) return false;
    ppu = static_cast<float>(d);
    return true;
}

}  // namespace

bool ArchiveManifest::Parse(std::string_view text, ArchiveManifest& out, std::string* error) {
    // The false turns exceptions off; bad text then gives a discarded value, tested next.
    Value doc = Value::parse(text, nullptr, false);
    if (doc.is_discarded()) return Fail(error, "manifest: not JSON");
    if (!doc.is_object()) return Fail(error, "manifest: not an object");
    // A manifest without a format member is accepted.
    if (const auto f = doc.find("format"); f != doc.end()) {
        if (!f->is_number_integer() || (!f->is_number_unsigned() && f->get<int64_t>() < 1)) {
            return Fail(error, "manifest: bad format");
        }
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed number
        // would be -1 and pass for an old format.
        if (f->is_number_unsigned() ? f->get<uint64_t>() > static_cast<uint64_t>(CurrentFormat)
                                    : f->get<int64_t>() > CurrentFormat) {
            return Fail(error,
                        "manifest: format " + f->dump() + " is newer than this program reads");
        }
    }
    // Failures up to here leave out as it was; later ones leave it with the records read so far,
    // so it is only meaningful when Parse returns true.
    out = ArchiveManifest();

    if (const auto s = doc.find("sprites"); s != doc.end()) {
        if (!s->is_object()) return Fail(error, "manifest: \"sprites\" is not an object");
        for (const auto& [name, record] : s->items()) {
            SpriteInfo info;
            const std::string where = "manifest: sprite \"" + name + "\": ";
            if (!record.is_object() || !ReadImage(record, info.image)) {
                return Fail(error, where + "no image");
            }
            if (!ReadPixelsPerUnit(record, info.pixelsPerUnit)) {
                return Fail(error, where + "bad pixelsPerUnit");
            }
            if (const auto p = record.find("pivot"); p != record.end()) {
                float v[2];
                if (!ReadNumbers(*p, v, 2)) return Fail(error, where + "bad pivot");
                info.pivot = {v[0], v[1]};
            }
            if (const auto b = record.find("border"); b != record.end()) {
                if (!ReadNumbers(*b, info.border.data(), 4)) {
                    return Fail(error, where + "bad border");
                }
            }
            out.sprites.emplace(name, std::move(info));
        }
    }

    if (const auto a = doc.find("atlases"); a != doc.end()) {
        if (!a->is_object()) return Fail(error, "manifest: \"atlases\" is not an object");
        for (const auto& [name, record] : a->items()) {
            AtlasInfo info;
            const std::string where = "manifest: atlas \"" + name + "\": ";
            if (!record.is_object() || !ReadImage(record, info.image)) {
                return Fail(error, where + "no image");
            }
            // Checked and then dropped: the value itself stays in the record kept below.
            float ppu = 100.0f;
            if (!ReadPixelsPerUnit(record, ppu)) return Fail(error, where + "bad pixelsPerUnit");
            const auto list = record.find("sprites");
            if (list == record.end() || !list->is_array()) {
                return Fail(error, where + "no sprite list");
            }
            for (const auto& sprite : *list) {
                float rect[4];
                // Each contains must come before its lookup, since operator[] on a const object
                // requires the key to exist. Zero widths and heights pass, negative ones do not.
                if (!sprite.is_object() || !sprite.contains("name") ||
                    !sprite["name"].is_string() || !sprite.contains("rect") ||
                    !ReadNumbers(sprite["rect"], rect, 4) || rect[2] < 0 || rect[3] < 0) {
                    // The count of sprites accepted so far doubles as the index of the faulty one:
                    // a bad third sprite is reported as "sprite 2".
                    return Fail(error, where + "sprite " + std::to_string(info.spriteCount) +
                                           " needs a name and a rect");
                }
                // Scratch space for the checks; the values are not kept.
                float v[4];
                if (sprite.contains("pivot") && !ReadNumbers(sprite["pivot"], v, 2)) {
                    return Fail(error, where + "bad pivot");
                }
                if (sprite.contains("border") && !ReadNumbers(sprite["border"], v, 4)) {
                    return Fail(error, where + "bad border");
                }
                ++info.spriteCount;
            }
            info.record = record;
            out.atlases.emplace(name, std::move(info));
        }
    }
    return true;
}

std::string ArchiveManifest::ToJson() const {
    Value doc = Value::object();
    doc["format"] = CurrentFormat;
    Value s = Value::object();
    for (const auto& [name, info] : sprites) {
        Value r = Value::object();
        r["image"] = info.image;
        r["pivot"] = {info.pivot.x, info.pivot.y};
        r["pixelsPerUnit"] = info.pixelsPerUnit;
        // Parse starts from a zero border, so leaving it out loses nothing.
        if (info.border != std::array<float, 4>{}) {
            r["border"] = {info.border[0], info.border[1], info.border[2], info.border[3]};
        }
        s[name] = std::move(r);
    }
    doc["sprites"] = std::move(s);
    Value a = Value::object();
    for (const auto& [name, info] : atlases) {
        Value r = info.record;
        // The image field wins over the one inside the record. spriteCount is not written, because
        // Parse counts it anew.
        r["image"] = info.image;
        a[name] = std::move(r);
    }
    doc["atlases"] = std::move(a);
    // This JSON type keeps object keys sorted, so equal manifests give equal text.
    return doc.dump();
}

}  // namespace platform
