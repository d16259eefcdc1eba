#include "engine/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root;
    return root;
}

// The parser's what() starts with "[json.exception.parse_error.101] " (or out_of_range.406); the rest says
// where and why.
std::string WithoutExceptionTag(const char* what) {
    std::string_view text(what);
    if (const auto end = text.find("] "); !text.empty() && text.front() == '[' && end != text.npos)
        text.remove_prefix(end + 2);
    return std::string(text);
}

} // namespace

void Assets::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Assets::Root() { return RootPath(); }

std::filesystem::path Assets::Resolve(std::string_view relative) {
    if (relative.empty()) throw std::invalid_argument("asset path is empty");
    // Config assets may be authored on Windows: a backslash separates folders there.
    std::string normalised(relative);
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    const std::filesystem::path path(normalised);
    if (path.has_root_path())
        throw std::invalid_argument("asset path must be relative: " + std::string(relative));
    for (const auto& part : path)
        if (part == "..")
            throw std::invalid_argument("asset path leaves the asset root: " + std::string(relative));
    return Root() / path;
}

bool Assets::Exists(std::string_view relative) {
    std::error_code error;
    return std::filesystem::is_regular_file(Resolve(relative), error);
}

std::string Assets::ReadText(std::string_view relative) {
    const auto file = Resolve(relative);
    std::error_code error;
    std::ifstream in;
    // A folder opens fine as a stream on Linux and then reads as nothing.
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("cannot read asset " + std::string(relative));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Assets::LoadJson(std::string_view relative) {
    std::string name(relative);
    if (!std::filesystem::path(name).has_extension()) name += ".json";
    const std::string text = ReadText(name);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // A parse error, or a number past a double's range ("1e400"), which the parser reports apart.
        throw std::runtime_error("cannot parse asset " + name + ": " + WithoutExceptionTag(error.what()));
    }
}

} // namespace Engine
