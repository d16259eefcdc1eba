#include "configs/ConfigJson.h"

#include <algorithm>

namespace Core::Configs {

void ConfigJson::ExpectFields(const nlohmann::json& object, std::initializer_list<const char*> fields) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        bool known =
            std::any_of(fields.begin(), fields.end(), [&key](const char* field) { return key == field; });
        if (!known) throw ConfigFieldError(key, "is not a field of this record");
    }
}

void ConfigJson::Fail(const char* expected, const nlohmann::json& json) {
    // A whole record in the message would bury the point; its start is enough to find it.
    std::string found = json.dump();
    if (found.size() > 40) found = found.substr(0, 37) + "...";
    throw ConfigFieldError("", std::string("expected ") + expected + ", found " + found);
}

std::runtime_error ConfigJson::AssetError(std::string_view path, const ConfigFieldError& error) {
    std::string message = "config " + std::string(path);
    if (!error.Field().empty()) message += ", field " + error.Field();
    return std::runtime_error(message + ": " + error.Reason());
}

} // namespace Core::Configs
