#pragma once

#include "Buffer.h"

#include <cstdint>
#include <vector>

namespace Synth {

/// How a pitched note sounds: its harmonics, its envelope and how its pitch moves.
struct Timbre {
    std::vector<float> harmonics{1.0f}; // amplitude of partial 1, 2, 3...
    double attack = 0.005;              // seconds to full level
    double decay = 3.0;                 // exponential fall per second after the attack
    double release = 0.05;              // linear fade after the note's length
    double glide = 1.0;                 // pitch ratio reached at the end of the note
    double vibratoDepth = 0.0;          // fraction of the pitch
    double vibratoRate = 5.0;           // Hz
    double partialStretch = 1.0;        // >1 spreads partials apart: bells and metal
};

/// Adds one note.
void Tone(Buffer& out, double start, double length, double frequency, float amplitude, const Timbre& timbre);

/// How a noise burst sounds: a filter whose cutoff sweeps exponentially, and its envelope.
struct NoiseShape {
    double cutoffFrom = 2000; // Hz
    double cutoffTo = 2000;   // Hz
    bool bandPass = false;    // else low pass
    double resonance = 0.7;   // 0 (sharp) .. 1 (flat)
    double attack = 0.002;
    double decay = 8.0;
};

/// Adds filtered white noise; the same seed always gives the same burst.
void Noise(Buffer& out, double start, double length, float amplitude, const NoiseShape& shape, uint32_t seed);

/// Frequency of a MIDI note number (69 is A4 at 440 Hz).
double NoteFrequency(double midiNote);

} // namespace Synth
