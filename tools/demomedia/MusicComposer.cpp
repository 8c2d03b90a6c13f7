/*
 * Composes a stereo track from a music entry. Compose turns the chord numerals into scale degrees,
 * and the style picks which parts play and how loud; each part walks the bars, four beats each,
 * and hands its notes to Song::Play, which mixes them into the shared buffer. Pitches stay scale
 * degrees until Key::Note makes them MIDI notes, so the same part works in major and minor.
 * Filter, reverb and level follow once all the parts are in.
 */
#include "MusicComposer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Rng.h"
#include "Synth.h"

namespace demomedia {

namespace {
using I = Synth::Instrument;

int Degree(std::string numeral) {
    for (char& c : numeral)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* names[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    for (int i = 0; i < 7; ++i) {
        if (numeral == names[i]) return i;
    }
    throw std::runtime_error("unknown chord " + numeral);
}

struct Key {
    int tonic;
    bool minor;
    // MIDI note of a scale degree; degrees past 6 climb into the next octaves.
    int Note(int degree) const {
        static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
        static const int minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
        // Rounds down for negative degrees too, which keeps d within 0..6 for the tables. Degree
        // -1 in major is octave -1, step 6: tonic - 12 + 11, one semitone below the tonic. Plain
        // integer division would give octave 0 and a negative index.
        const int oct = static_cast<int>(std::floor(degree / 7.0));
        const int d = degree - oct * 7;
        return tonic + 12 * oct + (minor ? minorScale[d] : major[d]);
    }
};

struct Song {
    AudioBuffer* out;
    Key key;
    double beat;              // seconds per beat
    std::vector<int> chords;  // root degree per bar
    int bars;
    uint64_t seed;
    int noteCount = 0;

    void Play(I ins, double beatPos, double beats, int midi, double amp, double pan = 0) {
        Synth::Note n;
        n.start = beatPos * beat;
        n.length = beats * beat * 0.95;
        n.midi = midi;
        n.amp = amp;
        n.pan = pan;
        // The running count gives each note of the song its own seed while the result stays
        // repeatable. Adding a note or moving a part changes the seeds of all notes after it.
        Synth::Play(*out, ins, n, seed * 7919 + static_cast<uint64_t>(++noteCount));
    }
    // A progression shorter than the song repeats: with 4 chords, bar 5 uses chord 1. The list
    // must not be empty, which Compose checks before any part runs.
    int Chord(int bar) const { return chords[static_cast<size_t>(bar) % chords.size()]; }
    // The three chord tones of a bar, as degrees near the given octave.
    std::vector<int> Triad(int bar, int octave) const {
        const int r = Chord(bar) + 7 * octave;
        // Every second scale degree makes the triad: V gives 4, 6, 8, which in major are 7, 11 and
        // 14 semitones above the tonic.
        return {r, r + 2, r + 4};
    }
};

void Pad(Song& s, double amp, int octave = 0) {
    for (int b = 0; b < s.bars; ++b) {
        for (int d : s.Triad(b, octave))
            s.Play(I::Pad, b * 4.0, 4, s.key.Note(d), amp, (d % 3 - 1) * 0.4);
    }
}

void Bass(Song& s, double amp, const std::vector<double>& rhythm, bool fifths) {
    for (int b = 0; b < s.bars; ++b) {
        double pos = 0;
        int k = 0;
        for (double len : rhythm) {
            const int root = s.Chord(b) - 14;
            const int deg = fifths && (k % 2 == 1) ? root + 4 : root;
            s.Play(I::Bass, b * 4.0 + pos, len, s.key.Note(deg), amp);
            pos += len;
            ++k;
        }
    }
}

void Arpeggio(Song& s, I ins, double amp, int octave, double step,
              const std::vector<int>& pattern) {
    for (int b = 0; b < s.bars; ++b) {
        const auto t = s.Triad(b, octave);
        const int steps = static_cast<int>(4 / step);
        for (int i = 0; i < steps; ++i) {
            const int idx = pattern[static_cast<size_t>(i) % pattern.size()];
            // Pattern entries from 3 up continue into the next octave: 3 is the root and 4 the
            // middle tone, each seven degrees higher.
            const int deg = t[static_cast<size_t>(idx % 3)] + 7 * (idx / 3);
            s.Play(ins, b * 4.0 + i * step, step * 1.6, s.key.Note(deg), amp, (i % 2 ? 0.3 : -0.3));
        }
    }
}

void Drums(Song& s, double amp, bool busy) {
    for (int b = 0; b < s.bars; ++b) {
        for (int beat = 0; beat < 4; ++beat) {
            const double p = b * 4.0 + beat;
            // Busy puts a kick on every beat, weaker on the second and fourth, with four hats per
            // beat. Otherwise kick and snare alternate with two hats per beat.
            if (beat % 2 == 0 || busy)
                s.Play(I::Kick, p, 0.5, 36, amp * (beat % 2 == 0 ? 1.0 : 0.6));
            if (beat % 2 == 1 && !busy) s.Play(I::Snare, p, 0.5, 38, amp * 0.45, 0.1);
            for (int h = 0; h < (busy ? 4 : 2); ++h) {
                s.Play(I::Hat, p + h * (busy ? 0.25 : 0.5), 0.2, 42, amp * (h == 0 ? 0.22 : 0.14),
                       -0.3);
            }
        }
    }
}

// Melody of the first half of the loop, repeated over the second half with its notes moved to
// the new chords and a cadence on the tonic at the end.
void Melody(Song& s, I ins, double amp, int centre, double density) {
    Rng rng(s.seed);
    // Each rhythm adds up to 4 beats. Entry 5 is picked by index below as the sparse replacement,
    // so keep its place.
    static const std::vector<std::vector<double>> rhythms = {
        {1, 1, 1, 1},     {1.5, 0.5, 1, 1}, {2, 1, 1}, {1, 0.5, 0.5, 2},
        {0.5, 0.5, 1, 2}, {3, 1},           {1, 1, 2}};
    const int half = std::max(1, s.bars / 2);
    std::vector<std::vector<double>> barRhythm(static_cast<size_t>(half));
    for (int b = 0; b < half; ++b) {
        int pick = rng.Int(0, static_cast<int>(rhythms.size()) - 1);
        if (density < 0.6 && rhythms[static_cast<size_t>(pick)].size() > 3) pick = 5;
        barRhythm[static_cast<size_t>(b)] = rhythms[static_cast<size_t>(pick)];
    }
    barRhythm[static_cast<size_t>(half - 1)] = {2, 2};
    // the steps of the first half, bar by bar, reused in the second
    std::vector<std::vector<int>> contour(static_cast<size_t>(half));
    // Not reset for the second half, so what repeats there is the steps and not the exact pitches.
    int cur = centre;
    for (int b = 0; b < s.bars; ++b) {
        const auto& rhythm = barRhythm[static_cast<size_t>(b % half)];
        double pos = 0;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            const bool last = b == s.bars - 1 && i + 1 == rhythm.size();
            const bool strong = std::fmod(pos, 2.0) < 1e-6;
            int target;
            auto& steps = contour[static_cast<size_t>(b % half)];
            if (b < half) {
                steps.push_back(rng.Int(-2, 2));
            }
            target = cur + steps[i];
            target = std::clamp(target, centre - 4, centre + 5);
            if (strong || last) {
                // snap to the nearest chord tone of this bar
                int best = target, bestDist = 99;
                for (int oct = -1; oct <= 2; ++oct) {
                    for (int d : s.Triad(b, oct)) {
                        const int dist = std::abs(d - target);
                        // The strict comparison keeps the first of two equally near tones, which
                        // is the lower: over chord I, target 8 becomes 7 and not 9.
                        if (dist < bestDist) best = d, bestDist = dist;
                    }
                }
                target = best;
            }
            // Ends on the tonic at or below the centre: 7 and 9 both give degree 7.
            if (last) target = centre - (centre % 7);
            cur = target;
            // Thins out sparse melodies by dropping about half of the weak notes. The line has
            // already moved on by then, so a dropped note still shapes the next one.
            if (!(density < 0.5 && !strong && rng.Chance(0.5))) {
                s.Play(ins, b * 4.0 + pos, rhythm[i], s.key.Note(cur), amp * (strong ? 1.0 : 0.85),
                       0.1);
            }
            pos += rhythm[i];
        }
    }
}
}  // namespace

AudioBuffer MusicComposer::Compose(const MediaSpec::Music& m) {
    const double beat = 60.0 / m.tempo;
    // At tempo 100 a beat is 0.6 s, so 4 bars last 16 * 0.6 = 9.6 s.
    AudioBuffer out(2, m.bars * 4 * beat, true);
    Song s{&out, Key{m.key, m.mode == "minor"}, beat, {}, m.bars, static_cast<uint64_t>(m.seed)};
    for (const auto& c : m.progression)
        s.chords.push_back(Degree(c));
    if (s.chords.empty()) throw std::runtime_error("music " + m.name + " has no chords");
    const std::string& st = m.style;
    float reverb = 0.25f;
    if (st == "theme") {
        Melody(s, I::Piano, 0.34, 7, 1.0);
        Arpeggio(s, I::Piano, 0.09, 0, 0.5, {0, 2, 1, 2, 0, 2, 1, 2});
        Pad(s, 0.035);
        Bass(s, 0.2, {2, 2}, true);
    } else if (st == "pop") {
        Melody(s, I::Marimba, 0.3, 7, 0.9);
        Arpeggio(s, I::Pluck, 0.16, 0, 0.5, {0, 1, 2, 3, 2, 1, 0, 1});
        Bass(s, 0.2, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, true);
        Drums(s, 0.32, false);
        reverb = 0.15f;
    } else if (st == "night") {
        Pad(s, 0.06);
        Melody(s, I::Bell, 0.16, 9, 0.4);
        Bass(s, 0.18, {4}, false);
        reverb = 0.45f;
    } else if (st == "tension") {
        Pad(s, 0.05, -1);
        Bass(s, 0.24, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, false);
        Arpeggio(s, I::Glass, 0.06, 1, 0.25, {0, 3, 0, 3, 1, 3, 0, 4});
        Drums(s, 0.22, true);
        reverb = 0.3f;
    } else if (st == "pastoral") {
        Melody(s, I::Flute, 0.22, 7, 0.8);
        Arpeggio(s, I::Pluck, 0.14, 0, 0.5, {0, 1, 2, 1, 3, 1, 2, 1});
        Bass(s, 0.17, {1, 1, 1, 1}, true);
        Pad(s, 0.025);
    } else if (st == "dusk") {
        Pad(s, 0.05);
        Melody(s, I::Piano, 0.3, 7, 0.6);
        Arpeggio(s, I::Bell, 0.05, 1, 1.0, {0, 1, 2, 1});
        Bass(s, 0.18, {2, 2}, false);
        reverb = 0.4f;
    } else {
        throw std::runtime_error("unknown music style " + st);
    }
    out.Highpass(30);
    out.Reverb(reverb, 0.6f);
    // Comes last so that it works on the sound with the reverb already in it.
    out.Normalize(0.8f);
    return out;
}

}  // namespace demomedia
