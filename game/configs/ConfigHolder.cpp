/*
 * Loads a root JSON object whose fields name other assets, and turns each named asset into a
 * config owned by the holder. Load tolerates fields that are absent or null, so Validate has to
 * pass before the config accessors are used: they dereference their pointers unchecked.
 * CreateInstance then publishes the holder through a static pointer, which the destructor clears
 * again.
 */
#include "configs/ConfigHolder.h"

#include "configs/ConfigJson.h"

#include "engine/Assets.h"

#include <optional>
#include <stdexcept>

namespace Core::Configs {
template <class C>
void ConfigHolder::LoadReferenced(const nlohmann::json& root, const char* field, std::unique_ptr<C>& config) {
    // An absent field gives nullopt through the fallback and a null one through the optional
    // parse; either way the config pointer stays null. Any other value that is not a string
    // throws.
    if (auto path = ConfigJson::ReadOr<std::optional<std::string>>(root, field, std::nullopt)) {
        config = std::make_unique<C>(ConfigJson::LoadAsset<C>(*path));
        // Recorded only after the asset has loaded, so a path is present exactly when its config
        // is.
        paths[field] = *path;
    }
}

std::unique_ptr<ConfigHolder> ConfigHolder::Load(const std::string& path) {
    // The existence check needs the extension spelled out, while LoadJson is given the bare path.
    if (!Engine::Assets::Exists(path + ".json")) return nullptr;
    const nlohmann::json root = Engine::Assets::LoadJson(path);
    auto holder = std::make_unique<ConfigHolder>();
    try {
        // Without this check a null or an empty array would pass as a root that names nothing,
        // since it has no unknown keys and contains() finds no field in it.
        if (!root.is_object()) throw ConfigFieldError("", "expected an object of config paths");
        ConfigJson::ExpectFields(root, {"windowsConfig", "soundsConfig", "levelsConfig", "currencyConfig",
                                        "towersConfig", "scenesConfig", "enemysConfig", "levelLivesConfig",
                                        "levelTowerUpgradeConfig", "boostersConfig"});
        holder->LoadReferenced(root, "windowsConfig", holder->windowsConfig);
        holder->LoadReferenced(root, "soundsConfig", holder->soundsConfig);
        holder->LoadReferenced(root, "levelsConfig", holder->levelsConfig);
        holder->LoadReferenced(root, "currencyConfig", holder->currencyConfig);
        holder->LoadReferenced(root, "towersConfig", holder->towersConfig);
        holder->LoadReferenced(root, "scenesConfig", holder->scenesConfig);
        holder->LoadReferenced(root, "enemysConfig", holder->enemysConfig);
        holder->LoadReferenced(root, "levelLivesConfig", holder->levelLivesConfig);
        holder->LoadReferenced(root, "levelTowerUpgradeConfig", holder->levelTowerUpgradeConfig);
        holder->LoadReferenced(root, "boostersConfig", holder->boostersConfig);
    } catch (const ConfigFieldError& error) {
        // Only the root's own fields end up here: a referenced config reports its own file.
        throw ConfigJson::AssetError(path, error);
    }
    return holder;
}

ConfigHolder::~ConfigHolder() {
    // A holder that was never installed must leave the installed one in place when it is
    // destroyed.
    if (Instance == this) Instance = nullptr;
}

void ConfigHolder::Validate() const {
    if (!windowsConfig) throw std::runtime_error("windows config is null");
    if (!soundsConfig) throw std::runtime_error("sounds Config is null");
    // Has to come before the check for an empty level list below, which dereferences this pointer.
    if (!levelsConfig) throw std::runtime_error("levelsConfig is null");
    if (!currencyConfig) throw std::runtime_error("currencyConfig is null");
    if (!towersConfig) throw std::runtime_error("towersConfig is null");
    if (!scenesConfig) throw std::runtime_error("scenesConfig is null");
    if (!enemysConfig) throw std::runtime_error("enemysConfig is null");
    if (!levelLivesConfig) throw std::runtime_error("levelLivesConfig is null");
    if (!levelTowerUpgradeConfig) throw std::runtime_error("levelTowerUpgradeConfig is null");
    if (!boostersConfig) throw std::runtime_error("boostersConfig is null");
    // Level progress opens the first level and the map shows them all: a game without one cannot start.
    if (levelsConfig->GetLevelsIds().empty())
        throw std::runtime_error("levelsConfig has an empty levelsList");
}

std::string ConfigHolder::PathOf(const std::string& field) const {
    const auto found = paths.find(field);
    return found == paths.end() ? std::string() : found->second;
}

void ConfigHolder::CreateInstance() {
    // Instance does not own the holder: whoever holds the unique_ptr from Load must keep it alive
    // while the pointer is in use. Another root can be installed only after this one is destroyed
    // or Instance is reset.
    if (Instance) throw std::runtime_error("config instance already created");
    Instance = this;
}

} // namespace Core::Configs
