#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Text.h"

#include <string>

namespace TD::Game {

/// A floating warning text: it lights up, hops and fades, on unscaled time so it also plays while the game
/// is paused. One text at a time; a request made while one shows is dropped.
class TextAnimation final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> text;
    Engine::Color disabledColor = Engine::Color(0, 0, 0, 0);
    Engine::Color activeColor = Engine::Color::FromHex(0xff7777);
    Engine::Vector3 punchPosition{0, 2, 0};
    /// True for a text that stays where its hop ends.
    bool isDinamicObject = false;

    void Show(const std::string& s);
    bool IsShowing() const { return !animationIsCompleted; }

protected:
    void Awake() override;

private:
    Engine::Sequence animationSeq;
    bool animationIsCompleted = true;
};

} // namespace TD::Game
