/*
 * Measures one level by playing it many times with scripted plans and keeping what the plays show.
 * StudyLevel builds a Study, whose Run plays simple builds and random ones, changes the best plan
 * step by step, strips it down to a cheap one and, if asked, looks for the highest enemy health it
 * still masters. All these plays go through Evaluate, which updates the shared report_, so each
 * later stage starts from the best play found before it. For the health search, ScaledHealthAssets
 * writes changed copies of the configs, and a nested Study plays on them. CampaignLevels stands
 * apart: it starts a game session just to list the level ids.
 */
#include "LevelStudy.h"

#include "GameSession.h"

#include "configs/ConfigHolder.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>

namespace LevelBot {
namespace {

constexpr int TierSteps = 2;             // upgrades a naive player buys per tower
constexpr double HealthPrecision = 0.05; // of the multiplier search

// The bot's own choices, the same on every standard library.
class Choices final {
public:
    explicit Choices(uint64_t seed) : generator_(seed) {}
    // The C++ standard fixes the output of mt19937_64 but not that of its distributions, so the
    // number is cut down by a plain remainder. The result lies in 0 to n - 1, but n == 0 also
    // gives 0, so a caller that uses it as an index must first make sure the list isn't empty.
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(generator_() % n); }
    bool Coin() { return (generator_() & 1) != 0; }

private:
    std::mt19937_64 generator_;
};

class Study final {
public:
    // Reading the facts starts the level once, with the assets named in `setup`. Other assets
    // therefore need a Study of their own, as in ThreeStarsWith.
    Study(const PlaySetup& setup, const StudySettings& settings)
        : setup_(setup), settings_(settings), facts_(ReadLevel(setup)), choices_(settings.botSeed) {}

    // PlayNaive has to come first: it rejects a level without towers, which AnyTower relies on,
    // and gives report_.best a first play for the search to change. Call this once per Study,
    // because the report is moved out at the end.
    LevelReport Run(const std::filesystem::path& scratch) {
        const auto started = std::chrono::steady_clock::now();
        report_.levelId = setup_.levelId;
        report_.income = facts_.income;
        PlayNaive();
        // Random builds are a measure of their own and, being many different ones, good starts.
        PlayRandomBuilds();
        SearchBest();
        Cheapen();
        report_.naive = naive_;
        report_.naive.push_back(Try("no upgrades", NoUpgrades(report_.best.plan)));
        // Read again from the report, since the play without upgrades just before may itself have
        // become the best.
        Plan atOnce = report_.best.plan;
        atOnce.waves = WaveCall::AtOnce;
        report_.naive.push_back(Try("waves at once", atOnce));
        report_.best.name = "best";
        if (settings_.findMaxHealth) FindMaxHealth(scratch);
        report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return std::move(report_);
    }

private:
    Step Build(int place, TowerType type) const { return {Step::Kind::Build, place, type}; }
    // The tower kind is read here only from Build steps, so ARCHER merely fills the field, as it
    // does for Sell steps.
    Step Upgrade(int place) const { return {Step::Kind::Upgrade, place, TowerType::ARCHER}; }

    // Every place, best reach first, with the kind `kindOf` picks, then the naive upgrades.
    template <class F> Plan Everywhere(F kindOf, bool upgrades) const {
        Plan plan;
        const std::vector<int> places = facts_.PlacesByReach();
        // `kindOf` gets the rank by reach, not the place's index. All towers come before any
        // upgrade, and each tier goes round all places before the next: 3 places give 3 builds,
        // then 3 first and 3 second upgrades.
        for (size_t i = 0; i < places.size(); ++i)
            plan.steps.push_back(Build(places[i], kindOf(i)));
        if (upgrades)
            for (int tier = 0; tier < TierSteps; ++tier)
                for (int place : places)
                    plan.steps.push_back(Upgrade(place));
        return plan;
    }

