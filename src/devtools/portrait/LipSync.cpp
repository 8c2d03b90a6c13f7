/*
 * Turns a playing voice's samples into a mouth frame. Step gathers extremes over several frames,
 * and Evaluate turns them into a level, passes it to ApplyLevel and starts the next gathering.
 * VoiceStart has to run before the first Step of a voice.
 */
#include "devtools/portrait/LipSync.h"

#include <algorithm>
#include <cmath>
#include <limits>

float LipSync::Level(float max, float min) {
    return std::log10(max - min);  // log10(0) is minus infinity
}

void LipSync::VoiceStart() {
    // With the previous level at minus infinity, the first level at or above the floor counts as a
    // rise and opens the mouth.
    mouthOpenThreshold = {0.1f, -0.25f, -2.0f};
    previousLevel = -std::numeric_limits<float>::infinity();
    voiceSampleMax = Lowest;
    voiceSampleMin = Highest;
    previousMouthId = 0;
    mouthIdRepeatCount = 0;
}

void LipSync::Step(int64_t commonFrame, int64_t voiceStarts, int32_t& mouthId) {
    for (int i = 0; i < SampleCount; ++i) {
        const float s = voiceSamples[static_cast<size_t>(i)];
        voiceSampleMax = std::max(voiceSampleMax, s);
        voiceSampleMin = std::min(voiceSampleMin, s);
        // Spreads 1024 samples over 200 columns, five or six to each: samples 0 to 5 go to column
        // 0, sample 1023 to column 199.
        const size_t c = static_cast<size_t>(i * LENGTH / SampleCount);
        maxBuf[c] = std::max(maxBuf[c], s);
        minBuf[c] = std::min(minBuf[c], s);
    }
    const int64_t delta = std::max<int32_t>(mouthDelta, 1);
    if ((commonFrame - voiceStarts) % delta != 0) return;
    Evaluate(mouthId);
}

void LipSync::Evaluate(int32_t& mouthId) {
    const float level = Level(voiceSampleMax, voiceSampleMin);
    ApplyLevel(level, mouthId);
    voiceSampleMax = Lowest;
    voiceSampleMin = Highest;
    maxDisp = maxBuf;
    minDisp = minBuf;
    value = level;
    maxBuf.fill(Lowest);
    minBuf.fill(Highest);
}

void LipSync::ApplyLevel(float L, int32_t& mouthId) {
    const float x = mouthOpenThreshold.x, y = mouthOpenThreshold.y, z = mouthOpenThreshold.z;
    const bool silent = std::isinf(L) && L < 0;
    if (silent || L < z) {
        mouthId = std::max(mouthId - 1, 0);
    } else if (L - previousLevel > x) {
        mouthId = std::min(mouthId + 1, 2);
    } else if (L - previousLevel < y) {
        mouthId = std::max(mouthId - 1, 0);
    }
    if (mouthId == previousMouthId) {
        mouthIdRepeatCount += 1;
        // With a limit of 3, the fourth repeat in a row forces a change, except that a closed
        // mouth stays closed in silence.
        if (mouthIdRepeatCount > mouthRepeatMax) {
            mouthIdRepeatCount = 0;
            if (mouthId == 2) {
                mouthId = 1;
            } else if (mouthId == 1) {
                mouthId = (!silent && L > z && L > previousLevel) ? 2 : 0;
            } else if (!silent && L > z) {
                mouthId = 1;
            }
        }
    } else {
        mouthIdRepeatCount = 0;
    }
    previousLevel = L;
    previousMouthId = mouthId;
}
