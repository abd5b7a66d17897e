#pragma once

#include "ui/Rect.h"
#include "ui/TextAnchor.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace Engine {

class Font;

/// Where each character of a text goes in its rectangle: lines break at "\n" and wrap between words at the
/// rectangle's width (a word longer than the width keeps its own line), then the block of lines is placed by the
/// alignment. Lines that do not fit the height still show, below or above it, rather than vanish.
class TextLayout {
public:
    struct PlacedGlyph {
        char32_t codePoint = 0;
        /// The pen on the baseline, in whole pixels (y up).
        glm::vec2 pen{0.0f};
    };

    /// `rect` in pixels (y up); spaces take room but are not returned.
    static std::vector<PlacedGlyph> Layout(Font& font, std::u32string_view text, int pixelSize, const Rect& rect,
                                           TextAnchor alignment);

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.0f;
    };

    static std::vector<Line> BreakLines(Font& font, std::u32string_view text, int pixelSize, float maxWidth);
    static void BreakParagraph(Font& font, std::u32string_view text, std::size_t begin, std::size_t end, int pixelSize,
                               float maxWidth, std::vector<Line>& lines);
};

} // namespace Engine
