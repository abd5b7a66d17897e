/*
 * Shows a long text one window of whole lines at a time, handing the `_lines` element only the
 * lines in view. Rebreak cuts the full text into lines with the engine's own layout and is polled
 * by Update, so a changed box or text size is picked up there. The wheel, drags and up or down
 * moves meet in ScrollBy, which shifts `_firstLine` within the text, and ShowWindow then joins the
 * visible lines and sets the markers above and below.
 */
#include "UI/ScrollingText.h"

#include "UI/ScrollingList.h"

#include "core/Debug.h"
#include "core/Utf8.h"
#include "data/AssetDatabase.h"
#include "input/InputSystem.h"
#include "render/Font.h"
#include "render/InterfacePass.h"
#include "render/TextLayout.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace {

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

/// The text cut into the lines the layout breaks it into: the characters of each line, in order.
std::vector<std::string> LinesOf(Engine::Font& font, const std::u32string& text, int pixelSize, float width) {
    const float lineHeight = font.LineMetrics(pixelSize).lineHeight;
    // The rectangle is practically endless downwards, so the layout breaks lines by width alone
    // and height cuts nothing off.
    const Engine::Rect tall{0.0f, -1.0e6f, width, 1.0e6f};
    const std::vector<Engine::TextLayout::PlacedGlyph> glyphs =
        Engine::TextLayout::Layout(font, text, pixelSize, tall, Engine::TextAnchor::UpperLeft);
    std::vector<std::u32string> lines;
    // Blanks are held back until the next visible character shows which line they belong to. In
    // "one two" the space is kept if both words share a line and dropped if "two" starts a new
    // one.
    std::u32string blanks;
    std::size_t glyph = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            blanks.clear();
            continue;
        }
        // Blanks have no glyph of their own, so they must not advance `glyph`; otherwise later
        // characters would be matched with the wrong positions.
        if (IsBlank(c) || glyph >= glyphs.size()) {
            blanks += c;
            continue;
        }
        // The layout places the non-blank characters in order, one baseline per line.
        const float drop = glyphs.front().pen.y - glyphs[glyph++].pen.y;
        const auto line = static_cast<std::size_t>(std::lround(drop / lineHeight));
        if (lines.empty() || line >= lines.size()) {
            // The resize may add more than one line, so an empty line between paragraphs stays as
            // an empty string.
            lines.resize(line + 1);
            blanks.clear();
        }
        lines[line] += blanks;
        lines[line] += c;
        blanks.clear();
    }
    std::vector<std::string> encoded;
    for (const std::u32string& line : lines) {
        std::string out;
        for (char32_t c : line)
            Engine::Utf8::Append(out, c);
        encoded.push_back(std::move(out));
    }
    return encoded;
}

} // namespace

ScrollingText::ScrollingText() = default;
ScrollingText::~ScrollingText() = default;

void ScrollingText::SetText(const std::string& text) {
    _fullText = text;
    _firstLine = 0;
    // Resetting the size makes Rebreak see a change even though the box is the same, so the new
    // text is broken at once.
    _brokenPixelSize = 0;
    Rebreak();
}

bool ScrollingText::ScrollBy(int lines) {
    // With 12 lines and 5 visible, the first line can go no further than 7; a text that fits gives
    // 0 and does not scroll.
    const int last = std::max(0, LineCount() - _visibleLines);
    const int first = std::clamp(_firstLine + lines, 0, last);
    if (first == _firstLine)
        return false;
    _firstLine = first;
    ShowWindow();
    return true;
}

// True means the step was used: a line scrolled, or the list on the left took the selection. At
// the top or bottom, and for a step to the right, it is false.
bool ScrollingText::HandleMove(Engine::MoveDirection direction) {
    if (direction == Engine::MoveDirection::Up)
        return ScrollBy(-1);
    if (direction == Engine::MoveDirection::Down)
        return ScrollBy(1);
    if (direction == Engine::MoveDirection::Left && _listOnLeft)
        return _listOnLeft->SelectEntry();
    return false;
}

