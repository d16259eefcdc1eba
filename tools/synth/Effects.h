#pragma once

#include <filesystem>

namespace Synth {

/// Writes every sound effect the game names under `assetDir`/Sounds.
void WriteEffects(const std::filesystem::path& assetDir);

} // namespace Synth
