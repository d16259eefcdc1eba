#pragma once

#include "engine/Graphic.h"

#include <string>

namespace Engine {

/// A line of UI text in DejaVu Sans, drawn inside its rectangle, centred vertically.
class Text final : public Graphic {
public:
    enum class Alignment { Left, Center, Right };

    Text() : Graphic(Color::White(), false) {}
    explicit Text(std::string text, float fontSize = 36, Color color = Color::White(),
                  Alignment alignment = Alignment::Center)
        : Graphic(color, false), text_(std::move(text)), fontSize_(fontSize), alignment_(alignment) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Font size in reference pixels.
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }

private:
    std::string text_;
    float fontSize_ = 36;
    Alignment alignment_ = Alignment::Center;
};

} // namespace Engine
