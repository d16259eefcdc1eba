#include "engine/Scene.h"
#include "engine/Templates.h"

#include <map>
#include <stdexcept>

namespace Engine {
namespace {

// Function-local statics: registrars in other translation units run before main in any order.
std::map<std::string, SceneBuilder, std::less<>>& SceneTable() {
    static std::map<std::string, SceneBuilder, std::less<>> table;
    return table;
}

std::map<std::string, TemplateBuilder, std::less<>>& TemplateTable() {
    static std::map<std::string, TemplateBuilder, std::less<>> table;
    return table;
}

} // namespace

void Scenes::Register(const std::string& name, SceneBuilder builder) {
    SceneTable()[name] = std::move(builder);
}

bool Scenes::IsRegistered(const std::string& name) { return SceneTable().count(name) != 0; }

const SceneBuilder* Scenes::Find(const std::string& name) {
    auto it = SceneTable().find(name);
    return it == SceneTable().end() ? nullptr : &it->second;
}

std::string& StartupScene() {
    static std::string name;
    return name;
}

void Scenes::SetStartup(const std::string& name) { StartupScene() = name; }
const std::string& Scenes::Startup() { return StartupScene(); }

void Templates::Register(const std::string& name, TemplateBuilder builder) {
    TemplateTable()[name] = std::move(builder);
}

bool Templates::IsRegistered(std::string_view name) {
    return TemplateTable().find(name) != TemplateTable().end();
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : TemplateTable())
        names.push_back(name);
    return names;
}

std::unique_ptr<GameObject> Templates::Build(std::string_view name) {
    auto it = TemplateTable().find(name);
    if (it == TemplateTable().end()) throw std::runtime_error("unknown template: " + std::string(name));
    std::string_view leaf = name.substr(name.find_last_of('/') + 1);
    auto root = std::make_unique<GameObject>(std::string(leaf));
    it->second(*root);
    return root;
}

} // namespace Engine
