/*
 * Holds the level entries as a list, which is what gets saved, and a map from id to list position
 * for lookups, so both must change together. Init fetches the level config; PostLoad then rebuilds
 * the map, opens the first level and brings the active level kept by PlayerProgressController back
 * in line. Later calls reach an entry by its id, and a win goes through CompleteLevel, which also
 * opens the following level.
 */
#include "economy/LevelsProgressController.h"

#include "configs/ConfigHolder.h"
#include "economy/PlayerProgressController.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <algorithm>

namespace Core::Game {
namespace {

// The bounds mirror the values of LevelState; a state added to the enum needs a higher limit here,
// or Read will reject it.
bool IsKnownLevelState(int value) { return value >= 0 && value <= 2; }

} // namespace

void LevelsProgressController::State::Write(nlohmann::ordered_json& json) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The numbers of LevelState go into the record as they are, so renumbering the enum would
    // change the meaning of existing saves.
    for (const LevelStateData& entry : levelStatesList)
        list.push_back({{"LevelId", entry.LevelId},
                        {"State", static_cast<int>(entry.State)},
                        {"CollectedStarsCount", entry.CollectedStarsCount}});
    json["levelStatesList"] = std::move(list);
}

void LevelsProgressController::State::Read(Core::State::RecordReader& reader) {
    const auto* list = reader.Find("levelStatesList", nlohmann::json::value_t::array);
    if (!list) return;
    for (const auto& element : *list) {
        if (!element.is_object() || !element.contains("LevelId") || !element["LevelId"].is_string()) {
            reader.Problem("an entry of levelStatesList without a LevelId, left out");
            continue;
        }
        LevelStateData entry;
        Core::State::RecordReader fields(element);
        fields.Read("LevelId", entry.LevelId);
        // Read as a plain int and checked before the cast: a stored 7 is reported and the entry
        // stays LOCKED.
        int stateValue = static_cast<int>(entry.State);
        fields.Read("State", stateValue);
        if (IsKnownLevelState(stateValue))
            entry.State = static_cast<LevelState>(stateValue);
        else
            fields.Problem("unreadable State");
        fields.Read("CollectedStarsCount", entry.CollectedStarsCount);
        if (!fields.FirstProblem().empty())
            reader.Problem("level " + entry.LevelId + ": " + fields.FirstProblem());
        // An entry with a bad field is still kept, so one damaged value does not cost the player
        // the whole level record.
        levelStatesList.push_back(std::move(entry));
    }
}

void LevelsProgressController::Init() {
    levelsConfig = &Core::Configs::ConfigHolder::Instance->LevelsConfig();
}

void LevelsProgressController::PostLoad() {
    bool loaded = state.TryLoad(state);
    levelStatesDict.clear();
    if (loaded) {
        // A level named twice keeps its first entry; the rest are dropped from the record too.
        std::vector<LevelStateData> unique;
        for (LevelStateData& entry : state.levelStatesList) {
            if (levelStatesDict.contains(entry.LevelId)) {
                Engine::Log::Warning(std::string(State::Key) + ": level " + entry.LevelId +
                                     " is listed twice; its first entry is kept");
                // Handed over before the calls at the end of PostLoad, which may save the state
                // again.
                Engine::Prefs::KeepDamaged(State::Key, Engine::Prefs::GetString(State::Key),
                                           "level " + entry.LevelId + " listed twice");
                continue;
            }
            // The size before the push is the position the entry is about to take: for A, B, A the
            // map gets A at 0 and B at 1. The id must be read before the entry is moved from on
            // the next line.
            levelStatesDict.emplace(entry.LevelId, unique.size());
            unique.push_back(std::move(entry));
        }
        state.levelStatesList = std::move(unique);
    }
    // The order matters. On a fresh install this also makes the first level active, so the repair
    // finds a valid id. The repair comes before the last step because that step looks up the
    // active level, and the lookup would create an entry for an unknown id.
    UnlockLevel(levelsConfig->GetLevelsIds().front());
    RepairActiveLevel();
    TryUnlockNextLevelAfterUpdate();
}

