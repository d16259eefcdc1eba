#pragma once

#include "configs/ConfigJson.h"
#include "configs/EnumNames.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Configs {

/// A key/value list authored in a config asset as `[{"key": "MEMBER_NAME", "value": ...}, ...]`, looked up
/// by key. Authored order is kept; a key listed twice is refused when the asset is read, since the lookup
/// could only ever see one of the two.
template <class K, class V> class AuthoredMap final {
public:
    struct Entry {
        K key{};
        V value{};

        friend void from_json(const nlohmann::json& json, Entry& entry) {
            ConfigJson::ExpectFields(json, {"key", "value"});
            entry.key = ConfigJson::Read<K>(json, "key");
            entry.value = ConfigJson::Read<V>(json, "value");
        }
    };

    /// The value of `key`; throws std::runtime_error with `missMessage`, its "{0}" replaced by the key's
    /// name.
    const V& Get(K key, std::string_view missMessage) const {
        for (const Entry& entry : entries_) {
            if (entry.key == key) return entry.value;
        }
        throw std::runtime_error(WithMemberName(missMessage, key));
    }

    /// The entries in authored order.
    const std::vector<Entry>& Entries() const { return entries_; }

    /// Reads the authored list; throws ConfigFieldError for a malformed entry or a repeated key.
    static AuthoredMap FromJson(const nlohmann::json& json) {
        AuthoredMap map;
        map.entries_ = ConfigJson::Parse<std::vector<Entry>>(json);
        for (size_t i = 0; i < map.entries_.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (map.entries_[j].key == map.entries_[i].key)
                    throw ConfigFieldError("[" + std::to_string(i) + "].key",
                                           std::string(EnumName(map.entries_[i].key)) + " is listed twice");
            }
        }
        return map;
    }

private:
    std::vector<Entry> entries_;
};

} // namespace Core::Configs
