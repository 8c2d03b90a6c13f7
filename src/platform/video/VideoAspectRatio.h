#pragma once

namespace platform {

// How a movie is fitted into a target of another shape. The movie is always centred; what it
// does not cover stays transparent, and what falls outside is cut off.
enum class VideoAspectRatio {
    NoScaling,        // the movie's own size
    FitVertically,    // the target's height, width in proportion
    FitHorizontally,  // the target's width, height in proportion
    FitInside,        // as large as fits entirely
    FitOutside,       // as small as covers the target entirely
    Stretch,          // the target's size, proportions lost
};

}  // namespace platform
