/*
 * Renders looping music tracks from note tables and saves them as WAV files. For each song
 * WriteMusic sizes a wrapping buffer to a whole number of 4/4 bars, then adds chords, bass and
 * optional drums, then the melody, and normalizes the mix. Both renderers get the same beat
 * length, which keeps them in time with each other. A melody must fill the loop exactly, or
 * rendering throws before that song is written.
 */
#include "Music.h"

#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Synth {
namespace {

struct Chord {
    int root; // MIDI note of the bass
    bool minor;
};

// The fields depend on each other: the durations in `melody` must add up to bars * 4 beats, and
// `progression` must not be empty because bars pick their chord by a modulo of its size.
struct Song {
    const char* name;
    double bpm;
    std::vector<Chord> progression; // one chord per 4/4 bar, repeated
    int bars;                       // the loop's length
    const char* melody;             // "E5:1 G5:0.5 R:0.5 |", durations in beats, R a rest, '|' between bars
    Timbre lead;
    bool drums;
    bool eighthBass;
};

// Turns a name such as "Eb5" into a MIDI number: E is 4, the flat makes it 3, and octave 5 adds 12
// * 6, giving 75. A4 gives 9 + 60 = 69. A missing octave makes std::stoi throw.
int ParseNote(const std::string& name) {
    // Semitones above C, listed from A because the letter is the index. Octave numbers change at
    // C, which is why A and B have the highest values.
    static const int Offsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
    int note = Offsets[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++note, ++i;
    if (i < name.size() && name[i] == 'b') --note, ++i;
    return note + 12 * (std::stoi(name.substr(i)) + 1);
}

void RenderMelody(Buffer& out, const Song& song, double beat) {
    std::string text = song.melody;
    // Bar lines are for the reader; only the total length is checked, not each bar. Replacing them
    // with spaces also separates notes where one string piece ends in '|' and the next starts with
    // a note.
    std::replace(text.begin(), text.end(), '|', ' ');
    std::istringstream tokens(text);
    std::string token;
    double t = 0;
    while (tokens >> token) {
        const auto colon = token.find(':');
        const double beats = std::stod(token.substr(colon + 1));
        const std::string pitch = token.substr(0, colon);
        // A note sounds for 90% of its time, so repeated notes stay apart, while `t` moves on by
        // the full duration. A rest only moves `t`.
        if (pitch != "R") Tone(out, t, beats * beat * 0.9, NoteFrequency(ParseNote(pitch)), 0.32f, song.lead);
        t += beats * beat;
    }
    const double loop = double(out.Size()) / SampleRate;
    // One sample of tolerance absorbs the rounding of the buffer's length and of the summed
    // durations. A melody half a beat short or long is far outside it.
    if (std::abs(t - loop) > 1.0 / SampleRate)
        throw std::logic_error(std::string(song.name) + ": melody does not fill the loop");
}

void RenderBacking(Buffer& out, const Song& song, double beat) {
    const Timbre bass{{1.0f, 0.5f, 0.2f}, 0.01, 2.5, 0.05};
    const Timbre pad{{1.0f, 0.15f, 0.05f}, 0.4, 0.15, 0.4, 1.0, 0.004, 4.5};
    const NoiseShape hat{9000, 7000, true, 0.4, 0.001, 45};
    const Timbre kick{{1.0f}, 0.002, 12, 0.03, 0.4};
    for (int bar = 0; bar < song.bars; ++bar) {
        // The progression starts over when it runs out: with four chords, bar 5 (counted from 0)
        // takes chord 1.
        const Chord chord = song.progression[size_t(bar) % song.progression.size()];
        const double start = double(bar) * 4 * beat;
        const int third = chord.minor ? 3 : 4;
        // Root, third and fifth, two octaves above the bass. For root 48 in minor these are notes
        // 72, 75 and 79.
        for (int interval : {0, third, 7}) // the chord, held softly for the whole bar
            Tone(out, start, 4 * beat, NoteFrequency(chord.root + 24 + interval), 0.07f, pad);
        const int steps = song.eighthBass ? 8 : 4;
        // Semitones above the root: the root itself, its octave and its fifth. With quarter notes
        // only the first four entries are used.
        const int pattern[] = {0, 12, 7, 12, 0, 7, 12, 7};
        const double step = 4 * beat / steps;
        for (int i = 0; i < steps; ++i)
            Tone(out, start + i * step, step * 0.85, NoteFrequency(chord.root + pattern[i % 8]), 0.3f, bass);
        if (!song.drums) continue;
        // The kick falls on each beat and the hat halfway to the next. The seed bar * 4 + b
        // differs for every hat in the song, for example 11 for bar 2, beat 3.
        for (int b = 0; b < 4; ++b) {
            Tone(out, start + b * beat, 0.12, 110, 0.5f, kick);
            Noise(out, start + (b + 0.5) * beat, 0.05, 0.12f, hat, uint32_t(bar * 4 + b));
        }
    }
}

// Each song has 16 bars, so its melody must add up to 64 beats. Changing `bars` means changing the
// melody as well, while the backing adapts by itself.
const Song Songs[] = {
    {"main_theme",
     110,
     {{48, false}, {43, false}, {45, true}, {41, false}},
     16,
     "E5:1 G5:1 C6:1 G5:1 | D5:1 G5:1 B5:2 | C5:1 E5:1 A5:1.5 G5:0.5 | F5:1 A5:1 C6:1 A5:1 |"
     "G5:1.5 E5:0.5 C5:2 | B4:1 D5:1 G5:2 | A5:1 G5:1 E5:1 C5:1 | F5:2 E5:1 D5:1 |"
     "C6:1 B5:1 G5:1 E5:1 | D5:2 G5:2 | E5:1 A5:1 C6:1 B5:1 | A5:1 F5:1 C5:2 |"
     "E5:1 G5:1 C6:2 | D6:1 B5:1 G5:2 | C6:1 A5:1 E5:1 G5:1 | F5:2 E5:1 D5:1",
     {{1.0f, 0.0f, 0.12f, 0.0f, 0.04f}, 0.01, 1.8, 0.15, 1.0, 0.006, 5.0},
     false,
     false},
    {"game_play",
     128,
     {{45, true}, {41, false}, {48, false}, {43, false}},
     16,
     "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:1 | A4:0.5 C5:0.5 F5:1 E5:1 C5:1 |"
     "G4:0.5 C5:0.5 E5:1 G5:1 E5:1 | D5:1 B4:1 G4:1 B4:1 |"
     "A4:0.5 C5:0.5 E5:1 A5:1 G5:1 | F5:1 E5:0.5 D5:0.5 C5:2 |"
     "E5:1 G5:1 C6:1 B5:0.5 A5:0.5 | G5:1 D5:1 B4:2 |"
     "E5:0.5 A5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 | F5:0.5 A5:0.5 C6:1 A5:1 F5:1 |"
     "E5:0.5 G5:0.5 C6:1 E6:1 C6:1 | B5:1 G5:1 D5:1 G5:1 |"
     "A5:1 E5:1 C5:1 E5:1 | F5:1 A5:0.5 G5:0.5 F5:1 E5:1 | G5:1 E5:1 C5:0.5 D5:0.5 E5:1 | D5:2 B4:1 E5:1",
     {{1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f}, 0.005, 3.0, 0.05},
     true,
     true},
    // Each world's levels play a variation of their own: the desert in a Phrygian D with a reedy lead,
    // the snow in E minor on bells, the dead land in C minor on a slow organ.
    {"game_play_desert",
     124,
     {{50, false}, {51, false}, {48, true}, {50, false}},
     16,
     "D5:1 Eb5:0.5 F#5:0.5 G5:1 A5:1 | Bb5:0.5 A5:0.5 G5:0.5 F#5:0.5 Eb5:1 D5:1 |"
     "C5:0.5 D5:0.5 Eb5:1 D5:0.5 C5:0.5 Bb4:1 | A4:1 C5:0.5 Bb4:0.5 A4:2 |"
     "D5:0.5 F#5:0.5 A5:1 Bb5:1 A5:1 | G5:0.5 F#5:0.5 Eb5:1 F#5:0.5 G5:0.5 A5:1 |"
     "Bb5:1 A5:0.5 G5:0.5 F#5:1 Eb5:1 | D5:2 A4:1 D5:1 |"
     "A5:1 Bb5:0.5 A5:0.5 G5:1 F#5:1 | G5:0.5 A5:0.5 Bb5:1 C6:1 Bb5:1 |"
     "A5:0.5 G5:0.5 F#5:1 Eb5:0.5 D5:0.5 C5:1 | D5:1 Eb5:1 F#5:2 |"
     "G5:1 F#5:0.5 Eb5:0.5 D5:1 C5:1 | Bb4:0.5 C5:0.5 D5:1 Eb5:1 C5:1 |"
     "D5:1 F#5:1 A5:0.5 G5:0.5 F#5:1 | D5:3 R:1",
     {{1.0f, 0.6f, 0.5f, 0.3f, 0.25f}, 0.01, 2.0, 0.08, 1.0, 0.008, 5.5},
     true,
     true},
    {"game_play_snow",
     112,
     {{40, true}, {48, false}, {43, false}, {38, false}},
     16,
     "E5:1.5 G5:0.5 B5:2 | A5:1 G5:1 F#5:2 |"
     "G5:1.5 B5:0.5 E6:2 | D6:1 B5:1 A5:2 |"
     "C6:1.5 B5:0.5 A5:1 G5:1 | F#5:1 A5:1 D6:2 |"
     "B5:1 G5:1 E5:1 F#5:1 | G5:2 F#5:2 |"
     "E5:1 B4:1 E5:1 G5:1 | A5:1.5 G5:0.5 F#5:2 |"
     "G5:1 E5:1 B5:1 G5:1 | D6:2 B5:2 |"
     "C6:1 A5:1 E5:1 A5:1 | B5:1 A5:1 G5:1 F#5:1 |"
     "G5:1 F#5:1 D5:1 F#5:1 | E5:3 R:1",
     {{1.0f, 0.0f, 0.4f, 0.0f, 0.2f}, 0.002, 2.2, 0.3, 1.0, 0.0, 5.0, 1.01},
     true,
     false},
    {"game_play_dead",
     104,
     {{48, true}, {44, false}, {41, true}, {43, false}},
     16,
     "C5:1 Eb5:1 G5:1 Eb5:1 | Ab5:1.5 G5:0.5 F5:2 |"
     "Eb5:1 F5:1 G5:1 C6:1 | B5:2 G5:2 |"
     "C6:1 Bb5:0.5 Ab5:0.5 G5:1 F5:1 | Eb5:1 D5:1 C5:2 |"
     "Ab4:1 C5:1 F5:1 Ab5:1 | G5:3 R:1 |"
     "G4:1 C5:1 Eb5:1 G5:1 | Ab5:1 G5:1 F5:1 Eb5:1 |"
     "F5:1 Ab5:1 C6:1.5 Bb5:0.5 | B5:2 D6:2 |"
     "Eb6:1 D6:0.5 C6:0.5 B5:1 G5:1 | Ab5:1 F5:1 D5:2 |"
     "Eb5:1 D5:1 C5:1 B4:1 | C5:3 R:1",
     {{1.0f, 0.7f, 0.3f, 0.2f}, 0.05, 0.8, 0.2, 1.0, 0.005, 4.0},
     true,
     true},
};

} // namespace

void WriteMusic(const std::filesystem::path& assetDir) {
    for (const Song& song : Songs) {
        const double beat = 60.0 / song.bpm;
        // At 128 bpm a beat is 0.46875 s, and 64 beats make a loop of 30 s. Wrapping carries sound
        // that runs past the end into the start, where it is heard when the track repeats.
        Buffer buffer(song.bars * 4 * beat, true);
        RenderBacking(buffer, song, beat);
        RenderMelody(buffer, song, beat);
        // Has to follow both renderers, since it scales by the loudest sample of the finished mix.
        buffer.Normalize(0.8f);
        buffer.WriteWav(assetDir / "Music" / (std::string(song.name) + ".wav"));
    }
}

} // namespace Synth