void ScrollingText::OnDrag(const Engine::PointerEventData& eventData) {
    if (!_lines || !_font)
        return;
    // Dragging up pulls the text up, as on a phone.
    _dragDistance += eventData.delta.y;
    // The pixel size is already the size on screen, so the drag delta needs no scaling here. It is
    // 0 before the first break, hence the minimum of 1.
    const float lineHeight = _font->LineMetrics(std::max(1, _brokenPixelSize)).lineHeight;
    // A line height of 0 would never use up the distance, so it has to be ruled out for the loop
    // to end. At 24 per line, a distance of 60 scrolls two lines and leaves 12.
    while (lineHeight > 0.0f && std::abs(_dragDistance) >= lineHeight) {
        const int direction = _dragDistance > 0.0f ? 1 : -1;
        _dragDistance -= static_cast<float>(direction) * lineHeight;
        ScrollBy(direction);
    }
}

void ScrollingText::Update() {
    // Comes first so that a wheel step in the same frame is limited by the current line count.
    Rebreak();
    Engine::InputSystem* input = Engine::InputSystem::Current();
    auto* area = gameObject().GetComponent<Engine::RectTransform>();
    if (!input || !area || input->mouse().scroll().y == 0.0f)
        return;
    if (area->screenRect().Contains(input->mouse().position()))
        ScrollBy(-static_cast<int>(std::lround(input->mouse().scroll().y)) * _linesPerNotch);
}

void ScrollingText::Rebreak() {
    if (!_lines)
        return;
    const Engine::RectTransform* box = _lines->rectTransform();
    const Engine::Rect rect = box->screenRect();
    const int pixelSize = _lines->pixelSize();
    // The lines are broken again only when the box or the text's size on screen changed.
    if (pixelSize == _brokenPixelSize && rect.size() == _brokenFor)
        return;
    // Stored before the font is tried, so a failure is not repeated every frame.
    _brokenPixelSize = pixelSize;
    _brokenFor = rect.size();
    if (pixelSize <= 0 || !LoadFont()) {
        // Without a usable size or font the whole text counts as one line and is shown uncut.
        _brokenLines = {_fullText};
        _visibleLines = 1;
        _lines->SetText(_fullText);
        return;
    }
    _brokenLines = LinesOf(*_font, Engine::Utf8::Decode(_fullText), pixelSize, rect.width);
    const float lineHeight = _font->LineMetrics(pixelSize).lineHeight;
    // Partly fitting lines are left out: a height of 100 at 24 per line shows 4. At least one line
    // is shown however small the box.
    _visibleLines = std::max(1, static_cast<int>(std::floor(rect.height / lineHeight)));
    // The line number is kept across a new break, not the words on it, and is pulled back if the
    // text now has fewer lines.
    _firstLine = std::clamp(_firstLine, 0, std::max(0, LineCount() - _visibleLines));
    ShowWindow();
}

void ScrollingText::ShowWindow() {
    std::string shown;
    const int end = std::min(LineCount(), _firstLine + _visibleLines);
    for (int i = _firstLine; i < end; ++i) {
        // Breaks go between lines only, so the shown text does not end in an extra empty line.
        if (i > _firstLine)
            shown += '\n';
        shown += _brokenLines[static_cast<std::size_t>(i)];
    }
    if (_lines)
        _lines->SetText(shown);
    if (_moreAbove)
        _moreAbove->SetActive(_firstLine > 0);
    if (_moreBelow)
        _moreBelow->SetActive(end < LineCount());
}

bool ScrollingText::LoadFont() {
    // Loaded on first need and kept. A failure is remembered too, so the file is tried once and
    // the error logged once.
    if (_font || _fontMissing)
        return static_cast<bool>(_font);
    std::string error;
    _font = Engine::Font::Load(Engine::AssetDatabase::FullPath(Engine::InterfacePass::FONT_PATH), error);
    if (!_font) {
        _fontMissing = true;
        Engine::Debug::LogError(Path() + ": a long text cannot be laid out in lines, so it shows unscrolled: " + error);
    }
    return static_cast<bool>(_font);
}

void ScrollingText::Describe(Engine::TypeBuilder<ScrollingText>& type) {
    // Selectable as the base lets the text take the selection itself, which ScrollingList's side
    // links need to lead to it.
    type.Base<Engine::Selectable>()
        .Field("_lines", &ScrollingText::_lines)
        .Field("_moreAbove", &ScrollingText::_moreAbove)
        .Field("_moreBelow", &ScrollingText::_moreBelow)
        .Field("_linesPerNotch", &ScrollingText::_linesPerNotch)
        .Field("_listOnLeft", &ScrollingText::_listOnLeft)
        .Method("SetText", &ScrollingText::SetText);
}

} // namespace UI
