#include "engine/GameObject.h"
#include "engine/Templates.h"

namespace {

// Stand-ins for the game's windows until they exist: the level only needs something to open.
const Engine::TemplateRegistrar loseWindow("Windows/LoseWindow", [](Engine::GameObject&) {});
const Engine::TemplateRegistrar winWindow("Windows/WinWindow", [](Engine::GameObject&) {});

} // namespace
