#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// Replaces `file` by `text` so that a crash at any instant leaves the old file or the new one whole,
/// creating the file's folder when missing. Returns what went wrong, or an empty string.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

} // namespace Engine
