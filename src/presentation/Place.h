#pragma once

#include <cstdint>

#include "motion/AlphaAnim2.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Text;
}  // namespace platform

// The two-line place caption (a place and a time, say): the lines fade in one after the other,
// stay, and fade out together by themselves. Counting the caption's frames from ShowPlace, the
// second line is fully shown on frame 45, both begin to fade on frame 165 and are gone on 195.
class Place final : public platform::Component {
public:
    static constexpr int FadeFrames = 30;
    static constexpr int SecondLineDelay = 15;
    static constexpr int StayFrames = 120;
    // The lines are shown this far left of their authored places.
    static constexpr float StartOffsetX = 100.0f;

    // Each line is a text of the text table by id.
    void ShowPlace(int32_t textID_1, int32_t textID_2);

    platform::Text* Line1() const { return text1; }
    platform::Text* Line2() const { return text2; }

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Text* text1 = nullptr;
    platform::Text* text2 = nullptr;
    AlphaAnim2 alpha1;
    AlphaAnim2 alpha2;
    platform::Vector3 startPos1;
    platform::Vector3 startPos2;
};
