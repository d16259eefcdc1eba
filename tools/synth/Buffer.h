#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Synth {

/// Every clip is mono at this rate: small files and a quick build.
constexpr int SampleRate = 22050;

/// A mono signal being mixed. Sounds add into it; `wrap` buffers fold what runs past the end
/// back to the start, so a music loop is seamless.
class Buffer final {
public:
    explicit Buffer(double seconds, bool wrap = false);

    /// Adds `value` at sample `index` (folded or dropped past the end).
    void Add(int64_t index, float value);
    int64_t Size() const { return int64_t(samples_.size()); }
    /// Scales the whole signal so its loudest sample reaches `peak`.
    void Normalize(float peak);
    /// Writes 16-bit PCM WAV; throws std::runtime_error naming the file when it cannot.
    void WriteWav(const std::filesystem::path& file) const;

private:
    std::vector<float> samples_;
    bool wrap_;
};

} // namespace Synth
