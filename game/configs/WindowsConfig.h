#pragma once

#include "configs/WindowType.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Core::Configs {

/// The template of each modal window, by window type.
class WindowsConfig final {
public:
    struct WindowSettings {
        Core::Configs::WindowType WindowType = Core::Configs::WindowType::none;
        std::string Origin;

        friend void from_json(const nlohmann::json& json, WindowSettings& settings);
    };

    /// The windows as authored.
    const std::vector<WindowSettings>& Windows() const { return windows; }
    /// The window template of `type`; throws "cant find window by type {0}" when none is listed, and
    /// throws while the list names one type twice.
    const std::string& GetWindowByType(WindowType type) const;

    friend void from_json(const nlohmann::json& json, WindowsConfig& config);

private:
    void TryInitDict() const;

    std::vector<WindowSettings> windows;
    // Built on first use; left empty when the list names a type twice, so every lookup fails alike.
    mutable std::map<WindowType, size_t> windowsDict;
};

} // namespace Core::Configs
