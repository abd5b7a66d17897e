/*
 * Breaks text into lines and gives each visible character a pen position inside a rectangle.
 * Layout calls BreakLines, which splits at newlines and hands each paragraph to BreakParagraph for
 * wrapping by width. The lines carry index ranges into the text rather than copies, so the text
 * must outlive them. Both passes take their widths from Font::Advance at one pixel size, which
 * keeps the measured width and the pen's steps in agreement.
 */
#include "render/TextLayout.h"

#include "render/Font.h"

#include <cmath>

namespace Engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

float Measure(Font& font, std::u32string_view text, std::size_t begin, std::size_t end, int pixelSize) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
        width += font.Advance(text[i], pixelSize);
    return width;
}

} // namespace

// Takes one run of spaces and the word after it per turn. A maxWidth of zero or less turns
// wrapping off.
void TextLayout::BreakParagraph(Font& font, std::u32string_view text, std::size_t begin, std::size_t end, int pixelSize,
                                float maxWidth, std::vector<Line>& lines) {
    Line line{begin, begin, 0.0f};
    std::size_t at = begin;
    while (at < end) {
        std::size_t wordBegin = at;
        while (wordBegin < end && IsSpace(text[wordBegin]))
            ++wordBegin;
        std::size_t wordEnd = wordBegin;
        while (wordEnd < end && !IsSpace(text[wordEnd]))
            ++wordEnd;
        if (wordBegin == wordEnd)
            break; // only spaces left: they end the line unseen
        const float spaces = Measure(font, text, at, wordBegin, pixelSize);
        const float word = Measure(font, text, wordBegin, wordEnd, pixelSize);
        const bool lineHasWords = line.end > line.begin;
        // With maxWidth 100, a line of 60, spaces of 5 and a word of 40 make 105, so the word
        // starts a new line of width 40 and the spaces before it are dropped. A line without words
        // takes its word whatever the width, so a long word cannot cause an empty line.
        if (lineHasWords && maxWidth > 0.0f && line.width + spaces + word > maxWidth) {
            lines.push_back(line);
            line = {wordBegin, wordEnd, word};
        } else {
            line.end = wordEnd;
            line.width += spaces + word;
        }
        at = wordEnd;
    }
    // Also runs for an empty paragraph, so a blank line keeps its height and BreakLines returns at
    // least one line.
    lines.push_back(line);
}

std::vector<TextLayout::Line> TextLayout::BreakLines(Font& font, std::u32string_view text, int pixelSize,
                                                     float maxWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find(U'\n', begin);
        const std::size_t end = newline == std::u32string_view::npos ? text.size() : newline;
        // Leaves out the carriage return of a "\r\n" ending.
        const std::size_t contentEnd = end > begin && text[end - 1] == U'\r' ? end - 1 : end;
        BreakParagraph(font, text, begin, contentEnd, pixelSize, maxWidth, lines);
        if (newline == std::u32string_view::npos)
            break;
        begin = newline + 1;
    }
    return lines;
}

std::vector<TextLayout::PlacedGlyph> TextLayout::Layout(Font& font, std::u32string_view text, int pixelSize,
                                                        const Rect& rect, TextAnchor alignment) {
    std::vector<PlacedGlyph> placed;
    if (text.empty() || pixelSize <= 0)
        return placed;
    const std::vector<Line> lines = BreakLines(font, text, pixelSize, rect.width);
    const Font::Lines metrics = font.LineMetrics(pixelSize);
    // Relies on TextAnchor's values running row by row in threes: 5 gives row 1 and column 2,
    // middle right.
    const int row = static_cast<int>(alignment) / 3;    // upper, middle, lower
    const int column = static_cast<int>(alignment) % 3; // left, centre, right

    // From the first line's ascender to the last line's descender, which is negative below the
    // baseline: 3 lines of height 20 with ascender 15 and descender -5 give 40 + 15 + 5 = 60.
    const float blockHeight =
        static_cast<float>(lines.size() - 1) * metrics.lineHeight + metrics.ascender - metrics.descender;
    const float blockTop = row == 0   ? rect.yMax()
                           : row == 1 ? rect.center().y + blockHeight * 0.5f
                                      : rect.yMin() + blockHeight;
    float baseline = blockTop - metrics.ascender;
    for (const Line& line : lines) {
        float pen = column == 0   ? rect.xMin()
                    : column == 1 ? rect.center().x - line.width * 0.5f
                                  : rect.xMax() - line.width;
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        pen = std::round(pen);
        // Only the drawn position is rounded; the baseline keeps its fraction, so rounding errors
        // don't add up from line to line.
        const float y = std::round(baseline);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (!IsSpace(text[i]))
                placed.push_back({text[i], {pen, y}});
            pen += font.Advance(text[i], pixelSize);
        }
        baseline -= metrics.lineHeight;
    }
    return placed;
}

} // namespace Engine