    // A player who never upgrades: the play's towers, and its upgrade coins spent on more of the kind it
    // builds most, in the places it leaves free, best reach first.
    Plan NoUpgrades(const Plan& play) const {
        Plan plan = play.WithoutUpgrades();
        std::map<TowerType, int> built;
        std::set<int> used;
        // Places the play sells again count as used too, so the added towers go only where the
        // play never builds.
        for (const Step& step : plan.steps) {
            used.insert(step.place);
            if (step.kind == Step::Kind::Build) ++built[step.tower];
        }
        // Without this return, max_element would give the end of an empty map, which must not be
        // dereferenced. On a tie it picks the kind that comes first in the enum.
        if (built.empty()) return plan;
        const TowerType most = std::max_element(built.begin(), built.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                               })->first;
        for (int place : facts_.PlacesByReach())
            if (!used.contains(place)) plan.steps.push_back(Build(place, most));
        return plan;
    }

    // Every play counts towards the best play and the cheapest 3-star one, whatever it was played for.
    PlayResult Evaluate(const Plan& plan, const PlayLimits& limits = {}) {
        PlayResult result = PlayLevel(setup_, facts_, plan, limits);
        ++report_.plays;
        // A stopped play was cut short, so its result can't be compared and never becomes the
        // best. A play that merely equals the best does replace it, which lets the search drift
        // across equally good plans instead of sticking to one.
        if (result.end != PlayResult::End::Stopped &&
            (report_.best.name.empty() || !report_.best.result.Beats(result)))
            report_.best = {"best", plan, result};
        report_.missedTaps += result.missedTaps;
        report_.errors += result.errors;
        if (result.Stars() == 3 &&
            (!report_.cheapestThreeStars || result.spent < *report_.cheapestThreeStars))
            report_.cheapestThreeStars = result.spent;
        return result;
    }

    Strategy Try(const std::string& name, const Plan& plan) { return {name, plan, Evaluate(plan)}; }

    // What a candidate must reach to matter: no fewer lives than the best, and, once the best lost
    // none, no more coins.
    PlayLimits LimitsToBeat(const PlayResult& best) const {
        // A lost best sets no limits. With 20 lives at the start, a best play that kept 18 for 900
        // coins sets a floor of 18 and no ceiling, since spending more may still save lives. Once
        // it keeps all 20, the ceiling is 900, and a candidate that spends exactly 900 may still
        // finish.
        PlayLimits limits;
        if (!best.Won()) return limits;
        limits.livesFloor = best.lives;
        if (best.lives >= facts_.lives) limits.spentCeiling = best.spent;
        return limits;
    }

    void PlayNaive() {
        // The code below takes the first tower and divides by the number of towers, so an empty
        // list has to end the study here.
        if (facts_.towers.empty()) throw std::runtime_error("level " + setup_.levelId + " sells no tower");
        naive_.push_back(
            Try("cheapest", Everywhere([this](size_t) { return facts_.towers.front().type; }, false)));
        for (const LevelFacts::Tower& tower : facts_.towers)
            naive_.push_back(Try(std::string("only ") + Core::Configs::EnumName(tower.type),
                                 Everywhere([&](size_t) { return tower.type; }, true)));
        // Deals the kinds out in turn by reach: with 3 kinds, ranks 0, 3 and 6 get the cheapest.
        // The play isn't listed among the naive ones; it only counts towards the best and the
        // cheapest play.
        Evaluate(Everywhere([this](size_t i) { return facts_.towers[i % facts_.towers.size()].type; }, true));
    }

    // From the best play so far, a few changes at a time; a candidate no worse than the best takes its place.
    void SearchBest() {
        for (int i = 0; i < settings_.searchPlays; ++i) {
            Plan candidate = Mutate(report_.best.plan);
            // Below(3) adds 0 to 2 changes to the first, so a candidate is 1 to 3 changes away
            // from the best plan.
            for (size_t more = choices_.Below(3); more > 0; --more)
                candidate = Mutate(candidate);
            Evaluate(candidate, LimitsToBeat(report_.best.result));
        }
    }

