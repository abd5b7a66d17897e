/*
 * Splits a subtitle text into rows and shows them one after another over the length of its clip.
 * ShowSubtitles clears the view, fills _substrings and _pause, and only then starts ShowRows,
 * which reads both and creates one row per pause. Each row then moves and removes itself through
 * SubtitleRow. Row length is counted in 16-bit units while the text is cut at UTF-8 byte offsets;
 * TextUnit links the two.
 */
#include "Subtitles/Subtitles_View.h"

#include "Subtitles/SubtitleRow.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/Utf8.h"
#include "core/World.h"
#include "data/Instantiate.h"
#include "data/Template.h"
#include "data/Trace.h"
#include "ui/Text.h"

#include <algorithm>
#include <cstdint>

namespace {

/// One 16-bit unit of the text, as the row split counts: the bytes of the character it belongs to, and whether it
/// is the first half of a character that takes two.
struct TextUnit {
    std::size_t byteStart = 0;
    std::size_t byteEnd = 0;
    bool firstOfPair = false;
    bool isSpace = false;
};

constexpr char32_t FIRST_BEYOND_BASIC_PLANE = 0x10000;

std::vector<TextUnit> UnitsOf(std::string_view text) {
    std::vector<TextUnit> units;
    for (std::size_t at = 0; at < text.size();) {
        const Engine::Utf8::Character character = Engine::Utf8::Front(text.substr(at));
        const TextUnit unit{at, at + character.Length, false, character.Valid && character.CodePoint == U' '};
        if (character.Valid && character.CodePoint >= FIRST_BEYOND_BASIC_PLANE) {
            // Both halves carry the whole character's byte range, so a row that starts or ends on
            // either takes complete bytes. A four-byte character at offset 0 gives two units, each
            // spanning 0 to 4.
            units.push_back({unit.byteStart, unit.byteEnd, true, false});
            units.push_back(unit);
        } else {
            units.push_back(unit);
        }
        at += character.Length;
    }
    return units;
}

/// The last position of the row that starts at `start`, and the start of the next one.
std::size_t RowEnd(const std::vector<TextUnit>& units, std::size_t start, std::size_t window) {
    const std::size_t end = start + window;
    // Searches back from end to start, both included, and leaves the space in the row it closes.
    // With a window of 5, "Hello big world" splits into "Hello ", "big " and "world".
    for (std::size_t position = end + 1; position-- > start;)
        if (units[position].isSpace)
            return position;
    // Ending on the first half of a two-unit character would cut it in two: end before it, or after it when it is
    // all the row has.
    if (units[end].firstOfPair)
        return end > start ? end - 1 : end + 1;
    return end;
}

} // namespace

std::vector<std::string> Subtitles_View::SplitIntoRows(std::string_view text, int rowLenght) {
    const std::vector<TextUnit> units = UnitsOf(text);
    // A negative length becomes 0 before the unsigned cast; each row then holds one character.
    const std::size_t window = static_cast<std::size_t>(std::max(rowLenght, 0));
    std::vector<std::string> rows;
    for (std::size_t start = 0; start < units.size();) {
        // There is at least one unit here, so the subtraction cannot wrap. When this is false,
        // start + window is a valid index, which RowEnd needs.
        const bool lastRow = start + window >= units.size() - 1;
        const std::size_t end = lastRow ? units.size() - 1 : RowEnd(units, start, window);
        rows.emplace_back(text.substr(units[start].byteStart, units[end].byteEnd - units[start].byteStart));
        start = end + 1;
    }
    return rows;
}

void Subtitles_View::ShowSubtitles(const std::string& subtitles, float clipLenght) {
    PrepareSubtitlesView();
    if (subtitles.empty())
        return;
    _substrings = SplitIntoRows(subtitles, rowLenght);
    // Text that is not empty gives at least one row, so the divisor is not zero. A 6 second clip
    // in 3 rows gives 2 seconds each.
    _pause = clipLenght / static_cast<float>(_substrings.size());
    Engine::Trace::Write(
        "subtitles_shown",
        {{"text", subtitles}, {"rows", static_cast<std::int64_t>(_substrings.size())}, {"length", clipLenght}});
    _showRows = StartCoroutine(ShowRows());
}

void Subtitles_View::PrepareSubtitlesView() {
    // Stopped first, so that ShowRows neither adds a row of the former text nor walks _substrings
    // while it is replaced.
    StopCoroutine(_showRows);
    _showRows = {};
    Engine::Transform& view = transform();
    for (std::size_t i = 0; i < view.childCount(); ++i)
        Engine::World::Current().Destroy(view.GetChild(i).gameObject());
}

Engine::Routine Subtitles_View::ShowRows() {
    for (std::size_t i = 0; i < _substrings.size(); ++i) {
        CreateRow(_substrings[i]);
        co_await Engine::WaitForSeconds{_pause};
    }
}

void Subtitles_View::CreateRow(const std::string& row) {
    if (!rowTemplate) {
        Engine::Debug::LogError(Path() + ": Subtitles_View has no rowTemplate; subtitles cannot be shown");
        return;
    }
    Engine::GameObject* instance = Engine::Instantiate(*rowTemplate, &transform());
    _rowInstance = instance;
    if (!instance)
        return;
    if (auto* text = instance->GetComponentInChildren<Engine::Text>(true))
        text->SetText(row);
    // The row gets the same pause, so its first rise ends about when the next row is created: with
    // 2 seconds it rests for 1.6 and rises for 0.4.
    if (auto* moving = instance->GetComponent<SubtitleRow>())
        moving->HideRow(distanceBetweenRows, _pause);
}

void Subtitles_View::Describe(Engine::TypeBuilder<Subtitles_View>& type) {
    type.Base<Engine::Behaviour>()
        .Field("rowLenght", &Subtitles_View::rowLenght)
        .Field("rowTemplate", &Subtitles_View::rowTemplate)
        .Field("distanceBetweenRows", &Subtitles_View::distanceBetweenRows);
}
