#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Text.h"

#include <string>

namespace TD::Game::UI {

/// The floating warning text ("not enough coins", "immune"): it lights up, hops and fades out again, on
/// unscaled time so it also plays while the game is paused. One text at a time: a request during a show
/// is dropped.
class TextAnimation final : public Engine::Component {
public:
    explicit TextAnimation(Engine::Text* shownText) : text(shownText) {}
    TextAnimation(const TextAnimation&) = delete;
    TextAnimation& operator=(const TextAnimation&) = delete;

    /// Shows `s` for 2.1 s, unless a show is running.
    void Show(const std::string& s);
    /// Whether a show is under way.
    bool IsShowing() const { return !animationIsCompleted; }

    Engine::Ref<Engine::Text> text;
    Engine::Color disabledColor = Engine::Color::Clear();
    Engine::Color activeColor = Engine::Color::FromHex(0xff7777);
    Engine::Vector3 punchPosition{0, 2, 0};
    /// True for a text that moves with its parent: it stays where its hop ends instead of going back.
    bool isDinamicObject = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Sequence animationSeq;
    Engine::Vector3 startPosition; // where the running show began
    bool animationIsCompleted = true;
};

} // namespace TD::Game::UI
