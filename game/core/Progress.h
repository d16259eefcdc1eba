#pragma once

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Core::State {

/// `value` as the double of its shortest decimal form, so a single-precision 0.4 is stored as 0.4 and not
/// as 0.4000000059604645.
inline double StoredFloat(float value) {
    char text[32];
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    return value;
}

/// `value` as a number of type `N`, held to N's range (`clamped` says whether it had to be); false when it is
/// not a number. A fraction stored for an integer is cut towards zero.
template <class N> bool StoredNumber(const nlohmann::ordered_json& value, N& out, bool& clamped) {
    static_assert(std::is_floating_point_v<N> || sizeof(N) <= 4, "held to the range through a double");
    using Limits = std::numeric_limits<N>;
    double number = 0;
    if (value.is_number_unsigned())
        number = static_cast<double>(value.get<uint64_t>());
    else if (value.is_number_integer())
        number = static_cast<double>(value.get<int64_t>());
    else if (value.is_number_float())
        number = value.get<double>();
    else
        return false;
    clamped = number < static_cast<double>(Limits::lowest()) || number > static_cast<double>(Limits::max());
    out = number < static_cast<double>(Limits::lowest()) ? Limits::lowest()
          : number > static_cast<double>(Limits::max())  ? Limits::max()
                                                         : static_cast<N>(number);
    return true;
}

/// Reads the fields of a stored record leniently: a field that is missing or of the wrong type keeps
/// the fresh record's value, a number outside its field's type is held to the type's range, and the first
/// such problem is kept for one log line.
class RecordReader final {
public:
    explicit RecordReader(const nlohmann::ordered_json& object) : object_(object) {}

    /// Reads `key` into `field` unless it is missing or unreadable.
    template <class F> void Read(const char* key, F& field) {
        auto found = object_.find(key);
        if (found == object_.end()) return Problem(std::string("missing ") + key);
        if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
            bool clamped = false;
            if (!StoredNumber(*found, field, clamped)) return Problem(std::string("unreadable ") + key);
            if (clamped)
                Problem(std::string(key) + " " + found->dump() + " is out of range, held to " +
                        nlohmann::json(field).dump());
        } else {
            try {
                field = found->template get<F>();
            } catch (const nlohmann::json::exception&) {
                Problem(std::string("unreadable ") + key);
            }
        }
    }
    /// The value under `key` when it is present and of JSON type `type`; else nullptr, with a problem noted.
    const nlohmann::ordered_json* Find(const char* key, nlohmann::json::value_t type) {
        auto found = object_.find(key);
        if (found == object_.end()) {
            Problem(std::string("missing ") + key);
            return nullptr;
        }
        if (found->type() != type) {
            Problem(std::string("unreadable ") + key);
            return nullptr;
        }
        return &*found;
    }
    void Problem(std::string what) {
        if (problem_.empty()) problem_ = std::move(what);
    }
    const std::string& FirstProblem() const { return problem_; }

private:
    const nlohmann::ordered_json& object_;
    std::string problem_;
};

/// A saved record stored as one compact JSON text under the preferences key `T::Key`. `T` writes its
/// fields in their stored order with `Write(json&)` and reads them with `Read(RecordReader&)`.
template <class T> class Progress {
public:
    /// The preferences key of the record type.
    static constexpr std::string_view Name() { return T::Key; }

    /// Loads the stored record into `obj`; false (and `obj` untouched) when nothing usable is stored.
    /// Stored text that is not a JSON object, or lacks fields, is reported in one log line, never thrown, and
    /// kept with the preferences' damaged values before a fresh value can replace it.
    bool TryLoad(T& obj) const {
        const std::string key(Name());
        std::string text = Engine::Prefs::GetString(key);
        if (text.empty()) return false;
        auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            Engine::Log::Warning(key + ": stored text is not a JSON object; starting from a fresh record");
            Engine::Prefs::KeepDamaged(key, text, "not a JSON object");
            return false;
        }
        T loaded;
        RecordReader reader(parsed);
        loaded.Read(reader);
        if (!reader.FirstProblem().empty()) {
            Engine::Log::Warning(key + ": " + reader.FirstProblem() +
                                 " in the stored record; fresh values stand where it could not be read, and "
                                 "its text is kept aside");
            // The next save replaces the stored text; a copy stays for recovery.
            Engine::Prefs::KeepDamaged(key, text, reader.FirstProblem());
        }
        obj = std::move(loaded);
        return true;
    }

    /// Stores `obj` under the key and writes the preferences out at once.
    void Save(const T& obj) const {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        obj.Write(json);
        Engine::Prefs::SetString(std::string(Name()), json.dump());
        Engine::Prefs::Save();
    }

protected:
    Progress() = default;
};

} // namespace Core::State
