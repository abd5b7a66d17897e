#pragma once

#include "data/TypeRegistry.h"
#include "ui/Graphic.h"
#include "ui/TextAnchor.h"

#include <string>

namespace Engine {

/// A line or block of text on a canvas, drawn in its colour (UTF-8; Latin and Cyrillic).
class Text final : public Graphic {
public:
    /// Screen pixels below which no text is drawn, however small the window: a layout made for the 1920×1080
    /// reference keeps its small print readable at 1280×720.
    static constexpr int MIN_PIXEL_SIZE = 18;

    const std::string& text() const { return _text; }
    void SetText(const std::string& text) { _text = text; }
    /// Pixels of the reference resolution.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    /// The size it is drawn at on screen: the font size times its canvas's scale factor, at least MIN_PIXEL_SIZE
    /// (0 for a font size of 0 or less, which hides it).
    int pixelSize() const;
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    static void Describe(TypeBuilder<Text>& type);

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

} // namespace Engine
