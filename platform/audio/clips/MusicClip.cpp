/*
 * Writes a four-bar loop into one synth: for each bar, the pad, bass and arpeggio helpers take the
 * same chord and start time and add their notes. Bar and step times derive from kBeat, and a
 * compile-time check ties the total to the clip's declared length.
 */
#include "platform/audio/clips/MusicClip.h"

#include <array>

#include "platform/audio/ClipSynth.h"

namespace engine {

namespace {

constexpr double kBeat = 0.6;  // 100 beats a minute
constexpr double kBar = 4 * kBeat;

struct Chord {
    std::array<int, 3> tones;  // MIDI notes of the pad, around middle C
    int bass;                  // MIDI note of the bass root
};

// C - Am - F - G, a bar each.
constexpr std::array<Chord, 4> kProgression{{
    {{60, 64, 67}, 48},
    {{57, 60, 64}, 45},
    {{53, 57, 60}, 41},
    {{55, 59, 62}, 43},
}};

// Adds one long note per chord tone, spread left, centre and right. Each is held until 0.1 s
// before the bar line, so its 0.5 s release overlaps the next chord by 0.4 s.
void addPad(ClipSynth& synth, const Chord& chord, double barStart) {
    constexpr std::array<double, 3> kPans{-0.4, 0.0, 0.4};
    for (std::size_t i = 0; i < chord.tones.size(); ++i)
        synth.addNote({.start = barStart,
                       .length = kBar - 0.1,
                       .frequency = ClipSynth::noteHz(chord.tones[i]),
                       .amplitude = 0.28,
                       .pan = kPans[i],
                       .envelope = {.attack = 0.3, .decay = 0.15, .release = 0.5},
                       .partials = {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.08}}});
}

void addBass(ClipSynth& synth, const Chord& chord, double barStart) {
    struct Hit {
        double beat;
        int interval;  // semitones above the root
        // In seconds, unlike `beat`: a new kBeat moves the hits but does not stretch them.
        double length;
    };
    // Root, root again, fifth, octave: over the C chord's bass of 48 this plays 48, 48, 55 and 60.
    constexpr std::array<Hit, 4> kPattern{{{0.0, 0, 0.5}, {1.5, 0, 0.25}, {2.0, 7, 0.5}, {3.0, 12, 0.4}}};
    for (const Hit& hit : kPattern)
        synth.addNote({.start = barStart + hit.beat * kBeat,
                       .length = hit.length,
                       .frequency = ClipSynth::noteHz(chord.bass + hit.interval),
                       .amplitude = 0.6,
                       .envelope = {.attack = 0.005, .decay = 3.0, .release = 0.08},
                       .partials = {{1.0, 1.0}, {2.0, 0.5}, {3.0, 0.2}}});
}

void addArpeggio(ClipSynth& synth, const Chord& chord, double barStart) {
    // The chord an octave up, topped by its first tone two octaves up: 72, 76, 79, 84 for C.
    const std::array<int, 4> up{chord.tones[0] + 12, chord.tones[1] + 12, chord.tones[2] + 12,
                                chord.tones[0] + 24};
    // Indices into `up`, one per half beat; eight steps of 0.3 s fill the 2.4 s bar.
    constexpr std::array<int, 8> kSteps{0, 1, 2, 3, 2, 1, 2, 1};
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        synth.addNote({.start = barStart + static_cast<double>(i) * kBeat / 2.0,
                       .length = 0.25,
                       .frequency = ClipSynth::noteHz(up[static_cast<std::size_t>(kSteps[i])]),
                       .amplitude = 0.22,
                       .pan = i % 2 == 0 ? -0.5 : 0.5,
                       .envelope = {.attack = 0.003, .decay = 6.0, .release = 0.1},
                       .partials = {{1.0, 1.0}, {2.0, 0.2}, {4.0, 0.05}}});
}

}  // namespace

// Compared within a tolerance because the product need not equal 9.6 exactly in floating point. A
// new tempo or another chord needs a new length in kMusicClip.
static_assert(kBar * kProgression.size() > kMusicClip.seconds - 1e-9 &&
                  kBar * kProgression.size() < kMusicClip.seconds + 1e-9,
              "the music's shape holds its four bars");

AudioClip musicClip() {
    // Tails of the last bar wrap round into the first, so the loop joins like any other bar line.
    ClipSynth synth(kMusicClip);
    for (std::size_t bar = 0; bar < kProgression.size(); ++bar) {
        double start = kBar * static_cast<double>(bar);
        addPad(synth, kProgression[bar], start);
        addBass(synth, kProgression[bar], start);
        addArpeggio(synth, kProgression[bar], start);
    }
    return synth.finish(kMusicClip.name, 0.7);
}

}  // namespace engine
