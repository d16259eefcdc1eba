#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

/// Reads the game's asset files by paths relative to one asset root (for example "Configs/MainConfig").
class Assets final {
public:
    Assets() = delete;

    /// Sets the folder that every asset path is relative to.
    static void SetRoot(std::filesystem::path root);
    /// The asset root; empty until `SetRoot` is called.
    static const std::filesystem::path& Root();

    /// The file an asset path names under the root. Throws std::invalid_argument for an empty or absolute
    /// path or one with a ".." component ('\' counts as a separator), so no asset lies outside the root.
    static std::filesystem::path Resolve(std::string_view relative);
    /// Whether the asset exists as a file (not a folder); throws like `Resolve` for a refused path.
    static bool Exists(std::string_view relative);
    /// The whole file as text; throws std::runtime_error naming the asset when it cannot be read.
    static std::string ReadText(std::string_view relative);
    /// The asset parsed as JSON; ".json" is appended when the path has no extension. Throws
    /// std::runtime_error naming the file and the parser's position when the text is not valid JSON.
    static nlohmann::json LoadJson(std::string_view relative);
};

} // namespace Engine
