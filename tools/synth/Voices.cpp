/*
 * Turns note and noise parameters into samples, computed one at a time and handed to the caller's
 * buffer through Add. Tone sums sine partials and Noise filters a pseudo-random stream; both scale
 * the result by Envelope. Times are in seconds and become sample indices on entry, and no state
 * survives between calls.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>

namespace Synth {
namespace {

constexpr double Pi = 3.14159265358979323846;

double Envelope(double t, double length, double attack, double decay, double release) {
    const double rise = t < attack ? t / attack : std::exp(-(t - attack) * decay);
    if (t <= length) return rise;
    // Starts from the decayed level reached at the note's end, so the release fades without a
    // step.
    return std::max(0.0, 1.0 - (t - length) / release) * std::exp(-(length - attack) * decay);
}

} // namespace

// Twelve notes double the frequency: 81 gives 880 Hz. Fractions give pitches between semitones.
double NoteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

void Tone(Buffer& out, double start, double length, double frequency, float amplitude, const Timbre& timbre) {
    const int64_t first = std::lround(start * SampleRate);
    const int64_t count = std::lround((length + timbre.release) * SampleRate);
    double phase = 0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = double(i) / SampleRate;
        // Clamping t holds the final pitch through the release. With glide 2, the halfway ratio is
        // about 1.41.
        const double f = frequency * std::pow(timbre.glide, std::min(t, length) / length) *
                         (1.0 + timbre.vibratoDepth * std::sin(2 * Pi * timbre.vibratoRate * t));
        // Accumulating phase keeps the wave continuous while the pitch moves.
        phase += 2 * Pi * f / SampleRate;
        double value = 0;
        for (size_t k = 0; k < timbre.harmonics.size(); ++k) {
            const double ratio = 1.0 + double(k) * timbre.partialStretch;
            if (f * ratio >= SampleRate / 2.0) break; // keep partials below Nyquist: no aliasing
            value += timbre.harmonics[k] * std::sin(phase * ratio);
        }
        out.Add(first + i,
                float(value * amplitude * Envelope(t, length, timbre.attack, timbre.decay, timbre.release)));
    }
}

void Noise(Buffer& out, double start, double length, float amplitude, const NoiseShape& shape,
           uint32_t seed) {
    const int64_t first = std::lround(start * SampleRate);
    const int64_t count = std::lround(length * SampleRate);
    // Seed 0 still yields state 1; xorshift would stay at zero forever.
    uint32_t state = seed * 2654435761u + 1u;
    double low = 0, band = 0; // state-variable filter
    for (int64_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = double(state) / 2147483648.0 - 1.0;
        const double t = double(i) / SampleRate;
        const double cutoff = shape.cutoffFrom * std::pow(shape.cutoffTo / shape.cutoffFrom, t / length);
        // The cap limits f to 2 * sin(Pi / 6) = 1, keeping the filter from blowing up at high
        // cutoffs.
        const double f = 2 * std::sin(Pi * std::min(cutoff, SampleRate / 6.0) / SampleRate);
        low += f * band;
        // Uses the low just updated but the previous sample's band, so the order of these steps
        // matters.
        const double high = white - low - shape.resonance * band;
        band += f * high;
        const double filtered = shape.bandPass ? band : low;
        const double fade = std::min(1.0, (length - t) / 0.01); // no click at the end
        out.Add(first + i,
                float(filtered * amplitude * fade * Envelope(t, length, shape.attack, shape.decay, 0.01)));
    }
}

} // namespace Synth
