/*
 * Loads the quality levels from JSON the first time they are asked for, then answers from memory.
 * The public methods call EnsureLoaded first; it fills the list, picks the current index from the
 * file's default or the stored preference, and copies that level's sample count. The sample count
 * is kept apart from the index, because SetQualityLevel can change the level while leaving
 * antialiasing as it was. Bad values are logged one by one and replaced by defaults, so the list
 * ends up with at least one level and the index always points into it.
 */
#include "render/QualityLevels.h"

#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"
#include "data/PreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* QUALITY_FILE = "project/quality.json";

void ReportBad(const DataValue& value, const std::string& expected) {
    Debug::LogError(fmt::format("{}: {}: expected {}, found {}; the default is used", QUALITY_FILE, value.Location(),
                                expected, value.Describe()));
}

// A missing key is silent and keeps the default. `accept` both checks and stores the number, and
// stores it only when it returns true, so a refused value leaves the field untouched.
template <typename Accept>
void ReadNumber(const DataValue& level, const char* key, const char* expected, Accept&& accept) {
    const DataValue value = level.Member(key);
    if (!value.exists())
        return;
    if (!value.isNumber() || !accept(value.AsNumber()))
        ReportBad(value, expected);
}

/// Shadows and the film look of a level.
void ReadLook(const DataValue& entry, QualityLevel& level) {
    ReadNumber(entry, "shadowCasters", "a whole number from 0 to 8", [&](double number) {
        // Comparing with the truncated number refuses fractions: 2.5 becomes 2, which differs,
        // while 2.0 passes.
        if (number != static_cast<int>(number) || number < 0 || number > QualityLevels::MAX_SHADOW_CASTERS)
            return false;
        level.shadowCasters = static_cast<int>(number);
        return true;
    });
    ReadNumber(entry, "shadowResolution", "128, 256, 512, 1024 or 2048 pixels", [&](double number) {
        if (number != 128 && number != 256 && number != 512 && number != 1024 && number != 2048)
            return false;
        level.shadowResolution = static_cast<int>(number);
        return true;
    });
    ReadNumber(entry, "shadowFilter", "1, 2 or 3 reads a side", [&](double number) {
        if (number != 1 && number != 2 && number != 3)
            return false;
        level.shadowFilter = static_cast<int>(number);
        return true;
    });
    ReadNumber(entry, "vignette", "a number from 0 to 1", [&](double number) {
        if (number < 0.0 || number > 1.0)
            return false;
        level.vignette = static_cast<float>(number);
        return true;
    });
    if (const DataValue maps = entry.Member("surfaceMaps"); maps.isBool())
        level.surfaceMaps = maps.AsBool();
    else if (maps.exists())
        ReportBad(maps, "true or false");
    ReadNumber(entry, "filmGrain", "a number from 0 to 1", [&](double number) {
        if (number < 0.0 || number > 1.0)
            return false;
        level.filmGrain = static_cast<float>(number);
        return true;
    });
}

// Returns a level even for a broken entry, so the levels after it keep the indices they have in
// the file.
QualityLevel ReadLevel(const DataValue& entry, int index) {
    QualityLevel level;
    level.name = fmt::format("Level {}", index);
    if (!entry.isObject()) {
        ReportBad(entry, "an object with the level's name and settings");
        return level;
    }
    if (const DataValue name = entry.Member("name"); name.isString())
        level.name = name.AsString();
    else if (name.exists())
        ReportBad(name, "a text");
    ReadNumber(entry, "resolutionScale", "a number from 0.25 to 2", [&](double number) {
        if (number < 0.25 || number > 2.0)
            return false;
        level.resolutionScale = static_cast<float>(number);
        return true;
    });
    ReadNumber(entry, "pixelLightCount", "a whole number from 0 to 8", [&](double number) {
        if (number != static_cast<int>(number) || number < 0 || number > QualityLevels::MAX_PIXEL_LIGHTS)
            return false;
        level.pixelLightCount = static_cast<int>(number);
        return true;
    });
    ReadNumber(entry, "antiAliasing", "0, 2, 4 or 8 samples", [&](double number) {
        if (number != 0 && number != 2 && number != 4 && number != 8)
            return false;
        level.antiAliasing = static_cast<int>(number);
        return true;
    });
    ReadLook(entry, level);
    return level;
}

} // namespace

