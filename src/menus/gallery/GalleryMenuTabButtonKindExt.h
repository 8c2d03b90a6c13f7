#pragma once

#include <string_view>

#include "menus/GalleryMenuTabButtonKind.h"

class GalleryMenuTabButtonKindExt {
public:
    // The page title of a tab: "PHOTO" or "MOVIE"; std::out_of_range (naming "kind") otherwise.
    static std::string_view GetText(GalleryMenuTabButtonKind kind);
};
