/*
 * Turns a recipe name into a finished buffer. Make compares the name against a chain of recipes;
 * the matching one creates a one-channel buffer, layers notes, tones and noise into it at times in
 * seconds, filters it where needed and returns it through Finish, so amplitudes inside a recipe
 * matter only relative to each other. The loop recipes take their length from seconds, which must
 * be above zero, and fit their slow movement to it. An unknown name throws.
 */
#include "SoundEffects.h"

#include <cmath>
#include <stdexcept>

#include "Rng.h"
#include "Synth.h"

namespace demomedia {

namespace {
using I = Synth::Instrument;
constexpr double kTwoPi = 6.283185307179586;

// No call here passes a seed, so notes use 1, and a recipe made of notes alone, such as chime or
// decide, does not vary with Make's seed.
void Note(AudioBuffer& b, I ins, double start, double len, double midi, double amp,
          uint64_t seed = 1) {
    Synth::Note n;
    n.start = start;
    n.length = len;
    n.midi = midi;
    n.amp = amp;
    Synth::Play(b, ins, n, seed);
}

// White noise over the whole buffer; with the two-pass filters of a looping buffer it has no
// seam.
void NoiseBed(AudioBuffer& b, double amp, uint64_t seed) {
    Rng rng(seed);
    for (long i = 0; i < b.Frames(); ++i) {
        const float v = static_cast<float>(rng.Noise() * amp);
        b.Add(i, v, v);
    }
}

AudioBuffer Finish(AudioBuffer b, float peak) {
    b.Normalize(peak);
    return b;
}
}  // namespace

AudioBuffer SoundEffects::Make(const std::string& r, double seconds, uint64_t seed) {
    if (r == "chime") {
        AudioBuffer b(1, 2.8, false);
        Note(b, I::Bell, 0.0, 0.5, 76, 0.5);
        Note(b, I::Bell, 0.6, 0.5, 72, 0.5);
        return Finish(b, 0.8f);
    }
    if (r == "door") {
        AudioBuffer b(1, 1.7, false);
        Synth::Noise(b, 0.0, 0.08, 2000, 7000, 0.5, 70, seed);
        Rng rng(seed);
        // the creak: a train of tiny clicks whose rate rises and falls
        double t = 0.12;
        while (t < 0.95) {
            // u runs from 0 to 1 over the creak, so the rate climbs from 35 clicks a second to 75
            // in the middle and falls back, while the level goes from 0.05 to 0.3 and back. Clicks
            // are about 29 ms apart at the ends and 13 ms in the middle, give or take 15 percent.
            const double u = (t - 0.12) / 0.83;
            const double rate = 35 + 40 * std::sin(u * M_PI);
            Synth::Noise(b, t, 0.012, 700, 2400, 0.25 * std::sin(u * M_PI) + 0.05, 300, rng.Next());
            t += 1.0 / rate * rng.Range(0.85, 1.15);
        }
        // The last click starts before 0.95, so this low hit stands apart from the creak. Its two
        // noise layers get seeds of their own to differ from the opening burst.
        Synth::Tone(b, 1.05, 0.5, 90, 48, 0.9, 9);
        Synth::Noise(b, 1.05, 0.3, 60, 600, 0.6, 20, seed + 1);
        Synth::Noise(b, 1.08, 0.06, 2500, 8000, 0.25, 80, seed + 2);
        return Finish(b, 0.85f);
    }
    if (r == "footsteps") {
        AudioBuffer b(1, 1.9, false);
        for (int i = 0; i < 4; ++i) {
            const double t = 0.02 + i * 0.45;
            // Offsets 0 to 3 here and 10 to 13 below never meet, so the eight bursts have
            // different seeds.
            Synth::Noise(b, t, 0.2, 150, 1800, 0.7, 32, seed + static_cast<uint64_t>(i));
            Synth::Tone(b, t, 0.15, 95, 60, 0.5, 30);
            Synth::Noise(b, t + 0.03, 0.05, 3000, 9000, 0.12, 90,
                         seed + 10 + static_cast<uint64_t>(i));
        }
        return Finish(b, 0.8f);
    }
    if (r == "phone") {
        AudioBuffer b(1, 3.0, false);
        for (int ring = 0; ring < 2; ++ring) {
            const double start = ring * 1.6;
            const long s = static_cast<long>(start * AudioBuffer::kRate);
            const long len = static_cast<long>(1.0 * AudioBuffer::kRate);
            double phase = 0;
            for (long i = 0; i < len; ++i) {
                const double t = static_cast<double>(i) / AudioBuffer::kRate;
                // Sixteen full alternations a second, each pitch held for about 31 ms. The phase
                // is summed step by step rather than taken as f * t, so the wave does not jump
                // where the pitch changes.
                const double f = std::fmod(t * 16, 1.0) < 0.5 ? 1320 : 1640;
                phase += kTwoPi * f / AudioBuffer::kRate;
                // Fades in over 10 ms and out over the last 20 ms, so a ring starts and ends
                // without a click.
                const double env = std::min(1.0, t / 0.01) * std::min(1.0, (1.0 - t) / 0.02);
                const float v =
                    static_cast<float>((std::sin(phase) + 0.3 * std::sin(3 * phase)) * env * 0.4);
                b.Add(s + i, v, v);
            }
        }
        b.Lowpass(5000);
        return Finish(b, 0.75f);
    }
    if (r == "sparkle") {
        AudioBuffer b(1, 1.8, false);
        const int notes[] = {84, 88, 91, 96, 100, 103};
        for (int i = 0; i < 6; ++i)
            Note(b, I::Glass, i * 0.07, 0.2, notes[i], 0.3 - i * 0.02);
        Synth::Noise(b, 0.0, 1.0, 7000, 16000, 0.08, 3, seed);
        return Finish(b, 0.75f);
    }
    if (r == "glass") {
        AudioBuffer b(1, 1.4, false);
        Note(b, I::Glass, 0.0, 0.2, 96, 0.5);
        Note(b, I::Glass, 0.04, 0.2, 101, 0.35);
        return Finish(b, 0.75f);
    }
    // menu sounds: short and bright, all at the same loudness
    if (r == "open") {
        AudioBuffer b(1, 0.35, false);
        Synth::Tone(b, 0.0, 0.12, 660, 700, 0.5, 25);
        Synth::Tone(b, 0.07, 0.25, 880, 900, 0.5, 18);
        return Finish(b, 0.6f);
    }
    if (r == "countdown_short" || r == "countdown_long") {
        // A clock's tick a second, the last three seconds of the short one higher.
        const bool shortOne = r == "countdown_short";
        const int ticks = shortOne ? 10 : 4;
        AudioBuffer b(1, ticks, false);
        for (int i = 0; i < ticks; ++i) {
            const bool last = shortOne && i >= ticks - 3;
            Synth::Tone(b, i, 0.05, last ? 1760 : 1320, last ? 1700 : 1280, 0.5, 90);
        }
        return Finish(b, 0.5f);
    }
    if (r == "cursor") {
        AudioBuffer b(1, 0.08, false);
        Synth::Tone(b, 0.0, 0.07, 2200, 2100, 0.6, 70);
        return Finish(b, 0.5f);
    }
    if (r == "input") {
        AudioBuffer b(1, 0.08, false);
        Synth::Noise(b, 0.0, 0.05, 2000, 8000, 0.6, 100, seed);
        Synth::Tone(b, 0.0, 0.06, 1500, 1400, 0.4, 80);
        return Finish(b, 0.5f);
    }
    if (r == "decide") {
        AudioBuffer b(1, 0.6, false);
        // Up seven semitones, from 84 to 91; cancel goes down seven, from 79 to 72.
        Note(b, I::Marimba, 0.0, 0.1, 84, 0.5);
        Note(b, I::Marimba, 0.06, 0.1, 91, 0.5);
        return Finish(b, 0.6f);
    }
    if (r == "cancel") {
        AudioBuffer b(1, 0.45, false);
        Note(b, I::Marimba, 0.0, 0.1, 79, 0.5);
        Note(b, I::Marimba, 0.07, 0.1, 72, 0.5);
        return Finish(b, 0.55f);
    }
    if (r == "confirm") {
        AudioBuffer b(1, 0.7, false);
        for (int m : {84, 88, 91})
            Note(b, I::Marimba, 0.0, 0.1, m, 0.4);
        Note(b, I::Glass, 0.02, 0.1, 96, 0.15);
        return Finish(b, 0.6f);
    }
    if (r == "choise") {
        AudioBuffer b(1, 0.9, false);
        Note(b, I::Bell, 0.0, 0.2, 81, 0.5);
        return Finish(b, 0.55f);
    }
    if (r == "ng") {
        AudioBuffer b(1, 0.35, false);
        for (int k = 0; k < 2; ++k) {
            // Odd harmonics at 1/h strength (180, 540, 900 and 1260 Hz) are the start of a square
            // wave, hence a buzz; the lowpass below dulls it.
            for (int h = 1; h <= 7; h += 2)
                Synth::Tone(b, k * 0.13, 0.09, 180.0 * h, 180.0 * h, 0.5 / h, 8);
        }
        b.Lowpass(3000);
        return Finish(b, 0.55f);
    }
    if (r == "phoneInput") {
        AudioBuffer b(1, 0.12, false);
        Synth::Tone(b, 0.0, 0.1, 697, 697, 0.5, 4);
        Synth::Tone(b, 0.0, 0.1, 1209, 1209, 0.5, 4);
        return Finish(b, 0.5f);
    }
    // seamless loops
    if (r == "rain") {
        AudioBuffer b(1, seconds, true);
        NoiseBed(b, 0.3, seed);
        b.Lowpass(6000);
        b.Highpass(300);
        AudioBuffer drops(1, seconds, true);
        Rng rng(seed + 1);
        // Sixty drops a second on average: a 10 second loop gets 600.
        const int count = static_cast<int>(seconds * 60);
        for (int i = 0; i < count; ++i) {
            Synth::Noise(drops, rng.Range(0, seconds), 0.03, 1500, 9000, rng.Range(0.05, 0.3), 160,
                         rng.Next());
        }
        b.MixFrom(drops, 1.0f);
        return Finish(b, 0.6f);
    }
    if (r == "hum") {
        AudioBuffer b(1, seconds, true);
        // whole numbers of cycles in the loop, so the tones meet themselves at the seam
        const double lfo = std::round(seconds * 0.5) / seconds;
        for (long i = 0; i < b.Frames(); ++i) {
            const double t = static_cast<double>(i) / AudioBuffer::kRate;
            const double v = (0.5 * std::sin(kTwoPi * 50 * t) + 0.3 * std::sin(kTwoPi * 100 * t) +
                              0.12 * std::sin(kTwoPi * 150 * t)) *
                             (0.85 + 0.15 * std::sin(kTwoPi * lfo * t));
            b.Add(i, static_cast<float>(v), static_cast<float>(v));
        }
        AudioBuffer air(1, seconds, true);
        NoiseBed(air, 0.08, seed);
        air.Lowpass(900);
        b.MixFrom(air, 1.0f);
        return Finish(b, 0.45f);
    }
    if (r == "waves") {
        AudioBuffer b(1, seconds, true);
        NoiseBed(b, 0.5, seed);
        b.Lowpass(1400);
        // Whole swells of about 5 seconds: 12 seconds gives round(2.4) = 2 swells of 6 seconds,
        // and max keeps at least one for a short loop. The seam then falls at u = 0, where the
        // level is lowest.
        const double period = seconds / std::max(1.0, std::round(seconds / 5));
        for (long i = 0; i < b.Frames(); ++i) {
            const double u =
                std::fmod(static_cast<double>(i) / AudioBuffer::kRate, period) / period;
            const double swell = 0.25 + 0.75 * std::pow(std::sin(M_PI * u), 3);
            // Frame i is sample i only because the buffer has one channel.
            b.Samples()[static_cast<size_t>(i)] *= static_cast<float>(swell);
        }
        return Finish(b, 0.6f);
    }
    // Names must match exactly, case included: "phoneinput" ends up here.
    throw std::runtime_error("unknown sound recipe " + r);
}

}  // namespace demomedia
