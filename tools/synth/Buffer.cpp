/*
 * Mixes sounds as floats, sets their overall level and saves them as 16-bit WAV. Adding has no
 * upper limit, so callers normalize after the last sound and before writing; WriteWav clips
 * whatever still lies beyond 1.
 */
#include "Buffer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace Synth {
namespace {

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xff));
}

} // namespace

Buffer::Buffer(double seconds, bool wrap)
    : samples_(size_t(std::lround(seconds * SampleRate)), 0.0f), wrap_(wrap) {}

void Buffer::Add(int64_t index, float value) {
    // In a wrapping buffer of 22050 samples, index 22052 lands on 2. A negative index stays
    // negative or becomes 0 under %, and negative ones are dropped below.
    if (wrap_) index %= Size();
    if (index >= 0 && index < Size()) samples_[size_t(index)] += value;
}

void Buffer::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_)
        loudest = std::max(loudest, std::fabs(s));
    // A silent buffer stays silent instead of being divided by zero.
    if (loudest <= 0) return;
    for (float& s : samples_)
        s *= peak / loudest;
}

void Buffer::WriteWav(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    const uint32_t dataBytes = uint32_t(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4); // format chunk size
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, SampleRate, 4);
    PutLittleEndian(out, SampleRate * 2, 4); // bytes per second
    PutLittleEndian(out, 2, 2);              // bytes per frame
    PutLittleEndian(out, 16, 2);             // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (float s : samples_) {
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // The casts keep the two's complement bits, so -1 is written as ff ff.
        PutLittleEndian(out, uint32_t(uint16_t(int16_t(value))), 2);
    }
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

} // namespace Synth
