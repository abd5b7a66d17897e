#pragma once

#include "data/TypeRegistry.h"
#include "ui/Graphic.h"
#include "ui/TextAnchor.h"

#include <string>

namespace Engine {

/// A line or block of text on a canvas, drawn in its colour (UTF-8; Latin and Cyrillic).
class Text final : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(const std::string& text) { _text = text; }
    /// Pixels of the reference resolution.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    static void Describe(TypeBuilder<Text>& type);

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

} // namespace Engine
