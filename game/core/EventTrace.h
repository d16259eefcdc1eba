#pragma once

#include "configs/EnumNames.h"
#include "configs/PriceInfo.h"

#include "engine/Object.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Core::Events {

/// Writes every fired event as one JSON line: its tick, its type name and all its fields.
/// Off unless opened; when off, firing an event costs one test and allocates nothing.
class EventTrace final {
public:
    EventTrace() = delete;

    /// Appends the trace to `file`; throws std::runtime_error when it cannot be opened.
    static void Open(const std::filesystem::path& file);
    /// Stops tracing and closes the file.
    static void Close();
    static bool IsOn() { return on_; }

    template <class T> static void Write(const T& event) {
        nlohmann::ordered_json line;
        line["tick"] = CurrentTick();
        line["event"] = T::Name;
        event.VisitFields([&line](const char* name, const auto& value) { line[name] = ToJson(value); });
        WriteLine(line.dump());
    }

private:
    template <class V> static nlohmann::ordered_json ToJson(const V& value) {
        if constexpr (std::is_enum_v<V>) {
            return Core::Configs::EnumName(value);
        } else if constexpr (std::is_same_v<V, Core::Configs::PriceInfo>) {
            return {{"HardCurrency", value.HardCurrency}, {"SoftCurrency", value.SoftCurrency}};
        } else if constexpr (std::is_same_v<V, std::chrono::duration<double>>) {
            return value.count();
        } else if constexpr (requires { value.GetObject(); }) {
            const Engine::Object* target = value.GetObject();
            return target ? nlohmann::ordered_json(target->GetName()) : nlohmann::ordered_json(nullptr);
        } else {
            return value;
        }
    }

    static int64_t CurrentTick();
    static void WriteLine(const std::string& line);

    static inline bool on_ = false;
};

} // namespace Core::Events
