#pragma once

#include "configs/ConfigFieldError.h"
#include "configs/EnumNames.h"
#include "configs/PriceInfo.h"

#include "engine/Assets.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Core::Configs {

/// Reads config assets strictly: every value must have its declared type, so a typo or a wrong type fails
/// with the field's path instead of silently becoming a default. Records read themselves through an
/// ADL-found `from_json(const nlohmann::json&, Record&)` built on `Read`/`ReadOr`; a type stored as something
/// other than a JSON object reads itself through a static `FromJson`.
class ConfigJson final {
public:
    ConfigJson() = delete;

    /// Loads the asset at `path` (see Engine::Assets::LoadJson) as a T; throws std::runtime_error naming the
    /// asset and the field when the file is not valid JSON, lacks a field or holds a value of the wrong type.
    template <class T> static T LoadAsset(std::string_view path);

    /// `json` as a T; throws ConfigFieldError.
    template <class T> static T Parse(const nlohmann::json& json);
    /// The required field `field` of `object` as a T; throws ConfigFieldError.
    template <class T> static T Read(const nlohmann::json& object, const char* field);
    /// The field as a T, or `fallback` when the object does not have it.
    template <class T> static T ReadOr(const nlohmann::json& object, const char* field, T fallback);
    /// The required field as a number not below `least`; throws ConfigFieldError.
    template <class T> static T ReadAtLeast(const nlohmann::json& object, const char* field, T least);
    /// The field as a number not below `least`, or `fallback` when the object does not have it.
    template <class T>
    static T ReadOrAtLeast(const nlohmann::json& object, const char* field, T fallback, T least);
    /// Throws ConfigFieldError for a field of `object` that is not among `fields`.
    static void ExpectFields(const nlohmann::json& object, std::initializer_list<const char*> fields);
    /// The one-line error for `error` inside the asset at `path`: "config <path>, field <field>: <reason>".
    static std::runtime_error AssetError(std::string_view path, const ConfigFieldError& error);

    /// While one lives, reading a list leaves out each element that cannot be read and keeps its error, with
    /// the field's whole path ("levelsList[3].roadType"), in `errors`, so one reading of an asset finds every
    /// broken element instead of stopping at the first. Errors outside any list still throw.
    class Collect final {
    public:
        explicit Collect(std::vector<ConfigFieldError>& errors);
        ~Collect();
        Collect(const Collect&) = delete;
        Collect& operator=(const Collect&) = delete;

    private:
        std::vector<ConfigFieldError>* outer_;
        std::vector<std::string> outerPath_;
    };

private:
    template <class T> struct IsVector : std::false_type {};
    template <class T> struct IsVector<std::vector<T>> : std::true_type {};
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

    [[noreturn]] static void Fail(const char* expected, const nlohmann::json& json);

    // The field being read, one step of `readingPath`, kept only while collecting.
    class Step final {
    public:
        explicit Step(std::string_view field);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        bool pushed_;
    };
    // Keeps the error of a list element that failed while collecting; else false.
    static bool Collected(const ConfigFieldError& error);

    static inline std::vector<ConfigFieldError>* collected = nullptr;
    static inline std::vector<std::string> readingPath;
};

template <class T> T ConfigJson::LoadAsset(std::string_view path) {
    const nlohmann::json json = Engine::Assets::LoadJson(path);
    try {
        return Parse<T>(json);
    } catch (const ConfigFieldError& error) {
        throw AssetError(path, error);
    }
}

template <class T> T ConfigJson::Parse(const nlohmann::json& json) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) Fail("true or false", json);
        return json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) Fail("a string", json);
        return json.get<std::string>();
    } else if constexpr (std::is_same_v<T, float>) {
        // Past float's range the value would turn infinite.
        if (!json.is_number() || std::abs(json.get<double>()) > std::numeric_limits<float>::max())
            Fail("a number", json);
        return json.get<float>();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        // An unsigned number past int64's range would read as a negative one.
        const bool fits =
            json.is_number_unsigned()
                ? json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                : json.is_number_integer() && json.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                      json.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) Fail("a 32-bit integer", json);
        return json.get<int32_t>();
    } else if constexpr (std::is_enum_v<T>) {
        std::optional<T> value = json.is_string() ? ParseEnum<T>(json.get<std::string>()) : std::nullopt;
        if (!value) Fail((std::string("a member name of ") + EnumTypeName<T>()).c_str(), json);
        return *value;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) return std::nullopt;
        return Parse<typename T::value_type>(json);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) Fail("an array", json);
        T list;
        list.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            const std::string index = "[" + std::to_string(i) + "]";
            Step step(index);
            try {
                list.push_back(Parse<typename T::value_type>(json[i]));
            } catch (const ConfigFieldError& error) {
                if (!Collected(error)) throw error.Within(index);
            }
        }
        return list;
    } else if constexpr (requires { T::FromJson(json); }) {
        return T::FromJson(json);
    } else {
        if (!json.is_object()) Fail("an object", json);
        T record{};
        if constexpr (std::is_same_v<T, Core::Configs::PriceInfo>) {
            // Configs hold amounts to grant (start balances, rewards), never debts.
            ExpectFields(json, {"HardCurrency", "SoftCurrency"});
            record.HardCurrency = ReadAtLeast<int32_t>(json, "HardCurrency", 0);
            record.SoftCurrency = ReadAtLeast<int32_t>(json, "SoftCurrency", 0);
        } else {
            from_json(json, record);
        }
        return record;
    }
}

template <class T> T ConfigJson::Read(const nlohmann::json& object, const char* field) {
    auto found = object.find(field);
    if (found == object.end()) throw ConfigFieldError(field, "is missing");
    Step step(field);
    try {
        return Parse<T>(*found);
    } catch (const ConfigFieldError& error) {
        throw error.Within(field);
    }
}

template <class T> T ConfigJson::ReadOr(const nlohmann::json& object, const char* field, T fallback) {
    return object.contains(field) ? Read<T>(object, field) : fallback;
}

template <class T> T ConfigJson::ReadAtLeast(const nlohmann::json& object, const char* field, T least) {
    static_assert(std::is_arithmetic_v<T>);
    const T value = Read<T>(object, field);
    if (value < least)
        throw ConfigFieldError(field, "must be at least " + nlohmann::json(least).dump() + ", found " +
                                          nlohmann::json(value).dump());
    return value;
}

template <class T>
T ConfigJson::ReadOrAtLeast(const nlohmann::json& object, const char* field, T fallback, T least) {
    return object.contains(field) ? ReadAtLeast<T>(object, field, least) : fallback;
}

} // namespace Core::Configs