    // A place that is sold and built again appears once per build, and a sold place stays in the
    // list.
    std::vector<int> BuiltPlaces(const Plan& plan) const {
        std::vector<int> built;
        for (const Step& step : plan.steps)
            if (step.kind == Step::Kind::Build) built.push_back(step.place);
        return built;
    }

    TowerType AnyTower() { return facts_.towers[choices_.Below(facts_.towers.size())].type; }

    // Works on its own copy and makes one of eight equally likely changes. A change that finds
    // nothing to act on leaves the plan as it was. The order of steps isn't checked, so an upgrade
    // may end up ahead of the tower it is meant for.
    Plan Mutate(Plan plan) {
        std::vector<Step>& steps = plan.steps;
        const std::vector<int> built = BuiltPlaces(plan);
        std::vector<int> free;
        for (int place = 0; place < static_cast<int>(facts_.places.size()); ++place)
            if (std::find(built.begin(), built.end(), place) == built.end()) free.push_back(place);
        // Picks a position from the current number of steps. Pass 0 to point at an existing step,
        // which needs a non-empty list, and 1 to allow the end as a place to insert.
        auto at = [&](size_t extra) {
            return steps.begin() + static_cast<long>(choices_.Below(steps.size() + extra));
        };
        switch (choices_.Below(8)) {
        case 0: // another kind on one place
            // Each build changes with a chance of one in the number of builds, so about one does
            // on average, though it may be none or several, and the new kind may equal the old.
            for (Step& step : steps)
                if (step.kind == Step::Kind::Build && choices_.Below(built.size()) == 0)
                    step.tower = AnyTower();
            break;
        case 1: // one step earlier or later
            if (steps.size() > 1) {
                const size_t from = choices_.Below(steps.size());
                const Step moved = steps[from];
                steps.erase(steps.begin() + static_cast<long>(from));
                steps.insert(at(1), moved);
            }
            break;
        case 2: // one upgrade more
            if (!built.empty()) steps.insert(at(1), Upgrade(built[choices_.Below(built.size())]));
            break;
        case 3: // one step less
            if (!steps.empty()) steps.erase(at(0));
            break;
        case 4: // one tower more
            if (!free.empty()) steps.insert(at(1), Build(free[choices_.Below(free.size())], AnyTower()));
            break;
        case 5: // a tower moved to a free place
            if (!free.empty() && !built.empty()) {
                const int from = built[choices_.Below(built.size())], to = free[choices_.Below(free.size())];
                // Upgrades and sales move along with the build, so they still refer to the same
                // tower.
                for (Step& step : steps)
                    if (step.place == from) step.place = to;
            }
            break;
        case 6: // a tower sold later on and another kind built in its place
            if (!built.empty()) {
                const int place = built[choices_.Below(built.size())];
                size_t after = 0;
                while (after < steps.size() &&
                       !(steps[after].kind == Step::Kind::Build && steps[after].place == place))
                    ++after;
                // The sale falls anywhere after the first build on that place, up to the very end.
                // With 5 steps and the build at index 1, Below(4) gives 0 to 3, so `sell` is 2 to
                // 5. Later upgrades of the place then apply to the new tower.
                const size_t sell = after + 1 + choices_.Below(steps.size() - after);
                steps.insert(steps.begin() + static_cast<long>(sell),
                             {Step::Kind::Sell, place, TowerType::ARCHER});
                steps.insert(steps.begin() + static_cast<long>(sell + 1), Build(place, AnyTower()));
            }
            break;
        default:
            plan.waves = plan.waves == WaveCall::WhenClear ? WaveCall::AtOnce : WaveCall::WhenClear;
            break;
        }
        return plan;
    }

