#pragma once

#include <filesystem>

namespace Synth {

/// Writes the music loops under `assetDir`/Music: the map's theme and a gameplay track per world.
void WriteMusic(const std::filesystem::path& assetDir);

} // namespace Synth
