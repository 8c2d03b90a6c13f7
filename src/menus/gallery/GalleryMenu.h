#pragma once

// The gallery of stills and movies.
class GalleryMenu {
public:
    // A gallery movie is playing (the movie gallery sets it); the menu host's glow is off
    // meanwhile.
    static inline bool isPlayMovie = false;
};
