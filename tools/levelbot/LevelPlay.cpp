/*
 * Plays levels inside this process by looking at the game's live objects and answering with input
 * script lines, which are also recorded so the game can replay them. ReadLevel runs a game only
 * until its field is open and gathers the facts a plan is made from; PlayLevel then carries a plan
 * out. On each pass of its loop Player may append taps for the coming tick, the script acts on
 * them, and the world ticks, in that order. The controllers and the log sink are shared by the
 * whole process, so two games must not overlap.
 */
#include "LevelPlay.h"

#include "GameSession.h"

#include "boosters/BoosterUI.h"
#include "boosters/BoostersController.h"
#include "configs/ConfigHolder.h"
#include "configs/LevelLivesConfig.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "economy/LevelBalanceController.h"
#include "economy/LevelLivesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemysController.h"
#include "level/EnemySpawnPoint.h"
#include "level/LevelController.h"
#include "level/LevelStarter.h"
#include "level/Road.h"
#include "towers/BuyTowerButton.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/SellTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"
#include "towers/TowerUpgradeButton.h"

#include "engine/GameObject.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>

namespace LevelBot {
namespace {

using Core::Configs::BoosterType;
using Engine::Vector2;
using Engine::Vector3;
using TD::Game::TowerPivot;

constexpr int ThinkEvery = 6;           // ticks between two looks at the field: a tenth of a second
constexpr int TapsPerTry = 20;          // a step whose taps keep missing is given up
constexpr double ClearWaitSeconds = 20; // a wave is called after this long even if enemies remain
// The range within which Reach measures road. One figure serves for all tower kinds, so places can
// be ranked before a tower is chosen.
constexpr float MiddlingRadius = 2.6f;
constexpr int BoosterCrowd = 3; // enemies a booster must catch to be worth dropping

// Plays are many; their log lines would drown the table. Errors still count.
class QuietLog final {
public:
    // The sink keeps a reference to the counter until the destructor runs, so the counter must
    // outlive this object.
    explicit QuietLog(int& errors) {
        Engine::Log::SetSink([&errors](Engine::LogLevel level, std::string_view) {
            if (level == Engine::LogLevel::Error) ++errors;
        });
    }
    ~QuietLog() { Engine::Log::SetSink({}); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// Remembers how the level ended; won stays empty until the event comes. The subscription holds
// this object's address, hence no copies, and won is declared before it so that it exists by the
// time an event can arrive.
class Ending final {
public:
    Ending() = default;
    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;

    void OnFinished(const Core::Events::FinishedLevel& event) { won = event.WinResult(); }
    std::optional<bool> won;

private:
    Core::Events::Subscription finished_ = Core::Events::EventManager::Subscribe(this, &Ending::OnFinished);
};

// One game as `pathkeep --headless --level ID` runs it. A play from a profile runs on a fresh copy of it,
// so the player's own file is never written, and the copy goes with the play.
class Game final {
public:
    explicit Game(const PlaySetup& setup) : session_(Options(setup, copy_), Storage(setup)) {}
    ~Game() {
        // The overload with an error code is used so that a folder that can't be removed doesn't
        // throw out of a destructor.
        std::error_code error;
        if (!copy_.empty()) std::filesystem::remove_all(copy_, error);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    App::GameSession& Session() { return session_; }

private:
    static App::Options Options(const PlaySetup& setup, std::filesystem::path& copy) {
        App::Options options;
        options.headless = true;
        options.level = setup.levelId;
        options.seed = setup.seed;
        options.assets = setup.assets;
        if (!setup.profile.empty()) {
            // The process id keeps bots running side by side apart. Plays of one process share the
            // name, so leftovers are cleared first, and two games with a profile must not be alive
            // at once.
            copy = std::filesystem::temp_directory_path() / ("levelbot-play-" + std::to_string(::getpid()));
            std::filesystem::remove_all(copy);
            std::filesystem::create_directories(copy);
            // The copy is named prefs.json whatever the profile was called. A missing profile
            // throws here, before the session is made.
            std::filesystem::copy_file(setup.profile, copy / "prefs.json");
            options.dataDir = copy;
        }
        return options;
    }
    static App::GameSession::Storage Storage(const PlaySetup& setup) {
        return setup.profile.empty() ? App::GameSession::Storage::Memory : App::GameSession::Storage::Files;
    }

    std::filesystem::path copy_; // before the session: the session's options fill it
    App::GameSession session_;
};

// Three decimals are all that a script line carries: 1.23456 becomes 1.235. The play taps from the
// same text as its replay, so both hit the same rounded point.
std::string Point(Vector2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f %.3f", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

Vector2 Flat(Vector3 p) { return {p.x, p.y}; }

// A step's place is an index into this list. ReadLevel and Player both take their places from
// here, so the indexes in a plan mean the same pivots in each; sorting or filtering in just one of
// them would move towers. The list is empty until the level's environment is there.
std::vector<TowerPivot*> Places() {
    TD::Game::LevelStarter* starter = TD::Game::LevelStarter::Instance.Get();
    if (!starter || !starter->environmentTransform) return {};
    return starter->environmentTransform->GetComponentsInChildren<TowerPivot>(true);
}

// Adds up the road length within MiddlingRadius of a place by cutting each segment into pieces and
// testing their middles. A segment of 0.25 gives two pieces of 0.125, tested at 0.0625 and 0.1875.
// At least one piece is taken, so a segment shorter than the sample still counts and nothing is
// divided by zero. A stretch that belongs to two paths counts twice.
double Reach(Vector2 place, const std::vector<std::vector<Vector2>>& roads) {
    constexpr float sample = 0.1f;
    double length = 0;
    for (const auto& road : roads)
        for (size_t i = 1; i < road.size(); ++i) {
            const Vector2 a = road[i - 1], b = road[i];
            const float segment = Vector2::Distance(a, b);
            const int samples = std::max(1, static_cast<int>(segment / sample));
            for (int k = 0; k < samples; ++k) {
                const Vector2 at =
                    a + (b - a) * ((static_cast<float>(k) + 0.5f) / static_cast<float>(samples));
                if (Vector2::Distance(at, place) <= MiddlingRadius) length += segment / samples;
            }
        }
    return length;
}

// Carries a plan out: each look at the field either goes on with the taps of the action under way,
// or picks the next thing to do and taps for it. Every tap becomes a line of the play's script.
class Player final {
public:
    Player(const LevelFacts& facts, const Plan& plan, const std::vector<BoosterType>& buy,
           Engine::InputScript& script, PlayResult& result)
        : facts_(facts), steps_(plan.steps), waves_(plan.waves), buy_(buy), script_(script), result_(result) {
    }

    // The tick given is the one about to run. While an action is under way nothing else is
    // decided, so there is never more than one set of taps in flight.
    void BeforeTick(int64_t tick) {
        if (action_) {
            if (tick >= nextAt_) Continue(tick);
            return;
        }
        // An empty places_ also means that the field isn't open yet, and it is what chooses
        // between Shop and Think below. The pivots are therefore gathered only once the wave
        // button exists.
        if (places_.empty() && Engine::Find("PlayPauseButton"))
            for (TowerPivot* pivot : Places())
                places_.emplace_back(pivot);
        // Only new decisions wait for a multiple of ThinkEvery; an action under way goes on at its
        // own tick.
        if (tick % ThinkEvery != 0) return;
        if (places_.empty())
            Shop(tick);
        else
            Think(tick);
    }

private:
    // What to check once the taps of one phase have landed, and what comes after it.
    struct Phase {
        std::function<bool()> landed;
        std::function<void(int64_t)> next; // empty: the action is done
    };
    using Action = std::vector<Phase>;

    static Core::Game::LevelController& Level() { return *Core::Game::LevelController::Instance; }
    static Core::Game::BoostersController& Boosters() { return *Core::Game::BoostersController::Instance; }

    // The start-level window of a player further on: the boosters to buy, then play.
    void Shop(int64_t tick) {
        if (!Engine::Find("PlayButton")) return;
        // The count moves on before the tap is checked, so a purchase that misses is counted as a
        // missed tap and not tried again. One booster is bought per action.
        if (bought_ < buy_.size()) {
            const BoosterType type = buy_[bought_++];
            Tap(tick, std::string("tap-ui ") + Core::Configs::EnumName(type));
            Start(tick, {{[type] { return Boosters().HasActiveBooster(type); }, {}}});
            return;
        }
        // If this tap misses, the button is still found at a later look and is tapped again.
        Tap(tick, "tap-ui PlayButton");
        Start(tick, {{[] { return !Engine::Find("PlayButton"); }, {}}});
    }
    static int Coins() { return Core::Game::LevelBalanceController::Instance->Coins(); }

    void Think(int64_t tick) {
        // Boosters come first, then the plan, and a wave is called only when no step can be
        // started at this look.
        if (DropBooster(tick)) return;
        bool waiting = false;
        for (size_t i = 0; i < steps_.size() && !waiting; ++i) {
            switch (Look(steps_[i])) {
            // The index steps back with the erased element so that the loop's increment lands on
            // its successor. At index 0 it wraps round and the increment brings it back to 0.
            case Readiness::Gone: steps_.erase(steps_.begin() + static_cast<long>(i--)); break;
            case Readiness::Ready: Begin(tick, i); return;
            case Readiness::NotYet: break;
            // Later steps may not overtake one that lacks coins. With 100 coins, a step costing
            // 120 holds back a step of 80 behind it; otherwise cheap steps could keep eating the
            // savings.
            case Readiness::Blocks: waiting = true; break;
            }
        }
        if (WaveWanted(tick)) {
            Tap(tick, "tap-ui PlayPauseButton");
            const int32_t wave = Level().CurWaveIndex();
            // The changed index counts as success too, in case the wave has come and gone by the
            // time of the check.
            Start(tick, {{[wave] { return Level().IsWaveStarted() || Level().CurWaveIndex() != wave; }, {}}});
            buttonSeenAt_ = -1;
        }
    }

    // NotYet lets later steps go ahead, Blocks holds them back until there are coins, and Gone
    // drops the step from the plan.
    enum class Readiness { Ready, NotYet, Blocks, Gone };

    Readiness Look(const Step& step) const {
        // An index outside the list throws here. A pivot that no longer exists only drops its
        // step.
        TowerPivot* pivot = places_.at(static_cast<size_t>(step.place)).Get();
        if (!pivot) return Readiness::Gone;
        TD::Game::Tower* tower = pivot->TowerGo();
        switch (step.kind) {
        case Step::Kind::Build:
            if (tower) return Readiness::Gone;
            // Price answers 1 << 30 for a kind that isn't for sale, which no ordinary balance
            // reaches, so such a step would hold up the plan behind it. Plans should name only
            // kinds listed in the facts.
            return Coins() >= facts_.Price(step.tower) ? Readiness::Ready : Readiness::Blocks;
        case Step::Kind::Upgrade: {
            // An upgrade planned before its tower waits for it.
            if (!tower || !tower->UpgradeSettings().UpgradeIsReady()) return Readiness::NotYet;
            if (tower->UpgradeSettings().IsLastTier()) return Readiness::Gone;
            return Coins() >= tower->UpgradeSettings().UpgradePrice() ? Readiness::Ready : Readiness::Blocks;
        }
        // Unlike an upgrade, a sale doesn't wait for its tower: without one at this moment the
        // step is dropped.
        case Step::Kind::Sell: return tower ? Readiness::Ready : Readiness::Gone;
        }
        return Readiness::Gone;
    }

    bool WaveWanted(int64_t tick) {
        if (!Engine::Find("PlayPauseButton") || Level().IsWaveStarted()) {
            buttonSeenAt_ = -1;
            return false;
        }
        // The wait is counted from the first look that finds the button with no wave running.
        if (buttonSeenAt_ < 0) buttonSeenAt_ = tick;
        // The first wave goes as soon as the opening builds are done; later ones by the rule.
        if (waves_ == WaveCall::AtOnce || Level().CurWaveIndex() == 0) return true;
        // A cleared field is enough; otherwise the wave is called after 20 seconds, which is 1200
        // ticks at 60 a second.
        return !Core::Game::EnemysController::Instance->HasEnemys() ||
               static_cast<double>(tick - buttonSeenAt_) * Engine::Time::TickLength >= ClearWaitSeconds;
    }

    // Every step is two taps: on a place or a tower, then on a button of the menu that opened.
    void Begin(int64_t tick, size_t index) {
        // Counts on Look having just answered Ready for this step, so the pivot, and the tower for
        // an upgrade or a sale, are used unchecked. The lambdas below run some ticks later and
        // hold references that turn false when the object is gone, which is why they test them
        // again.
        const Step step = steps_[index];
        Engine::Ref<TowerPivot> pivot = places_.at(static_cast<size_t>(step.place));
        if (step.kind == Step::Kind::Build) {
            const TowerType type = step.tower;
            TwoTaps(
                tick, index, Flat(pivot->GetTransform().GetPosition()),
                [pivot] { return pivot && pivot->IsOpen(); },
                [pivot, type] { return BuyButton(*pivot, type); },
                [pivot] { return pivot && pivot->TowerGo(); }, facts_.Price(type));
            return;
        }
        Engine::Ref<TD::Game::Tower> tower = pivot->TowerGo();
        auto menuOpen = [tower] { return tower && tower->buildMenu->towerBuildMenu->ActiveSelf(); };
        if (step.kind == Step::Kind::Upgrade) {
            // The tier and the price are read before the taps. Once the upgrade has worked, the
            // tower would report the tier it has reached instead.
            const int32_t tier = tower->UpgradeSettings().CurUpgradeTier();
            TwoTaps(
                tick, index, TowerCenter(*tower), menuOpen,
                [tower] { return tower->buildMenu->upgradeButton->GetTransform().GetPosition(); },
                [tower, tier] { return tower && tower->UpgradeSettings().CurUpgradeTier() > tier; },
                tower->UpgradeSettings().UpgradePrice());
        } else {
            // A sale counts as 0 spent; the coins it returns don't lower the play's total.
            TwoTaps(
                tick, index, TowerCenter(*tower), menuOpen,
                [tower] { return tower->buildMenu->sellButton->GetTransform().GetPosition(); },
                [pivot] { return pivot && !pivot->TowerGo(); }, 0);
        }
    }

    // Taps `first`; once `opened` holds, taps where `button` says; once `worked` holds, the step is done and
    // `price` spent. A step whose taps keep missing is given up.
    void TwoTaps(int64_t tick, size_t index, Vector2 first, std::function<bool()> opened,
                 std::function<Vector3()> button, std::function<bool()> worked, int price) {
        // A first tap for tick 60 is checked before tick 63, the button is tapped for 63, and the
        // result is checked before 66. The index stays good all that time because steps_ isn't
        // touched by anything else while an action runs.
        TapWorld(tick, first);
        Start(
            tick,
            {{std::move(opened),
              [this, button = std::move(button)](int64_t at) { TapWorld(at, Flat(button())); }},
             {std::move(worked), {}}},
            [this, index, price] {
                // Coins count as spent only after the step is seen to have worked.
                result_.spent += price;
                steps_.erase(steps_.begin() + static_cast<long>(index));
                tries_ = 0;
            },
            [this, index] {
                // Until the limit the step stays in the plan, and the next look that picks it
                // starts over with the first tap. The count is of misses since a step was last
                // finished or dropped, so misses of different steps add up.
                if (++tries_ < TapsPerTry) return;
                steps_.erase(steps_.begin() + static_cast<long>(index));
                tries_ = 0;
            },
            [this, first](int64_t at) { TapWorld(at, first); });
    }

    static Vector3 BuyButton(const TowerPivot& pivot, TowerType type) {
        // A kind without a button falls back to the pivot's own position; the check after the tap
        // then decides whether the step worked.
        for (const auto& [kind, button] : pivot.buyButtonsDict)
            if (kind == type && button) return button->GetTransform().GetPosition();
        return pivot.GetTransform().GetPosition();
    }

    static Vector2 TowerCenter(const TD::Game::Tower& tower) {
        // The collider may sit off the tower's origin, so its offset is carried into world space
        // and the tap lands in the middle of the clickable area.
        const Engine::BoxCollider2D& area = *tower.buildMenu->mainCollider;
        const Vector2 offset = area.GetOffset();
        return Flat(tower.GetTransform().TransformPoint({offset.x, offset.y, 0}));
    }

    // An owned booster goes where it catches the most enemies, once that is a crowd.
    bool DropBooster(int64_t tick) {
        const auto& enemies = Core::Game::EnemysController::Instance->ActiveEnemies();
        if (enemies.size() < static_cast<size_t>(BoosterCrowd)) return false;
        for (const auto& [type, owned] : Boosters().SelectedBoosters()) {
            if (!owned) continue;
            Engine::GameObject* button = Engine::Find(std::string("Booster") + Core::Configs::EnumName(type));
            if (!button) continue;
            const float radius = Boosters().GetBoosterInfoByType(type).Radius();
            Vector2 best{};
            int most = 0;
            // Tries each enemy's position as the centre and counts those within the radius, itself
            // included. With enemies at 0, 1 and 2 on a line and a radius of 1, the outer ones
            // catch two and the middle one three, so the booster goes to 1. On a tie the first
            // found stays.
            for (const auto& enemy : enemies) {
                if (!enemy) continue;
                const Vector2 at = Flat(enemy->GetTransform().GetPosition());
                const auto caught = std::count_if(enemies.begin(), enemies.end(), [&](const auto& other) {
                    return other &&
                           Vector2::Distance(Flat(other->GetTransform().GetPosition()), at) <= radius;
                });
                if (caught > most) {
                    most = static_cast<int>(caught);
                    best = at;
                }
            }
            if (most < BoosterCrowd) return false;
            Tap(tick, "drag-ui " + button->GetName() + " " + Point(best));
            // The drop has worked once the booster is no longer active; only then is it counted.
            Start(tick, {{[booster = type] { return !Boosters().HasActiveBooster(booster); }, {}}},
                  [this] { ++result_.boosters; });
            return true;
        }
        return false;
    }

    void Tap(int64_t tick, const std::string& command) {
        const std::string line = "tick " + std::to_string(tick) + " " + command;
        // The same line goes to the running game and to the record. A tap sent by any other way
        // would be missing from the replay.
        script_.Append(line);
        result_.script.push_back(line);
    }
    void TapWorld(int64_t tick, Vector2 at) { Tap(tick, "tap " + Point(at)); }

    // Runs the phases of an action, one look after each phase's taps have landed (two ticks later:
    // press, release, and the routing at the end of the release's tick).
    void Start(int64_t tick, Action phases, std::function<void()> done = {},
               std::function<void()> failed = {}, std::function<void(int64_t)> closeMenu = {}) {
        // Replaces whatever action was there, so it may be called only when none is running.
        action_ = std::move(phases);
        phase_ = 0;
        done_ = std::move(done);
        failed_ = std::move(failed);
        closeMenu_ = std::move(closeMenu);
        nextAt_ = tick + 3;
    }

    void Continue(int64_t tick) {
        Phase& phase = (*action_)[phase_];
        if (!phase.landed()) {
            // Counts each failed check, whether the step is tried again later or not.
            ++result_.missedTaps;
            // A menu left open would take the next tap meant for the field.
            if (phase_ > 0 && closeMenu_) closeMenu_(tick);
            // The callback is moved out and the action cleared before it is called, so it finds
            // the player idle and could start another action. The phase is part of that action and
            // must not be used after the reset.
            auto failed = std::move(failed_);
            action_.reset();
            if (failed) failed();
            return;
        }
        if (phase.next) {
            // The call runs from inside the stored action, so it may send taps but must not call
            // Start, which would destroy the function being run.
            phase.next(tick);
            ++phase_;
            nextAt_ = tick + 3;
            return;
        }
        auto done = std::move(done_);
        action_.reset();
        if (done) done();
    }

    // Facts, purchases, script and result are held by reference and must outlive the player. The
    // steps are a copy, because finished and dropped ones are erased from it.
    const LevelFacts& facts_;
    std::vector<Step> steps_;
    WaveCall waves_;
    const std::vector<BoosterType>& buy_;
    size_t bought_ = 0;
    Engine::InputScript& script_;
    PlayResult& result_;
    std::vector<Engine::Ref<TowerPivot>> places_;
    std::optional<Action> action_;
    size_t phase_ = 0;
    int64_t nextAt_ = 0;
    std::function<void()> done_, failed_;
    std::function<void(int64_t)> closeMenu_;
    int tries_ = 0;
    // The tick at which the wave button was first seen ready, or -1 while it isn't.
    int64_t buttonSeenAt_ = -1;
};

} // namespace

// Gives place indexes, longest reach first. Equal places keep their order, so the same level
// yields the same plan each time: reaches of 2, 5 and 5 give 1, 2, 0.
std::vector<int> LevelFacts::PlacesByReach() const {
    std::vector<int> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return reach[static_cast<size_t>(a)] > reach[static_cast<size_t>(b)];
    });
    return order;
}

int LevelFacts::Price(TowerType type) const {
    for (const Tower& tower : towers)
        if (tower.type == type) return tower.price;
    return 1 << 30; // not for sale here
}

int PlayResult::Stars() const {
    // A win is worth one star more than the config's number for its lives; a play that wasn't won
    // has 0.
    return Won() ? Core::Configs::LevelLivesConfig::GetStarsByLives(lives) + 1 : 0;
}

bool PlayResult::Beats(const PlayResult& other) const {
    if (Won() != other.Won()) return Won();
    if (lives != other.lives) return lives > other.lives;
    // Of two plays that lost everything, the one that held out longer is nearer a win: without this
    // the search of a level no play has won yet drifts towards building nothing.
    if (!Won() && lives == 0 && ticks != other.ticks) return ticks > other.ticks;
    // Two plays equal in all of this don't beat each other, so a search that keeps its best play
    // isn't moved by a tie.
    return spent < other.spent;
}

LevelFacts ReadLevel(const PlaySetup& setup) {
    int errors = 0;
    QuietLog quiet(errors);
    Game game(setup);
    App::GameSession& session = game.Session();
    Engine::World& world = session.World();
    // A player further on passes the start-level window first.
    Engine::InputScript script = Engine::InputScript::Parse("", "level bot");
    bool played = false;
    // Gives up after 600 ticks, ten seconds of game time, so a level that never opens ends in the
    // exception below and not in an endless loop.
    while (!Engine::Find("PlayPauseButton") && !session.Over() && world.TickCount() < 600) {
        if (!played && Engine::Find("PlayButton")) {
            script.Append("tap-ui PlayButton");
            played = true;
        }
        // The script acts before the world ticks, so the tap just appended takes effect in this
        // very tick.
        script.BeforeTick();
        world.Tick();
    }
    const auto& levelInfo = Core::Game::LevelController::Instance->CurrentLevelInfo();
    if (!levelInfo || !Engine::Find("PlayPauseButton"))
        throw std::runtime_error("level " + setup.levelId + " did not start");

    LevelFacts facts;
    facts.waves = static_cast<int>(levelInfo->WavesInfo().size());
    facts.lives = Core::Game::LevelLivesController::Instance->CurrentLives();
    // Start coins plus the coins of every enemy in every group: a start of 100 and one group of 10
    // enemies at 5 coins give 150. It is what a play could earn at most by kills, whether or not
    // it gets them.
    facts.income = levelInfo->StartBalance();
    for (const auto& wave : levelInfo->WavesInfo())
        for (const auto& group : wave.WavesInfo())
            facts.income += group.Count() * group.CurrencyForEnemy();
    // Allows 90 seconds for each wave and 60 more: ten waves give 960 seconds, or 57600 ticks.
    facts.tickLimit = static_cast<int64_t>((90.0 * facts.waves + 60) * Engine::Time::TicksPerSecond);
    std::vector<std::vector<Vector2>> roads;
    for (auto* road :
         TD::Game::LevelStarter::Instance->environmentTransform->GetComponentsInChildren<TD::Game::Road>())
        for (const auto& spawn : road->EnemySpawnPoints()) {
            // Each spawn point gets a path of its own, even where it shares ground with another,
            // so places beside busy stretches measure a longer reach.
            roads.emplace_back();
            for (const auto& point : spawn->WayPoints())
                roads.back().push_back(Flat(point->GetTransform().GetPosition()));
        }
    std::vector<TowerPivot*> pivots = Places();
    for (TowerPivot* pivot : pivots) {
        facts.places.push_back(Flat(pivot->GetTransform().GetPosition()));
        facts.reach.push_back(Reach(facts.places.back(), roads));
    }
    // Kinds whose buy buttons show no lock, at their prices.
    if (!pivots.empty())
        for (const auto& [type, button] : pivots.front()->buyButtonsDict)
            if (button && !(button->_lockGo && button->_lockGo->ActiveSelf()))
                facts.towers.push_back(
                    {type,
                     Core::Configs::ConfigHolder::Instance->TowersConfig().GetTowerInfoByType(type).Price()});
    // Callers take the front as the cheapest kind. Kinds at the same price keep the order of the
    // buttons.
    std::stable_sort(
        facts.towers.begin(), facts.towers.end(),
        [](const LevelFacts::Tower& a, const LevelFacts::Tower& b) { return a.price < b.price; });
    return facts;
}

PlayResult PlayLevel(const PlaySetup& setup, const LevelFacts& facts, const Plan& plan,
                     const PlayLimits& limits) {
    PlayResult result;
    // Made before the game and so destroyed after it, which keeps the log lines of loading and
    // tearing down the session out of the output as well.
    QuietLog quiet(result.errors);
    Game game(setup);
    App::GameSession& session = game.Session();
    Ending ending;
    Engine::InputScript script = Engine::InputScript::Parse("", "level bot");
    Player player(facts, plan, setup.buy, script, result);
    Engine::World& world = session.World();
    while (!ending.won) {
        // Leaving here without a FinishedLevel event keeps the end that the result started with.
        if (session.Over() || world.TickCount() >= facts.tickLimit) break;
        // Script lines are numbered by the tick they act in, which is the one after those already
        // counted.
        player.BeforeTick(world.TickCount() + 1);
        script.BeforeTick();
        world.Tick();
        const auto* lives = Core::Game::LevelLivesController::Instance.Get();
        // The controller may not exist in the first ticks. A level that finishes in the same tick
        // counts as finished, not as stopped.
        if (lives && lives->CurrentLives() < limits.livesFloor && !ending.won) {
            result.end = PlayResult::End::Stopped;
            break;
        }
        // A ceiling of 0 means no ceiling.
        if (limits.spentCeiling > 0 && result.spent > limits.spentCeiling) {
            result.end = PlayResult::End::Stopped;
            break;
        }
    }
    // A real ending overrides a stop set in the same tick.
    if (ending.won) result.end = *ending.won ? PlayResult::End::Won : PlayResult::End::Lost;
    result.lives = Core::Game::LevelLivesController::Instance->CurrentLives();
    result.coins = Core::Game::LevelBalanceController::Instance->Coins();
    result.ticks = world.TickCount();
    // Makes the replay quit right after the last tick played: a play of 5000 ticks ends with "tick
    // 5001 quit".
    result.script.push_back("tick " + std::to_string(world.TickCount() + 1) + " quit");
    return result;
}

} // namespace LevelBot
