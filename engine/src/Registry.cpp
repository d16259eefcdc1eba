/*
 * Maps names to the functions that build scenes and template objects, and keeps the name of the
 * startup scene. Registering a name again replaces its builder. A template name is looked up
 * exactly first and then among the families, so a template of its own wins over a family member of
 * the same name.
 */
#include "engine/Scene.h"
#include "engine/Templates.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {

// Function-local statics: registrars in other translation units run before main in any order.
std::map<std::string, SceneBuilder, std::less<>>& SceneTable() {
    static std::map<std::string, SceneBuilder, std::less<>> table;
    return table;
}

// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, TemplateBuilder, std::less<>>& TemplateTable() {
    static std::map<std::string, TemplateBuilder, std::less<>> table;
    return table;
}

std::map<std::string, TemplateFamily, std::less<>>& FamilyTable() {
    static std::map<std::string, TemplateFamily, std::less<>> table;
    return table;
}

// The family that holds `name` as a member, with the member's leaf, or nothing.
std::pair<const TemplateFamily*, std::string_view> FamilyOf(std::string_view name) {
    // Prefixes are tried in sorted order and the first family that accepts the rest wins: "a/b/c"
    // is offered to "a/" as "b/c" before "a/b/" sees "c". A bare prefix names no member.
    for (const auto& [prefix, family] : FamilyTable()) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view leaf = name.substr(prefix.size());
        if (family.has(leaf)) return {&family, leaf};
    }
    return {nullptr, {}};
}

} // namespace

void Scenes::Register(const std::string& name, SceneBuilder builder) {
    SceneTable()[name] = std::move(builder);
}

bool Scenes::IsRegistered(const std::string& name) { return SceneTable().count(name) != 0; }

// The pointer stays good while other scenes register, as map nodes do not move.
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

void Templates::RegisterFamily(const std::string& prefix, TemplateFamily family) {
    FamilyTable()[prefix] = std::move(family);
}

bool Templates::IsRegistered(std::string_view name) {
    return TemplateTable().find(name) != TemplateTable().end() || FamilyOf(name).first;
}

// Sorted by name; members of families are not listed.
std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : TemplateTable())
        names.push_back(name);
    return names;
}

std::unique_ptr<GameObject> Templates::Build(std::string_view name) {
    // Without a slash npos + 1 wraps to 0 and the whole name is used.
    std::string_view leaf = name.substr(name.find_last_of('/') + 1);
    auto root = std::make_unique<GameObject>(std::string(leaf));
    if (auto it = TemplateTable().find(name); it != TemplateTable().end()) {
        it->second(*root);
        return root;
    }
    const auto [family, member] = FamilyOf(name);
    if (!family) throw std::runtime_error("unknown template: " + std::string(name));
    family->build(*root, member);
    return root;
}

} // namespace Engine
