#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/FilterColorData.h"
#include "content/SharedDataObject.h"

// The colour filters of the background and still pictures, chosen by the part of a picture's
// name before its first '-': authored data, registered once at start-up.
//
// File (data/filter_colors.json):
//   { "filterColorDatas": [ { "bgNames": ["bg_02b", "bg_03a"],
//                             "castColor": "#FFC89AFF", "bgColor": [1, 0.8, 0.6, 0.5] } ] }
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1; a colour left out is
// opaque white (no tint).
class FilterColorDatabase : public SharedDataObject<FilterColorDatabase> {
public:
    static constexpr const char* ClassName = "FilterColorDatabase";
    static constexpr const char* FileName = "filter_colors.json";

    std::vector<FilterColorData> filterColorDatas;

    void Init() { Register(this); }
    // Replaces the rows from the file; false, with the reason logged and the rows unchanged, when
    // the file is missing or does not hold a table.
    bool Load(const std::string& path);
    bool LoadText(std::string_view json, const std::string& source);

    static std::vector<FilterColorData>& FilterColorDatas() { return Instance().filterColorDatas; }
    // The first row, in table order, one of whose names equals the prefix; null when none (or
    // when no table is registered).
    static const FilterColorData* Find(std::string_view prefix);
};
