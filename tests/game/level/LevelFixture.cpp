#include "ui/Window.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"

namespace {

// Stand-ins for the game's windows until they exist: the level only needs something to open.
class TestWindow final : public Core::Game::UI::Window {
protected:
    void OnShow(const Core::Game::UI::WindowArguments&) override {}
    void OnClose() override {}
};

const Engine::TemplateRegistrar loseWindow("Windows/LoseWindow",
                                           [](Engine::GameObject& root) { root.AddComponent<TestWindow>(); });
const Engine::TemplateRegistrar winWindow("Windows/WinWindow",
                                          [](Engine::GameObject& root) { root.AddComponent<TestWindow>(); });

} // namespace