    // The cheapest 3-star play: leave out what the best play can do without, then buy cheaper kinds.
    void Cheapen() {
        if (report_.best.result.Stars() != 3) return;
        Plan plan = report_.best.plan;
        auto keepsThreeStars = [&](const Plan& candidate) {
            PlayLimits limits;
            // Stops a trial at the first life lost, which keeps failed attempts short.
            limits.livesFloor = facts_.lives;
            return Evaluate(candidate, limits).Stars() == 3;
        };
        // Going backwards, an erased step shifts only steps that were already tried, so the
        // remaining indexes stay valid. Each success is kept, and the next trial builds on it.
        for (size_t i = plan.steps.size(); i-- > 0;) {
            Plan without = plan;
            without.steps.erase(without.steps.begin() + static_cast<long>(i));
            if (keepsThreeStars(without)) plan = without;
        }
        for (Step& step : plan.steps) {
            if (step.kind != Step::Kind::Build) continue;
            // The kinds come cheapest first, so the first one that keeps 3 stars is the cheapest
            // that works, and the loop can end at the first price that is no saving.
            for (const LevelFacts::Tower& tower : facts_.towers) {
                if (tower.price >= facts_.Price(step.tower)) break;
                Plan cheaper = plan;
                // The step's index in `plan` is the same in the copy. `plan` must not grow or
                // shrink in this loop, or `step` would dangle.
                cheaper.steps[static_cast<size_t>(&step - plan.steps.data())].tower = tower.type;
                if (keepsThreeStars(cheaper)) {
                    step.tower = tower.type;
                    break;
                }
            }
        }
    }

    // A player who builds random kinds on random places, upgrading some of them.
    Plan RandomBuild() {
        Plan plan;
        std::vector<int> places = facts_.PlacesByReach();
        // A Fisher-Yates shuffle drawn from Choices, because the order std::shuffle gives differs
        // between standard libraries.
        for (size_t i = places.size(); i > 1; --i)
            std::swap(places[i - 1], places[choices_.Below(i)]);
        // With 6 places, Below(6) gives 0 to 5, so 1 to 6 towers are built. About half of them get
        // one upgrade, right after their build.
        const size_t count = 1 + choices_.Below(places.size());
        for (size_t i = 0; i < count; ++i) {
            plan.steps.push_back(Build(places[i], AnyTower()));
            if (choices_.Coin()) plan.steps.push_back(Upgrade(places[i]));
        }
        return plan;
    }

    void PlayRandomBuilds() {
        for (int i = 0; i < settings_.randomBuilds; ++i) {
            ++report_.randomBuilds;
            if (Evaluate(RandomBuild()).Stars() == 3) ++report_.randomThreeStars;
        }
    }

    // Whether some play gets 3 stars with every enemy's health times `factor`: the best play so far
    // first, then a short search from it.
    bool ThreeStarsWith(double factor, const std::filesystem::path& scratch, Plan& plan) {
        PlaySetup setup = setup_;
        setup.assets = ScaledHealthAssets(setup_.assets, factor, scratch);
        Study scaled(setup, settings_);
        // A reference into the nested report, so the loop below sees each better play as soon as
        // Evaluate stores it and stops at the first with 3 stars.
        const Strategy& found = scaled.report_.best;
        scaled.Evaluate(plan);
        for (int i = 0; i < settings_.searchPlays / 4 && found.result.Stars() < 3; ++i)
            scaled.Evaluate(scaled.Mutate(found.plan), scaled.LimitsToBeat(found.result));
        report_.plays += scaled.report_.plays;
        if (found.result.Stars() != 3) return false;
        plan = found.plan;
        return true;
    }

