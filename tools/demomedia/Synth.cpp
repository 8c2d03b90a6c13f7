/*
 * Renders notes and simple effects as samples added to whatever the buffer already holds. Play
 * turns a note into a start frame, a pair of channel gains and one loop for the chosen instrument,
 * while the drums are handed on to Tone and Noise. Tonal sounds come from rotating vectors, plain
 * sines or a delay line, each shaped by an envelope in seconds. Nothing is kept between calls:
 * oscillators, filters and random generators are local, so the passed seed alone picks the noise.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Rng.h"

namespace demomedia {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Equal-power panning: the position becomes an angle from 0 to a quarter turn, so l*l + r*r stays
// 2 at any position. The centre gives 1.0 on both sides, and hard left gives 1.41 and 0. Values
// outside -1..1 are clamped.
void Pan(double pan, float& l, float& r) {
    const double a = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    l = static_cast<float>(std::cos(a) * M_SQRT2);
    r = static_cast<float>(std::sin(a) * M_SQRT2);
}

// A sine oscillator stepped by rotating a unit vector: much cheaper than a sine per sample and
// exact enough for a few seconds of sound.
struct Phasor {
    // (c, s) is the current unit vector and (cw, sw) the rotation applied for one sample.
    double c = 1, s = 0, cw = 1, sw = 0;
    Phasor(double hz, double phase = 0) : c(std::cos(phase)), s(std::sin(phase)) {
        cw = std::cos(kTwoPi * hz / AudioBuffer::kRate);
        sw = std::sin(kTwoPi * hz / AudioBuffer::kRate);
    }
    double Next() {
        const double v = s;
        // The new cosine waits in nc because the next line still needs the old c.
        const double nc = c * cw - s * sw;
        s = s * cw + c * sw;
        c = nc;
        return v;
    }
};

// Attack, hold while the key is down, then an exponential release.
double Envelope(double t, double attack, double held, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < held) return 1;
    // Starts from 1 at t = held, so it joins the hold without a step, and reaches 0.37 one release
    // time later.
    return std::exp(-(t - held) / release);
}
}  // namespace

// Equal temperament around note 69 at 440 Hz. Twelve steps double the frequency, so 81 gives 880,
// and fractional notes fall in between.
double Synth::Hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Only Pluck, Flute, Hat and Snare use the seed. Bell, Glass, Marimba and the drums have fixed
// durations and ignore n.length; the drums ignore n.midi as well.
void Synth::Play(AudioBuffer& out, Instrument ins, const Note& n, uint64_t seed) {
    const double f = Hz(n.midi);
    float pl, pr;
    Pan(n.pan, pl, pr);
    const long start = static_cast<long>(std::lround(n.start * AudioBuffer::kRate));
    const double sr = AudioBuffer::kRate;
    // The loops below work in mono with i counted from the note's start; this places the sample in
    // time and applies the pan gains.
    auto emit = [&](long i, double v) {
        out.Add(start + i, static_cast<float>(v) * pl, static_cast<float>(v) * pr);
    };
    switch (ins) {
        case Instrument::Piano: {
            const double tail = 2.4;
            const long len = static_cast<long>((n.length + tail) * sr);
            std::vector<Phasor> osc;
            std::vector<double> amp, decay;
            for (int h = 1; h <= 7; ++h) {
                // Partials are stretched as on a stiff string: the seventh lies about 2% above 7 *
                // f.
                const double fh = f * h * (1 + 0.0004 * h * h);
                // fh rises with h, so the first partial over the limit ends the list. Leaving
                // before the pushes keeps osc, amp and decay the same length.
                if (fh > 9000) break;
                osc.emplace_back(fh);
                amp.push_back(1.0 / std::pow(h, 1.4));
                // A per-sample factor, so that higher partials die sooner: in one second the first
                // falls to 0.20 and the seventh to 0.003.
                decay.push_back(std::exp(-(0.9 + 0.7 * h) / sr));
            }
            // Once the key is up, a damper with a 0.12 s time constant takes over. The 2.4 s tail
            // is twenty of those, so the note has faded out before the loop stops.
            const double release = std::exp(-1.0 / (0.12 * sr));
            double rel = 1;
            const long held = static_cast<long>(n.length * sr);
            for (long i = 0; i < len; ++i) {
                double v = 0;
                for (size_t h = 0; h < osc.size(); ++h) {
                    v += osc[h].Next() * amp[h];
                    amp[h] *= decay[h];
                }
                if (i >= held) rel *= release;
                emit(i, v * std::min(1.0, i / (0.004 * sr)) * rel * n.amp);
            }
            break;
        }
        case Instrument::Bell:
        case Instrument::Glass: {
            // Modulator frequency relative to the carrier. The whole number 2 keeps the sidebands
            // on multiples of f; 3.51 puts them between, at 4.51 * f for example, for a less
            // harmonic ring.
            const double ratio = ins == Instrument::Bell ? 2.0 : 3.51;
            const double tail = ins == Instrument::Bell ? 2.2 : 1.2;
            const long len = static_cast<long>(tail * sr);
            for (long i = 0; i < len; ++i) {
                const double t = i / sr;
                // The modulation depth falls from 2.2 to about 0.07 in a second, so the strike is
                // bright and the ring ends close to a plain sine.
                const double index = 2.2 * std::exp(-t * 3.5);
                const double v =
                    std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * ratio * t));
                const double env =
                    std::min(1.0, t / 0.002) * std::exp(-t * (ins == Instrument::Bell ? 2.0 : 4.5));
                emit(i, v * env * n.amp);
            }
            break;
        }
        case Instrument::Pluck: {
            // Karplus-Strong: a noise burst circulating through a softening delay line.
            const int period = std::max(2, static_cast<int>(std::lround(sr / f)));
            // The line holds one period of the note, so its length sets the pitch: a note at sr /
            // 100 gets 100 samples.
            std::vector<double> line(static_cast<size_t>(period));
            Rng rng(seed);
            for (double& s : line)
                s = rng.Noise();
            const long len = static_cast<long>((n.length + 0.6) * sr);
            double prev = 0;
            for (long i = 0; i < len; ++i) {
                const size_t k = static_cast<size_t>(i % period);
                const double cur = line[k];
                const double next = line[(k + 1) % line.size()];
                // Averaging two neighbours takes out high frequencies on each pass and 0.996
                // drains the rest slowly, so the tone dulls as it fades.
                line[k] = 0.996 * 0.5 * (cur + next);
                const double t = i / sr;
                const double rel = t < n.length ? 1.0 : std::exp(-(t - n.length) / 0.15);
                const double smooth = 0.5 * (cur + prev);
                prev = cur;
                emit(i, smooth * rel * n.amp);
            }
            break;
        }
        case Instrument::Pad: {
            const long len = static_cast<long>((n.length + 0.8) * sr);
            std::vector<Phasor> osc;
            std::vector<double> amp;
            for (int h = 1; h <= 5; ++h) {
                // Each harmonic is a pair tuned 0.17% above and below, which beat slowly: about
                // 1.5 Hz for the fundamental at 440 Hz. The second starts at phase h so the pair
                // is not in step at the attack.
                osc.emplace_back(f * h * 1.0017);
                osc.emplace_back(f * h * 0.9983, h);
                // Pushed twice because amp is indexed by oscillator, not by harmonic.
                amp.push_back(1.0 / std::pow(h, 1.6));
                amp.push_back(1.0 / std::pow(h, 1.6));
            }
            Phasor tremolo(0.7);
            for (long i = 0; i < len; ++i) {
                const double t = i / sr;
                double v = 0;
                for (size_t k = 0; k < osc.size(); ++k)
                    v += osc[k].Next() * amp[k];
                const double env = Envelope(t, 0.35, n.length, 0.3);
                emit(i, v * 0.5 * env * n.amp * (1 + 0.08 * tremolo.Next()));
            }
            break;
        }
        case Instrument::Bass: {
            const long len = static_cast<long>((n.length + 0.3) * sr);
            Phasor o1(f), o2(2 * f), o3(3 * f);
            for (long i = 0; i < len; ++i) {
                const double t = i / sr;
                const double v = o1.Next() + 0.35 * o2.Next() + 0.1 * o3.Next();
                // The second factor gives the onset an accent, sinking from 1.0 towards 0.6 while
                // the key is held.
                const double env =
                    Envelope(t, 0.008, n.length, 0.05) * (0.6 + 0.4 * std::exp(-t * 4));
                emit(i, v * env * n.amp);
            }
            break;
        }
        case Instrument::Flute: {
            Rng rng(seed);
            const long len = static_cast<long>((n.length + 0.25) * sr);
            double breath = 0;
            for (long i = 0; i < len; ++i) {
                const double t = i / sr;
                const double vib = t > 0.15 ? 0.004 * std::sin(kTwoPi * 5.2 * t) : 0;
                const double ph = kTwoPi * f * t * (1 + vib);
                // A one-pole low-pass: breath moves 8% of the way to each new noise value, leaving
                // a soft rush instead of a hiss.
                breath += 0.08 * (rng.Noise() - breath);
                const double v = std::sin(ph) + 0.18 * std::sin(2 * ph) + 0.05 * std::sin(3 * ph) +
                                 0.25 * breath;
                emit(i, v * Envelope(t, 0.06, n.length, 0.08) * n.amp);
            }
            break;
        }
        case Instrument::Marimba: {
            const long len = static_cast<long>(1.0 * sr);
            for (long i = 0; i < len; ++i) {
                const double t = i / sr;
                // The partial two octaves up is the knock of the mallet: after 0.1 s it has
                // dropped to 0.17 of its start, the fundamental only to 0.61.
                const double v = std::sin(kTwoPi * f * t) * std::exp(-t * 5) +
                                 0.25 * std::sin(kTwoPi * 4 * f * t) * std::exp(-t * 18);
                emit(i, v * std::min(1.0, t / 0.002) * n.amp);
            }
            break;
        }
        case Instrument::Kick:
            Tone(out, n.start, 0.35, 130, 45, n.amp, 11, n.pan);
            break;
        case Instrument::Hat:
            Noise(out, n.start, 0.09, 6000, 16000, n.amp, 55, seed, n.pan);
            break;
        case Instrument::Snare:
            // The rattle is the noise band; the short tone below adds the drum's body at 40% of
            // the level.
            Noise(out, n.start, 0.25, 900, 6000, n.amp, 17, seed, n.pan);
            Tone(out, n.start, 0.12, 200, 170, n.amp * 0.4, 25, n.pan);
            break;
    }
}

void Synth::Tone(AudioBuffer& out, double start, double length, double f0, double f1, double amp,
                 double decay, double pan) {
    float pl, pr;
    Pan(pan, pl, pr);
    const double sr = AudioBuffer::kRate;
    const long s = static_cast<long>(std::lround(start * sr));
    const long len = static_cast<long>(length * sr);
    double phase = 0;
    for (long i = 0; i < len; ++i) {
        const double t = i / sr;
        // The sweep reaches f1 halfway through and stays there. The kick, 130 to 45 Hz in 0.35 s,
        // passes 87.5 Hz at 0.0875 s. The floor keeps the divisor above zero for very short tones.
        const double f = f0 + (f1 - f0) * std::min(1.0, t / std::max(length * 0.5, 1e-3));
        // Phase is summed step by step because f changes; computing it as f * t would bend the
        // sweep.
        phase += kTwoPi * f / sr;
        // The last 200 frames ramp down to 1/200, so the cut does not click even if the decay is
        // slow.
        const double fade = i > len - 200 ? static_cast<double>(len - i) / 200 : 1.0;
        const double v =
            std::sin(phase) * std::exp(-t * decay) * std::min(1.0, t / 0.002) * fade * amp;
        out.Add(s + i, static_cast<float>(v) * pl, static_cast<float>(v) * pr);
    }
}

void Synth::Noise(AudioBuffer& out, double start, double length, double lowHz, double highHz,
                  double amp, double decay, uint64_t seed, double pan) {
    float pl, pr;
    Pan(pan, pl, pr);
    Rng rng(seed);
    const double sr = AudioBuffer::kRate;
    const long s = static_cast<long>(std::lround(start * sr));
    const long len = static_cast<long>(length * sr);
    // One-pole coefficients for the two band edges. The upper one is capped at 0.45 of the sample
    // rate, just under the highest frequency the buffer can hold.
    const double aHigh = 1 - std::exp(-kTwoPi * std::min(highHz, sr * 0.45) / sr);
    const double aLow = 1 - std::exp(-kTwoPi * lowHz / sr);
    double lp = 0, hpState = 0;
    for (long i = 0; i < len; ++i) {
        const double t = i / sr;
        lp += aHigh * (rng.Noise() - lp);
        hpState += aLow * (lp - hpState);
        // hpState follows what lies below lowHz, so subtracting it from the low-passed noise
        // leaves the band.
        const double band = lp - hpState;
        const double fade = i > len - 200 ? static_cast<double>(len - i) / 200 : 1.0;
        const double v = band * std::exp(-t * decay) * std::min(1.0, t / 0.001) * fade * amp * 2.5;
        out.Add(s + i, static_cast<float>(v) * pl, static_cast<float>(v) * pr);
    }
}

}  // namespace demomedia
