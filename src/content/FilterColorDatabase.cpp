/*
 * Turns a JSON table of picture tints into rows and finds the row for a picture name prefix. Load
 * passes the file's text to LoadText, which checks each row and has ReadColor convert the colours.
 * Errors come back as text and are logged with their source and, for a bad row, its place in the
 * table. Find searches the registered instance.
 */
#include "content/FilterColorDatabase.h"

#include <algorithm>
#include <cstdlib>

#include "content/Util.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace {

// The -1 for a character that is no hex digit makes ReadColor refuse the whole colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColor(const platform::JsonValue& v, platform::Color& out, std::string& error) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            // i steps over the digit pairs after the '#', c over the channels: in "#FFC89AFF" the
            // pair C8 is 12 * 16 + 8 = 200, so green becomes 200 / 255, about 0.784.
            for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
                const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                ok = ok && hi >= 0 && lo >= 0;
                channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            // out is written only when every digit is valid, so a bad string leaves the caller's
            // colour as it was.
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return true;
            }
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
               std::all_of(v.begin(), v.end(), [](const auto& e) { return e.is_number(); })) {
        // List values are taken as they stand, without clamping to 0..1.
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.0f};
        return true;
    }
    error = "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or a list of 3 or 4 numbers";
    return false;
}

}  // namespace

bool FilterColorDatabase::Load(const std::string& path) {
    std::string text;
    if (platform::IoResult r = platform::File::ReadAllText(path, text); !r) {
        Util::LogErr("FilterColorDatabase: " + r.error);
        return false;
    }
    return LoadText(text, path);
}

bool FilterColorDatabase::LoadText(std::string_view json, const std::string& source) {
    platform::JsonValue root;
    std::string error;
    // Rows gather here and reach filterColorDatas only after the last one has passed, so a bad row
    // cannot leave a half-filled table.
    std::vector<FilterColorData> rows;
    auto fail = [&](const std::string& why) {
        Util::LogErr("FilterColorDatabase: " + source + ": " + why);
        return false;
    };
    if (!platform::Json::Parse(json, root, error)) return fail(error);
    if (!root.is_object() || !root.contains("filterColorDatas") ||
        !root["filterColorDatas"].is_array()) {
        return fail("expected an object with the list \"filterColorDatas\"");
    }
    const platform::JsonValue& list = root["filterColorDatas"];
    for (size_t i = 0; i < list.size(); ++i) {
        const platform::JsonValue& item = list[i];
        const std::string where = "filterColorDatas[" + std::to_string(i) + "]";
        if (!item.is_object()) return fail(where + ": expected an object");
        FilterColorData row;
        // A row without bgNames is accepted, but Find can never return it.
        if (item.contains("bgNames")) {
            const platform::JsonValue& names = item["bgNames"];
            if (!names.is_array()) return fail(where + ".bgNames: expected a list of names");
            for (const auto& n : names) {
                if (!n.is_string()) return fail(where + ".bgNames: expected a list of names");
                row.bgNames.push_back(n.get<std::string>());
            }
        }
        for (auto [name, colour] :
             {std::pair{"castColor", &row.castColor}, std::pair{"bgColor", &row.bgColor}}) {
            if (item.contains(name) && !ReadColor(item[name], *colour, error)) {
                return fail(where + "." + name + ": " + error);
            }
        }
        rows.push_back(std::move(row));
    }
    filterColorDatas = std::move(rows);
    return true;
}

// The whole name must match, case included. The pointer leads into filterColorDatas, so it must
// not be kept across a load that replaces the rows.
const FilterColorData* FilterColorDatabase::Find(std::string_view prefix) {
    if (!instance) return nullptr;
    for (const FilterColorData& row : instance->filterColorDatas) {
        for (const std::string& name : row.bgNames) {
            if (name == prefix) return &row;
        }
    }
    return nullptr;
}
