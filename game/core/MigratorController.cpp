/*
 * Compares the version stored with the saved data against the oldest one still readable, erases
 * the preferences when the stored one is lower, and then records the running version. Load must
 * run before Init, or the stored version looks absent and the data is erased.
 */
#include "core/MigratorController.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace Core::State {

void MigratorController::State::Write(nlohmann::ordered_json& json) const { json["Version"] = Version; }

void MigratorController::State::Read(RecordReader& reader) { reader.Read("Version", Version); }

void MigratorController::Load() { state.TryLoad(state); }

void MigratorController::Init() {
    Core::State::Version target = *Core::State::Version::Parse(DataVersion);
    Core::State::Version last = GetLastVersion();
    if (last < target) {
        Engine::Log::Info("migrated to " + target.ToString() + " from " + last.ToString());
        // Erasing is the rule for old data, but what it erases stays recoverable.
        if (const auto aside = Engine::Prefs::CopyAside("before-migration"); !aside.empty())
            Engine::Log::Info("the saved data of " + last.ToString() + " is kept in " + aside.string());
        Engine::Prefs::DeleteAll();
        Engine::Prefs::Save();
    } else {
        Engine::Log::Info("is actual version");
    }
    // Runs after the erase, which would otherwise take the new record with it.
    SetVersion();
}

Core::State::Version MigratorController::GetLastVersion() const {
    // Missing or unparsable text counts as 0.0.
    return Core::State::Version::Parse(state.Version).value_or(Core::State::Version());
}

void MigratorController::SetVersion() {
    state.Version = std::string(Engine::Application::Version());
    state.Save(state);
}

} // namespace Core::State