// An active level that names no level of the config (never stored, damaged, or removed by an update) would
// make every level tap fail on it: the last ready level takes its place, else the first, and is saved.
void LevelsProgressController::RepairActiveLevel() {
    const std::vector<std::string>& ids = levelsConfig->GetLevelsIds();
    if (std::find(ids.begin(), ids.end(), PlayerProgressController::Instance->ActiveLevelId()) != ids.end())
        return;
    std::string active = ids.front();
    // Looks in the map directly, since GetLevelStateDataById would create and save entries for
    // levels the player never reached.
    for (const std::string& id : ids)
        if (auto found = levelStatesDict.find(id);
            found != levelStatesDict.end() && state.levelStatesList[found->second].State == LevelState::READY)
            active = id;
    PlayerProgressController::Instance->SetActiveLevelId(active);
}

// The returned reference points into the vector, so it holds only until the next entry is
// appended.
LevelsProgressController::LevelStateData&
LevelsProgressController::GetLevelStateDataById(const std::string& levelId) {
    if (auto found = levelStatesDict.find(levelId); found != levelStatesDict.end())
        return state.levelStatesList[found->second];
    AddLevel(levelId);
    state.Save(state);
    return state.levelStatesList.back();
}

void LevelsProgressController::AddMissingLevels(const std::vector<std::string>& levelIds) {
    bool added = false;
    for (const std::string& levelId : levelIds)
        if (!levelStatesDict.contains(levelId)) {
            AddLevel(levelId);
            added = true;
        }
    if (added) state.Save(state);
}

void LevelsProgressController::AddLevel(const std::string& levelId) {
    LevelStateData entry;
    entry.LevelId = levelId;
    state.levelStatesList.push_back(entry);
    levelStatesDict.emplace(levelId, state.levelStatesList.size() - 1);
}

// Does nothing for a level already open, so the active level moves only on a real unlock:
// replaying level 2 when level 3 is open leaves 2 active.
void LevelsProgressController::UnlockLevel(const std::string& levelId) {
    LevelStateData& entry = GetLevelStateDataById(levelId);
    if (entry.State != LevelState::LOCKED) return;
    PlayerProgressController::Instance->SetActiveLevelId(levelId);
    entry.SetState(LevelState::READY);
    state.Save(state);
}

// Covers levels appended to the config after the player had won the last one: the active level is
// then completed but now has a successor.
void LevelsProgressController::TryUnlockNextLevelAfterUpdate() {
    const std::string active = PlayerProgressController::Instance->ActiveLevelId();
    if (GetLevelStateDataById(active).State == LevelState::COMPLETED) UnlockLevel(GetNextLevelId(active));
}

bool LevelsProgressController::IsOpenedLevel(const std::string& levelId) {
    return GetLevelStateDataById(levelId).State != LevelState::LOCKED;
}

void LevelsProgressController::CompleteLevel(const std::string& levelId, int32_t collectedStars) {
    PlayerProgressController::Instance->SetActiveLevelId(levelId);
    {
        LevelStateData& entry = GetLevelStateDataById(levelId);
        entry.SetStars(collectedStars);
        entry.SetState(LevelState::COMPLETED);
    }
    // The reference above may not outlive this: unlocking can append an entry.
    UnlockLevel(GetNextLevelId(levelId));
    // UnlockLevel saves only when it opens a locked level, so the new stars of a replay, or of the
    // last level, depend on this save.
    state.Save(state);
}

bool LevelsProgressController::AllLevelsCompleted() {
    return GetLevelStateDataById(levelsConfig->GetLevelsIds().back()).State == LevelState::COMPLETED;
}

// Relies on GetLevelIndexByLevelId counting from 1, which makes its result the zero-based index of
// the following level: for the second of five levels n is 2, and ids[2] is the third. For the last
// one n is 5, out of range, so the id itself comes back.
std::string LevelsProgressController::GetNextLevelId(const std::string& levelId) const {
    const auto& ids = levelsConfig->GetLevelsIds();
    int n = levelsConfig->GetLevelIndexByLevelId(levelId);
    return n >= 0 && static_cast<size_t>(n) < ids.size() ? ids[static_cast<size_t>(n)] : levelId;
}

} // namespace Core::Game
