#include "ui/SaveProblemBanner.h"

#include "engine/Prefs.h"

namespace Core::Game::UI {

std::string SaveProblemBanner::Message(const std::string& reason) {
    return "progress can't be saved: " + reason;
}

void SaveProblemBanner::Start() {
    shown = "-";
    Show(Engine::Prefs::SaveProblem());
}

// Saves happen on the player's actions, so looking once a frame shows a failure on the frame it happened.
void SaveProblemBanner::Update() { Show(Engine::Prefs::SaveProblem()); }

void SaveProblemBanner::Show(const std::string& problem) {
    if (problem == shown) return;
    shown = problem;
    if (text) text->SetText(Message(problem));
    if (panel) panel->SetActive(!problem.empty());
}

} // namespace Core::Game::UI
