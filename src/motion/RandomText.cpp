/*
 * Rewrites the object's text and its alpha once a frame from a single routine; a frame count of 0
 * or less leaves the text untouched.
 */
#include "motion/RandomText.h"

#include <algorithm>
#include <string>

#include "platform/assets/Binder.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void RandomText::Start() {
    if (frame > 0) StartRoutine(Scramble());
}

platform::Routine RandomText::Scramble() {
    // The clamp comes before the cast, as a negative amount would become a huge size_t and show
    // the whole id.
    const auto digits = static_cast<size_t>(std::clamp(amount, 0, MaxAmount));
    // Read once, so that a change to the field during the run cannot bend the fade.
    const int frames = frame;
    for (int n = 0; n < frames; ++n) {
        if (auto* text = Owner()->GetComponent<platform::Text>()) {
            text->SetText(platform::Random::UuidHex().substr(0, digits));
            text->SetColor({1, 1, 1, static_cast<float>(n) / static_cast<float>(frames)});
        }
        co_await platform::NextFrame{};
    }
}

void RandomText::Bind(platform::Binder& b) {
    b.Value("amount", amount);
    b.Value("frame", frame);
}
