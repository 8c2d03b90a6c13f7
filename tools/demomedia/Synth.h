#pragma once

#include <cstdint>

#include "AudioBuffer.h"

namespace demomedia {

// Simple synthesised instruments that add one note to a buffer.
class Synth {
public:
    enum class Instrument {
        Piano,
        Bell,
        Glass,
        Pluck,
        Pad,
        Bass,
        Flute,
        Marimba,
        Kick,
        Hat,
        Snare
    };

    struct Note {
        double start = 0;     // seconds
        double length = 0.5;  // seconds the key is held
        double midi = 60;
        double amp = 0.2;
        double pan = 0;  // -1 left .. 1 right
    };

    static double Hz(double midi);
    static void Play(AudioBuffer& out, Instrument instrument, const Note& note, uint64_t seed = 1);
    // A sine sweep with an exponential decay; a basic effect building block.
    static void Tone(AudioBuffer& out, double start, double length, double f0, double f1,
                     double amp, double decay, double pan = 0);
    // Filtered noise burst: lowHz..highHz band, exponential decay.
    static void Noise(AudioBuffer& out, double start, double length, double lowHz, double highHz,
                      double amp, double decay, uint64_t seed, double pan = 0);
};

}  // namespace demomedia
