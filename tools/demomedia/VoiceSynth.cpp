/*
 * Builds a babbled line in two passes: first a random plan of syllables with their times, vowels
 * and pitches, then the sound of each, added into one buffer. A consonant noise comes first, then
 * a buzz sent through three resonators tuned to the vowel. The buzz phase, resonator states and
 * formant positions carry over between syllables, so these must be rendered in time order.
 * Filtering and level adjustment come last, over the whole line.
 */
#include "VoiceSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Rng.h"

namespace demomedia {

namespace {
constexpr double kTwoPi = 6.283185307179586;

struct Vowel {
    // Centre frequencies of the first three formants, in Hz.
    double f1, f2, f3;
};
// a, i, u, e, o
const Vowel kVowels[5] = {
    {800, 1250, 2600}, {320, 2300, 3000}, {360, 1400, 2400}, {520, 1900, 2550}, {520, 900, 2450}};

// Two-pole band-pass resonator.
struct Resonator {
    // y1 and y2 are the last two outputs. Set leaves them alone, so the filter can be retuned
    // while it sounds.
    double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
    void Set(double hz, double bandwidth) {
        // The pole radius: a narrower bandwidth brings it closer to 1 and the filter rings longer.
        // It stays below 1 for any positive bandwidth, which keeps the filter stable.
        const double r = std::exp(-M_PI * bandwidth / AudioBuffer::kRate);
        a1 = 2 * r * std::cos(kTwoPi * hz / AudioBuffer::kRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    double Step(double x) {
        const double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct Syllable {
    // start is where the consonant begins; length covers the vowel alone.
    double start, length;  // seconds
    double peak;           // loudness
    int vowel;
    int consonant;  // 0 none, 1 plosive, 2 fricative, 3 nasal
    double pitch;   // factor on the speaker's pitch
};
}  // namespace

AudioBuffer VoiceSynth::Speak(int character, int number, double pitchHz) {
    // The seed depends on character and number: 2 and 3 give 200006 + 21 + 11 = 200038. The plan
    // and the noise draw from this one generator, so adding or moving a draw changes what follows
    // it.
    Rng rng(static_cast<uint64_t>(character) * 100003u + static_cast<uint64_t>(number) * 7u + 11u);
    // the line: words of two to four syllables with pauses, ending on a falling syllable
    std::vector<Syllable> syl;
    const int words = rng.Int(2, 4);
    double t = 0.12;
    for (int w = 0; w < words; ++w) {
        const int count = rng.Int(2, 4);
        for (int k = 0; k < count; ++k) {
            Syllable s;
            s.consonant = rng.Chance(0.75) ? rng.Int(1, 3) : 0;
            s.start = t;
            s.length = rng.Range(0.11, 0.19);
            s.vowel = rng.Int(0, 4);
            s.peak = rng.Range(0.3, 1.0);
            // The pitch sways by up to 12% from syllable to syllable and drops 5% with each word.
            s.pitch = 1.0 + 0.12 * std::sin(static_cast<double>(syl.size()) * 1.7) - 0.05 * w;
            const bool final = w == words - 1 && k == count - 1;
            if (final) {
                s.length *= 1.6;
                s.pitch *= 0.88;
            }
            syl.push_back(s);
            // a short dip between syllables, so the loudness falls and rises again
            t += s.length + (s.consonant ? 0.05 : 0.0) + rng.Range(0.05, 0.09);
        }
        t += rng.Range(0.14, 0.24);  // a pause between words, long enough to close the mouth
    }
    // t already includes a gap and a pause after the last syllable, so its release fits into the
    // buffer.
    AudioBuffer out(1, t + 0.1, false);
    const double sr = AudioBuffer::kRate;
    Resonator r1, r2, r3, nasal;
    nasal.Set(260, 120);
    double phase = 0;
    double f1 = kVowels[0].f1, f2 = kVowels[0].f2, f3 = kVowels[0].f3;
    double noiseLp = 0;
    for (const Syllable& s : syl) {
        const Vowel& v = kVowels[s.vowel];
        const double consonant = s.consonant ? 0.05 : 0.0;
        // Starts 10 ms early and ends 60 ms after the vowel, to leave room for the formant glide
        // and the release.
        const long begin = static_cast<long>((s.start - 0.01) * sr);
        const long end = static_cast<long>((s.start + consonant + s.length + 0.06) * sr);
        for (long i = std::max(0L, begin); i < std::min(out.Frames(), end); ++i) {
            const double tt = static_cast<double>(i) / sr - s.start;
            double sample = 0;
            // consonant: a burst, a hiss or a hum before the vowel
            if (s.consonant && tt >= 0 && tt < consonant) {
                const double u = tt / consonant;
                noiseLp += 0.5 * (rng.Noise() - noiseLp);
                // Subtracting the smoothed noise leaves its high part, which dies away quickly for
                // a plosive and swells and fades for a fricative.
                if (s.consonant == 1) sample += (rng.Noise() - noiseLp) * 0.25 * std::exp(-u * 6);
                if (s.consonant == 2) sample += (rng.Noise() - noiseLp) * 0.1 * std::sin(M_PI * u);
                if (s.consonant == 3)
                    sample += nasal.Step(std::sin(phase)) * 0.6 * std::sin(M_PI * u);
            }
            const double vt = tt - consonant;
            if (vt > -0.01 && vt < s.length + 0.06) {
                // glide the formants towards this vowel
                const double g = 1 - std::exp(-1.0 / (0.025 * sr));
                // The glide has a 25 ms time constant and starts from wherever the previous vowel
                // left the formants, so about 63% of the way is covered in 25 ms.
                f1 += (v.f1 - f1) * g;
                f2 += (v.f2 - f2) * g;
                f3 += (v.f3 - f3) * g;
                // New coefficients cost an exponential and a cosine per filter, so they are worked
                // out every 32 samples; the formants move little in between.
                if ((i & 31) == 0) {
                    r1.Set(f1, 90);
                    r2.Set(f2, 120);
                    r3.Set(f3, 170);
                }
                const double f0 = pitchHz * s.pitch * (1 + 0.015 * std::sin(kTwoPi * 5.5 * vt));
                phase += kTwoPi * f0 / sr;
                // Wrapping keeps phase within one turn, which the saw below needs to stay between
                // 1 and -1.
                if (phase > kTwoPi) phase -= kTwoPi;
                // a buzz rich in harmonics: a saw softened at its edge
                const double saw = 1 - phase / M_PI;
                const double src = saw * 0.8 + 0.2 * std::sin(phase);
                double env;
                // The pieces meet: up to 1 in 30 ms, down to 0.45 by the vowel's end, then a quick
                // release from 0.45.
                if (vt < 0)
                    env = 0;
                else if (vt < 0.03)
                    env = vt / 0.03;
                else if (vt < s.length)
                    env = 1 - 0.55 * (vt - 0.03) / (s.length - 0.03);
                else
                    env = 0.45 * std::exp(-(vt - s.length) / 0.015);
                sample += (r1.Step(src) * 1.0 + r2.Step(src) * 0.6 + r3.Step(src) * 0.3) * 6 * env *
                          s.peak;
            }
            // Added, not assigned, because one syllable's release can overlap the start of the
            // next by up to 20 ms.
            out.Samples()[static_cast<size_t>(i)] += static_cast<float>(sample);
        }
    }
    out.Highpass(70);
    // Comes after the high-pass, which would otherwise alter the level set here.
    out.Normalize(0.8f);
    return out;
}

}  // namespace demomedia
