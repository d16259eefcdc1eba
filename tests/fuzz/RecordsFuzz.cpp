// Any stored text under each of the seven record keys: loading never crashes or throws, and a loaded
// record saves to a text that loads back to the same record.
#include "FuzzSupport.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "core/MigratorController.h"
#include "economy/BalanceController.h"
#include "economy/LevelsProgressController.h"
#include "economy/PlayerProgressController.h"
#include "tutorial/TutorialController.h"

#include "engine/Prefs.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

template <class State> void RoundTrip(const std::string& text) {
    const std::string key(State::Name());
    Engine::Prefs::SetString(key, text);
    State loaded;
    if (!loaded.TryLoad(loaded)) return;
    loaded.Save(loaded);
    const std::string saved = Engine::Prefs::GetString(key);
    State again;
    if (!again.TryLoad(again)) std::abort();
    again.Save(again);
    if (Engine::Prefs::GetString(key) != saved) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = SilenceLog(); // the store stays in memory: no file is opened
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<Core::Game::BalanceController::State>(text);
    RoundTrip<Core::Game::LevelsProgressController::State>(text);
    RoundTrip<Core::State::MigratorController::State>(text);
    RoundTrip<Core::Game::MusicController::State>(text);
    RoundTrip<Core::Game::PlayerProgressController::State>(text);
    RoundTrip<Core::Game::SoundController::State>(text);
    RoundTrip<Core::Game::TutorialController::State>(text);
    Engine::Prefs::DeleteAll();
    return 0;
}
