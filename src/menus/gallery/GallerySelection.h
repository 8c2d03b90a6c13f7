#pragma once

namespace platform {
class Component;
class Selectable;
}  // namespace platform

// Moves the cursor for the gallery's pages. A page is often told to select from inside another
// selection (the cursor landing on a tab switches the page, which selects its first element);
// the event system takes no second selection then, so that one follows on the next frame.
class GallerySelection {
public:
    static void Select(platform::Component& host, platform::Selectable* target);
};
