#include "configs/ConfigHolder.h"

#include "engine/Assets.h"

#include <stdexcept>

namespace Core::Configs {
namespace {

std::optional<std::string> PathOf(const nlohmann::json& root, const char* field) {
    auto found = root.find(field);
    if (found == root.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

} // namespace

std::unique_ptr<ConfigHolder> ConfigHolder::Load(const std::string& path) {
    if (!Engine::Assets::Exists(path + ".json")) return nullptr;
    nlohmann::json root = Engine::Assets::LoadJson(path);
    auto holder = std::make_unique<ConfigHolder>();
    holder->windowsConfig = PathOf(root, "windowsConfig");
    holder->soundsConfig = PathOf(root, "soundsConfig");
    holder->towersConfig = PathOf(root, "towersConfig");
    holder->scenesConfig = PathOf(root, "scenesConfig");
    holder->enemysConfig = PathOf(root, "enemysConfig");
    holder->levelTowerUpgradeConfig = PathOf(root, "levelTowerUpgradeConfig");
    holder->boostersConfig = PathOf(root, "boostersConfig");
    if (auto currency = PathOf(root, "currencyConfig")) {
        auto json = Engine::Assets::LoadJson(*currency);
        const auto& start = json.at("startBalance");
        holder->currencyConfig.emplace(
            Core::Game::PriceInfo(start.at("SoftCurrency").get<int32_t>(), start.at("HardCurrency").get<int32_t>()));
    }
    if (auto lives = PathOf(root, "levelLivesConfig"))
        holder->levelLivesConfig.emplace(Engine::Assets::LoadJson(*lives).value("totalLives", 100));
    if (auto levels = PathOf(root, "levelsConfig")) {
        std::vector<std::string> ids;
        const nlohmann::json json = Engine::Assets::LoadJson(*levels);
        for (const auto& level : json.at("levelsList"))
            ids.push_back(level.at("id").get<std::string>());
        holder->levelsConfig.emplace(std::move(ids));
    }
    return holder;
}

void ConfigHolder::Validate() const {
    if (!windowsConfig) throw std::runtime_error("windows config is null");
    if (!soundsConfig) throw std::runtime_error("sounds Config is null");
    if (!levelsConfig) throw std::runtime_error("levelsConfig is null");
    if (!currencyConfig) throw std::runtime_error("currencyConfig is null");
    if (!towersConfig) throw std::runtime_error("towersConfig is null");
    if (!scenesConfig) throw std::runtime_error("scenesConfig is null");
    if (!enemysConfig) throw std::runtime_error("enemysConfig is null");
    if (!levelLivesConfig) throw std::runtime_error("levelLivesConfig is null");
    if (!levelTowerUpgradeConfig) throw std::runtime_error("levelTowerUpgradeConfig is null");
    if (!boostersConfig) throw std::runtime_error("boostersConfig is null");
}

void ConfigHolder::CreateInstance() {
    if (Instance) throw std::runtime_error("config instance already created");
    Instance = this;
}

ConfigHolder::~ConfigHolder() {
    if (Instance == this) Instance = nullptr;
}

} // namespace Core::Configs
