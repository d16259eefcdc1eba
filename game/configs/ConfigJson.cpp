/*
 * Holds the non-template half of the strict reader: the unknown-field check, the error messages
 * and the collecting mode. Collect and Step share two static variables, the active error list and
 * the path being read, and restore them in their destructors, so both must be scoped objects.
 */
#include "configs/ConfigJson.h"

#include <algorithm>
#include <utility>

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
    // Text of 40 characters stays whole; 41 or more becomes 37 plus three dots, again 40.
    if (found.size() > 40) found = found.substr(0, 37) + "...";
    throw ConfigFieldError("", std::string("expected ") + expected + ", found " + found);
}

std::runtime_error ConfigJson::AssetError(std::string_view path, const ConfigFieldError& error) {
    std::string message = "config " + std::string(path);
    if (!error.Field().empty()) message += ", field " + error.Field();
    return std::runtime_error(message + ": " + error.Reason());
}

// Saves the surrounding list and path, so collectors can nest and each starts from an empty path.
ConfigJson::Collect::Collect(std::vector<ConfigFieldError>& errors)
    : outer_(collected), outerPath_(std::move(readingPath)) {
    collected = &errors;
    readingPath.clear();
}

ConfigJson::Collect::~Collect() {
    collected = outer_;
    readingPath = std::move(outerPath_);
}

// Remembers whether it pushed, so the destructor pops only its own step.
ConfigJson::Step::Step(std::string_view field) : pushed_(collected != nullptr) {
    if (pushed_) readingPath.emplace_back(field);
}

ConfigJson::Step::~Step() {
    if (pushed_) readingPath.pop_back();
}

bool ConfigJson::Collected(const ConfigFieldError& error) {
    if (!collected) return false;
    // The element's own step is the last one; the error already names what lies inside it.
    std::string path;
    // Steps "levelsList" and "[3]" join to "levelsList[3]"; an error on "roadType" is then stored
    // as "levelsList[3].roadType".
    for (const std::string& step : readingPath)
        path += (path.empty() || step.front() == '[' ? "" : ".") + step;
    collected->push_back(error.Within(path));
    return true;
}

} // namespace Core::Configs
