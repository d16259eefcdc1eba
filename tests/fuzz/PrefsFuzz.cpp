// A prefs.json of any bytes: opening it never crashes, keeps only strings, and what it saves opens
// again unchanged and without a warning.
#include "FuzzSupport.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder("prefs");
    const auto file = folder.Fresh("prefs.json", data, size);
    Engine::Prefs::Open(file);
    if (!Engine::Prefs::Save()) std::abort();
    const auto saved = nlohmann::json::parse(std::ifstream(file));
    if (!saved.is_object()) std::abort();
    for (const auto& [key, value] : saved.items())
        if (!value.is_string() || Engine::Prefs::GetString(key) != value.get<std::string>()) std::abort();

    int warnings = 0;
    Engine::Log::SetSink(
        [&](Engine::LogLevel level, std::string_view) { warnings += level != Engine::LogLevel::Info; });
    Engine::Prefs::Open(file);
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    if (warnings != 0 || nlohmann::json::parse(std::ifstream(file)) != saved) std::abort();
    Engine::Prefs::Close();
    return 0;
}
