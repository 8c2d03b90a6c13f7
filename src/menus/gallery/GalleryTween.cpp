#include "menus/gallery/GalleryTween.h"

#include <utility>

#include "motion/Easing.h"

platform::Routine GalleryTween::Run(float start, float end, int frames, Setter set,
                                    int waitFrames) {
    if (set) set(start);
    for (int i = 0; i < waitFrames; ++i)
        co_await platform::NextFrame{};
    // No curve to step without a length.
    for (int t = 1; frames > 0 && t <= frames + 1; ++t) {
        if (set) set(Easing::InOutSine(t, start, end, frames));
        co_await platform::NextFrame{};
    }
    if (set) set(end);
}
