/*
 * Reads the window list from JSON and finds a window's template by type through an index that is
 * built from the list at the first lookup.
 */
#include "configs/WindowsConfig.h"

#include "configs/ConfigJson.h"

#include <stdexcept>

namespace Core::Configs {

const std::string& WindowsConfig::GetWindowByType(WindowType type) const {
    TryInitDict();
    auto found = windowsDict.find(type);
    if (found == windowsDict.end())
        throw std::runtime_error(WithMemberName("cant find window by type {0}", type));
    // The index holds positions in the list, not copies, so the list must keep its order once the
    // index is built.
    return windows[found->second].Origin;
}

void WindowsConfig::TryInitDict() const {
    if (!windowsDict.empty()) return;
    // Filled aside and moved in only when complete: a throw halfway leaves windowsDict empty, and
    // the next lookup tries again and throws the same error.
    std::map<WindowType, size_t> dict;
    for (size_t i = 0; i < windows.size(); ++i) {
        // emplace keeps the first entry and returns false for a type already present, which is how
        // a duplicate shows.
        if (!dict.emplace(windows[i].WindowType, i).second)
            throw std::runtime_error(std::string("window type ") + EnumName(windows[i].WindowType) +
                                     " is listed twice");
    }
    windowsDict = std::move(dict);
}

void from_json(const nlohmann::json& json, WindowsConfig::WindowSettings& settings) {
    ConfigJson::ExpectFields(json, {"WindowType", "Origin"});
    settings.WindowType = ConfigJson::Read<WindowType>(json, "WindowType");
    settings.Origin = ConfigJson::Read<std::string>(json, "Origin");
}

void from_json(const nlohmann::json& json, WindowsConfig& config) {
    ConfigJson::ExpectFields(json, {"windows"});
    config.windows = ConfigJson::Read<std::vector<WindowsConfig::WindowSettings>>(json, "windows");
}

} // namespace Core::Configs
