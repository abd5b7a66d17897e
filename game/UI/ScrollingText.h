#pragma once

#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/IDragHandler.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Font;
}

namespace UI {

class ScrollingList;

/// A long text in a box: it wraps at the box's width and shows as many whole lines as the box holds, starting at the
/// scrolled-to line. Scrolled by the mouse wheel over it, by dragging on it (touch or mouse) and, once selected by
/// keyboard or gamepad navigation, by the up and down steps (a step past either end hands the selection on). A step
/// left goes back to the entry of the list beside it, when one is set.
class ScrollingText : public Engine::Selectable, public Engine::IDragHandler {
public:
    ScrollingText();
    ~ScrollingText() override;

    /// The whole text; shown from its first line.
    void SetText(const std::string& text);
    const std::string& FullText() const { return _fullText; }
    int FirstLine() const { return _firstLine; }
    int LineCount() const { return static_cast<int>(_brokenLines.size()); }
    int VisibleLines() const { return _visibleLines; }
    /// Moves the window by whole lines, within the text; false when it could not move.
    bool ScrollBy(int lines);

    bool HandleMove(Engine::MoveDirection direction) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<ScrollingText>& type);

private:
    void Rebreak();
    void ShowWindow();
    bool LoadFont();

    /// Draws the lines in view; its rectangle is the box.
    Engine::Ref<Engine::Text> _lines;
    /// Shown while there is more text above or below the box.
    Engine::Ref<Engine::GameObject> _moreAbove;
    Engine::Ref<Engine::GameObject> _moreBelow;
    /// Lines one mouse-wheel notch moves.
    int _linesPerNotch = 2;
    /// The list beside the text, on its left: a step left goes back to its entry.
    Engine::Ref<ScrollingList> _listOnLeft;

    std::string _fullText;
    std::vector<std::string> _brokenLines;
    int _firstLine = 0;
    int _visibleLines = 1;
    float _dragDistance = 0.0f;
    /// The box and text size the lines were broken for, in screen pixels.
    glm::vec2 _brokenFor{0.0f};
    int _brokenPixelSize = 0;
    std::unique_ptr<Engine::Font> _font;
    bool _fontMissing = false;
};

} // namespace UI
