// A prefs.json of any bytes: opening it never crashes, keeps only strings, and what it saves opens
// again unchanged and without a warning.
#include "FuzzSupport.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// The store file as JSON, or nothing when there is none (an empty store needs no file).
std::optional<nlohmann::json> Stored(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    return nlohmann::json::parse(std::ifstream(file));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder("prefs");
    const auto file = folder.Fresh("prefs.json", data, size);
    Engine::Prefs::Open(file);
    if (!Engine::Prefs::Save()) std::abort();
    const auto saved = Stored(file);
    if (saved) {
        if (!saved->is_object()) std::abort();
        for (const auto& [key, value] : saved->items())
            if (!value.is_string() || Engine::Prefs::GetString(key) != value.get<std::string>()) std::abort();
    }

    int warnings = 0;
    Engine::Log::SetSink(
        [&](Engine::LogLevel level, std::string_view) { warnings += level != Engine::LogLevel::Info; });
    Engine::Prefs::Open(file);
    SilenceLog();
    if (warnings != 0 || Stored(file) != saved) std::abort();
    Engine::Prefs::Close();
    return 0;
}
