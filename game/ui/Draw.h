#pragma once

#include "engine/Component.h"
#include "engine/Filled.h"
#include "engine/Math.h"
#include "engine/Tinted.h"

#include <string>
#include <utility>

// What the game's objects show, held as data until the engine draws sprites, texts and images; the
// fields and calls match the drawing components, so switching over touches only the builders.
namespace TD::Game::Draw {

/// A picture in the world: an art asset, its size in world units, tint and mirroring.
class SpriteRenderer final : public Engine::Component, public Engine::Tinted {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string art, Engine::Vector2 size = {1, 1})
        : art_(std::move(art)), size_(size) {}

    const std::string& GetSprite() const { return art_; }
    void SetSprite(std::string art) { art_ = std::move(art); }
    Engine::Vector2 GetSize() const { return size_; }
    void SetSize(Engine::Vector2 size) { size_ = size; }
    bool GetFlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    Engine::Color GetColor() const override { return color_; }
    void SetColor(Engine::Color color) override { color_ = color; }

private:
    std::string art_;
    Engine::Vector2 size_{1, 1};
    Engine::Color color_;
    int sortingOrder_ = 0;
    bool flipX_ = false;
};

/// A line of text, its size in reference pixels.
class Text final : public Engine::Component, public Engine::Tinted {
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 36, Engine::Color color = Engine::Color::White())
        : text_(std::move(text)), fontSize_(fontSize), color_(color) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float GetFontSize() const { return fontSize_; }

    Engine::Color GetColor() const override { return color_; }
    void SetColor(Engine::Color color) override { color_ = color; }

private:
    std::string text_;
    float fontSize_ = 36;
    Engine::Color color_;
};

/// An interface picture, partly filled from the left when its fill amount is below 1.
class Image final : public Engine::Component, public Engine::Tinted, public Engine::Filled {
public:
    Image() = default;
    explicit Image(std::string art, Engine::Color color = Engine::Color::White())
        : art_(std::move(art)), color_(color) {}

    const std::string& GetSprite() const { return art_; }

    Engine::Color GetColor() const override { return color_; }
    void SetColor(Engine::Color color) override { color_ = color; }
    float GetFillAmount() const override { return fill_; }
    void SetFillAmount(float amount) override { fill_ = Engine::Mathf::Clamp01(amount); }

private:
    std::string art_;
    Engine::Color color_;
    float fill_ = 1;
};

} // namespace TD::Game::Draw
