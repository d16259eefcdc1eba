#pragma once

#include "configs/ConfigHolder.h"
#include "core/IController.h"

#include "engine/Component.h"
#include "engine/Prefs.h"

#include <memory>
#include <optional>
#include <vector>

namespace Core::Game {

/// Starts the game once per process: creates the controllers in their fixed order, loads the root
/// configuration, then drives the controllers' lifecycle and per-frame calls. Kept across scene loads;
/// a later copy destroys itself. A start-up step that fails quits the app with status 1 and halts the world.
/// What the controllers store while starting, from `Awake` until the first scene has started (a level asked
/// for on the command line included), is written as one save.
class GameStarter final : public Engine::Component {
public:
    /// Set once the first `GameStarter` has started the game.
    static inline bool isInited = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CreateControllers();
    template <class C> void Add() { controllers.push_back(std::make_unique<C>()); }
    void LoadConfig();
    template <class F> void RunStartUpStep(F&& step);

    std::unique_ptr<Core::Configs::ConfigHolder> mainConfig;
    std::vector<std::unique_ptr<Core::State::IStateController>> controllers;
    std::optional<Engine::Prefs::Batch> startUpSaves;
};

} // namespace Core::Game