void QualityLevels::EnsureLoaded() {
    if (_loaded)
        return;
    // Set before reading, so a missing or broken file is logged once and not read again at each
    // question until Reload.
    _loaded = true;
    _levels.clear();
    _current = 0;
    std::string error;
    auto document = JsonDocument::Load(AssetDatabase::FullPath(QUALITY_FILE), QUALITY_FILE, error);
    const DataValue levels = document ? document->Root().Member("levels") : DataValue();
    if (!document)
        Debug::LogError(fmt::format("Quality levels: {}; only a default level is available", error));
    else if (!levels.isArray() || levels.size() == 0)
        ReportBad(levels, "\"levels\": a list of quality levels");
    for (std::size_t i = 0; levels.isArray() && i < levels.size(); ++i)
        _levels.push_back(ReadLevel(levels[i], static_cast<int>(i)));
    // Keeps the list from being empty, which indexing with `_current` relies on.
    if (_levels.empty())
        _levels.emplace_back();
    if (document) {
        const DataValue chosen = document->Root().Member("defaultLevel");
        if (chosen.isInteger() && chosen.AsNumber() >= 0 && chosen.AsNumber() < static_cast<double>(_levels.size()))
            _current = static_cast<int>(chosen.AsNumber());
        else if (chosen.exists())
            ReportBad(chosen, fmt::format("the index of one of the {} levels", _levels.size()));
    }
    // The remembered choice wins over the file's default. This has to follow the filling of
    // `_levels`, since StoredLevel checks the index against its size.
    if (const std::optional<int> stored = StoredLevel())
        _current = *stored;
    // Taken last, so that the samples match the level finally chosen.
    _antiAliasing = _levels[_current].antiAliasing;
}

std::optional<int> QualityLevels::StoredLevel() const {
    if (!_preferences || !_preferences->HasKey(STORED_LEVEL_KEY))
        return std::nullopt;
    const std::string text = _preferences->GetString(STORED_LEVEL_KEY);
    int level = -1;
    // The whole text must be a number: for "2x" the parse stops at the x, `end` is not the end of
    // the text, and the value is refused. The same test refuses an empty text.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (failure != std::errc() || end != text.data() + text.size() || level < 0 ||
        level >= static_cast<int>(_levels.size())) {
        Debug::LogWarning(fmt::format("The stored rendering quality '{}' is not one of the {} levels; the default "
                                      "level is used.",
                                      text, _levels.size()));
        return std::nullopt;
    }
    return level;
}

int QualityLevels::GetQualityLevel() {
    EnsureLoaded();
    return _current;
}

void QualityLevels::SetQualityLevel(int index, bool applyExpensiveChanges) {
    EnsureLoaded();
    if (index < 0 || index >= static_cast<int>(_levels.size())) {
        Debug::LogError(fmt::format("QualitySettings::SetQualityLevel({}): there are {} quality levels (0 to {}); "
                                    "the level stays {}.",
                                    index, _levels.size(), _levels.size() - 1, _current));
        return;
    }
    _current = index;
    // A cheap change ends here: the new level is in effect, but its antialiasing is not, and the
    // choice is not remembered for the next start.
    if (!applyExpensiveChanges)
        return;
    _antiAliasing = _levels[index].antiAliasing;
    if (_preferences)
        _preferences->SetString(STORED_LEVEL_KEY, std::to_string(index));
}

const std::vector<QualityLevel>& QualityLevels::levels() {
    EnsureLoaded();
    return _levels;
}

// The reference points into `_levels`, so it holds until a Reload is followed by another question,
// which refills the list.
const QualityLevel& QualityLevels::current() {
    EnsureLoaded();
    return _levels[_current];
}

int QualityLevels::antiAliasing() {
    EnsureLoaded();
    return _antiAliasing;
}

} // namespace Engine
