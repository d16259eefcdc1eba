#pragma once

#include <filesystem>

namespace Synth {

/// Writes the two music loops under `assetDir`/Music.
void WriteMusic(const std::filesystem::path& assetDir);

} // namespace Synth
