#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "data/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Template;
} // namespace Engine

/// The player's subtitles: a spoken line shown as short rows, one after another, paced over the line's audio. Each
/// row rises two steps and vanishes (SubtitleRow), so at most two rows rest on screen, the newer below.
class Subtitles_View : public Engine::MonoBehaviour {
public:
    /// Width of the window in which a row break is looked for, in 16-bit text units (so a Cyrillic text breaks
    /// where a Latin one of the same length does, and a character beyond the basic plane counts two).
    int rowLenght = 25;
    /// One row: a text and a SubtitleRow.
    Engine::Template* rowTemplate = nullptr;
    /// How far a row rises in each of its two steps, in interface units.
    int distanceBetweenRows = 75;

    /// Replaces whatever is shown with `subtitles`, its rows paced over `clipLenght` seconds of game time.
    /// An empty text only clears the view.
    void ShowSubtitles(const std::string& subtitles, float clipLenght);
    /// Stops the rows' pacing and destroys every row (at the end of the frame).
    void PrepareSubtitlesView();

    /// The rows of the line on show.
    const std::vector<std::string>& Substrings() const { return _substrings; }
    /// Seconds between two rows.
    float Pause() const { return _pause; }

    /// Splits a text into rows: each row ends at the last space within `rowLenght` + 1 text units of its start
    /// (keeping the space), or, when that window holds none, after the whole window; the last row runs to the end.
    /// A row never ends inside a character that takes two units.
    static std::vector<std::string> SplitIntoRows(std::string_view text, int rowLenght);

    static void Describe(Engine::TypeBuilder<Subtitles_View>& type);

private:
    Engine::Routine ShowRows();
    void CreateRow(const std::string& row);

    std::vector<std::string> _substrings;
    Engine::Ref<Engine::GameObject> _rowInstance;
    float _pause = 0.0f;
    Engine::Coroutine _showRows;
};
