/*
 * Maps a gallery tab kind to its fixed title; Return has no title, so it leaves the switch and
 * throws as an unlisted value would.
 */
#include "menus/gallery/GalleryMenuTabButtonKindExt.h"

#include <stdexcept>
#include <string>

std::string_view GalleryMenuTabButtonKindExt::GetText(GalleryMenuTabButtonKind kind) {
    switch (kind) {
        case GalleryMenuTabButtonKind::Photo:
            return "PHOTO";
        case GalleryMenuTabButtonKind::Movie:
            return "MOVIE";
        case GalleryMenuTabButtonKind::Return:
            break;
    }
    throw std::out_of_range("kind: " + std::to_string(static_cast<int32_t>(kind)));
}
