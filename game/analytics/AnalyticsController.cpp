#include "analytics/AnalyticsController.h"

#include "engine/Analytics.h"

namespace Core::Game {

// The app starts the client on its data folder with the endpoint and key of the build; here it only
// gets its own log lines.
void AnalyticsController::Init() {
    StateController::Init();
    Engine::Analytics::SetLogging(true);
}

void AnalyticsController::PostInit() {
    StateController::PostInit();
    AppStart();
}

void AnalyticsController::AppStart() { Engine::Analytics::Send("app_start"); }

void AnalyticsController::StartLevel(const std::string& levelId) {
    Engine::Analytics::Send("start_lvl", {{"lvl", levelId}});
}

void AnalyticsController::CompleteLevel(const std::string& levelId, int starsCount) {
    Engine::Analytics::Send("pass_lvl", {{"lvl", levelId}, {"stars", starsCount}});
}

void AnalyticsController::FailLevel(const std::string& levelId, int waveIndex) {
    Engine::Analytics::Send("fail_lvl", {{"lvl", levelId}, {"wave", waveIndex}});
}

} // namespace Core::Game
