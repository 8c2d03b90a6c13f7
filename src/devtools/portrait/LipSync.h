#pragma once

#include <array>
#include <cstdint>
#include <span>

// The portrait viewer's lip sync: every frame it takes the speaker's latest 1024 samples into
// 200 columns of highest and lowest values, and every mouthDelta frames it turns the
// peak-to-peak span of the samples into a level in decades and steps the mouth frame (0 closed
// .. 2 open) by the rise or fall of that level, with a silence floor and a rule that keeps the
// mouth from resting on one frame too long. The display copies and the last level feed the
// viewer's level graph. Everything is made once; a frame allocates nothing.
class LipSync {
public:
    static constexpr int SampleCount = 1024;
    static constexpr int LENGTH = 200;  // columns of the graph
    static constexpr float Lowest = -3.4028235e38f;
    static constexpr float Highest = 3.4028235e38f;

    struct Threshold {
        float x = 0, y = 0, z = 0;  // rise that opens, fall that closes, silence floor
    };

    std::array<float, SampleCount> voiceSamples{};
    float voiceSampleMax = 0;
    float voiceSampleMin = 0;
    int32_t mouthDelta = 4;
    Threshold mouthOpenThreshold;
    float previousLevel = 0;
    int32_t previousMouthId = 0;
    int32_t mouthIdRepeatCount = 0;
    int32_t mouthRepeatMax = 3;
    std::array<float, LENGTH> maxBuf{}, minBuf{}, maxDisp{}, minDisp{};
    float value = 0;

    // A new voice: thresholds 0.1, -0.25, -2, no previous level, fresh extremes. The mouth
    // frame, the columns and the display copies stay.
    void VoiceStart();
    // One frame while the speaker plays, with voiceSamples already filled: folds the samples in
    // and, when (commonFrame - voiceStarts) is a multiple of mouthDelta, evaluates.
    void Step(int64_t commonFrame, int64_t voiceStarts, int32_t& mouthId);
    // The evaluation of the samples folded in since the last one.
    void Evaluate(int32_t& mouthId);
    // The mouth rule and the repeat rule for level L (minus infinity for silence); updates the
    // previous level and frame. Evaluate uses it.
    void ApplyLevel(float level, int32_t& mouthId);

    // log10 of the span; minus infinity when it is 0.
    static float Level(float max, float min);
};