    void FindMaxHealth(const std::filesystem::path& scratch) {
        if (report_.best.result.Stars() != 3) return;
        Plan plan = report_.best.plan;
        // The best play already holds at factor 1. A `bad` of 0 means that no factor has failed
        // yet.
        double good = 1, bad = 0;
        // Tries 1.5, 2.25, 3.375 and so on, up to about 57.67, the last power of 1.5 below 64. If
        // even that holds, it is reported without the halving below.
        for (double factor = 1.5; factor <= 64; factor *= 1.5) {
            if (!ThreeStarsWith(factor, scratch, plan)) {
                bad = factor;
                break;
            }
            good = factor;
        }
        // Halves the gap between the highest factor that held and the lowest that failed. After a
        // failure at 2.25 the gap is 0.75, and four halvings bring it to about 0.047. `good` is
        // reported, so the result is a factor some play really mastered.
        while (bad > 0 && bad - good > HealthPrecision) {
            const double middle = (good + bad) / 2;
            (ThreeStarsWith(middle, scratch, plan) ? good : bad) = middle;
        }
        report_.maxHealth = good;
    }

    const PlaySetup setup_;
    const StudySettings settings_;
    const LevelFacts facts_;
    Choices choices_;
    // An empty best.name means that no play has been stored yet.
    LevelReport report_;
    std::vector<Strategy> naive_;
};

// Goes through the JSON at any depth and changes numbers stored under the key "health". They
// become whole numbers, with halves rounded away from zero and a minimum of 1: 25 times 1.5 is
// 37.5, which gives 38.
void ScaleHealth(nlohmann::ordered_json& json, double factor) {
    if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            if (key == "health" && value.is_number())
                value = std::max<int64_t>(1, std::llround(value.get<double>() * factor));
            else
                ScaleHealth(value, factor);
        }
    } else if (json.is_array()) {
        for (auto& value : json)
            ScaleHealth(value, factor);
    }
}

} // namespace

LevelReport StudyLevel(const PlaySetup& setup, const StudySettings& settings,
                       const std::filesystem::path& scratch) {
    return Study(setup, settings).Run(scratch);
}

// Uses only the assets from `setup` and throws if no level ids turn up.
std::vector<std::string> CampaignLevels(const PlaySetup& setup) {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    App::Options options;
    options.headless = true;
    options.assets = setup.assets;
    std::vector<std::string> ids;
    {
        // The inner block ends the session before the log sink is reset, so its closing log lines
        // are dropped as well.
        App::GameSession session(options, App::GameSession::Storage::Memory);
        // The configs may need a few ticks to appear. Ten ticks are the limit, so a game that
        // fails to start can't hang the loop.
        while (!Core::Configs::ConfigHolder::Instance && !session.Over() && session.World().TickCount() < 10)
            session.World().Tick();
        if (Core::Configs::ConfigHolder::Instance)
            ids = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds();
    }
    Engine::Log::SetSink({});
    if (ids.empty()) throw std::runtime_error("the game did not start from " + setup.assets.string());
    return ids;
}

std::filesystem::path ScaledHealthAssets(const std::filesystem::path& assets, double factor,
                                         const std::filesystem::path& scratch) {
    namespace fs = std::filesystem;
    char name[32];
    // The name holds the factor to four decimals but not the assets path, and an existing
    // directory is returned as it stands. A scratch directory must therefore serve a single set of
    // assets.
    std::snprintf(name, sizeof name, "health-%.4f", factor);
    fs::path root = scratch / name;
    if (fs::exists(root)) return root;
    fs::create_directories(root / "Configs");
    for (const fs::directory_entry& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "Configs")
            fs::create_directory_symlink(fs::absolute(entry.path()), root / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(assets / "Configs")) {
        const fs::path target = root / "Configs" / entry.path().filename();
        // Only .json files directly inside Configs are rewritten; its other entries are linked
        // unchanged.
        if (entry.path().extension() != ".json") {
            fs::create_symlink(fs::absolute(entry.path()), target);
            continue;
        }
        std::ifstream in(entry.path());
        nlohmann::ordered_json config = nlohmann::ordered_json::parse(in);
        ScaleHealth(config, factor);
        std::ofstream(target) << config.dump(2);
    }
    return root;
}

} // namespace LevelBot
