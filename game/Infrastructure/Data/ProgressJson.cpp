#include "Infrastructure/Data/ProgressJson.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "StaticData/ComplexityData.h"
#include "core/Debug.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace Infrastructure::Data {

namespace {

using Json = nlohmann::json;

// ---- writing ----

void WriteValue(std::string& out, const Vector3Data& data);
void WriteValue(std::string& out, const WorldData& data);
void WriteValue(std::string& out, const ItemProgress& progress);
void WriteValue(std::string& out, const NoteProgress& progress);
void WriteValue(std::string& out, const QuestProgress& progress);
void WriteValue(std::string& out, const StaticData::ComplexityData& data);
void WriteValue(std::string& out, const GameProgress& progress);
void WriteValue(std::string& out, const SettingsProgress& progress);
void WriteValue(std::string& out, const PlayerProgress& progress);

void WriteValue(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void WriteValue(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void WriteValue(std::string& out, const std::string& value) {
    // The library's escaping, so that what is written is exactly what the reader accepts; bytes that are not UTF-8
    // become U+FFFD rather than making the whole record unreadable.
    out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void WriteFloat(std::string& out, float value, std::string_view key) {
    if (!std::isfinite(value)) {
        Engine::Debug::LogWarning(fmt::format("Save record: {} is {}, written as 0.0", key, value));
        value = 0.0f;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

template <typename T> void WriteValue(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        WriteValue(out, list[i]);
    }
    out += ']';
}

void WriteValue(std::string& out, const std::shared_ptr<StaticData::ComplexityData>& data) {
    if (data)
        WriteValue(out, *data);
    else
        out += "null";
}

/// Writes one JSON object's members in the order they are added.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : _out(out) { _out += '{'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;
    ~ObjectWriter() { _out += '}'; }

    template <typename T> ObjectWriter& Field(std::string_view key, const T& value) {
        Key(key);
        if constexpr (std::is_enum_v<T>)
            WriteValue(_out, static_cast<int>(value));
        else
            WriteValue(_out, value);
        return *this;
    }

    ObjectWriter& Field(std::string_view key, float value) {
        Key(key);
        WriteFloat(_out, value, key);
        return *this;
    }

private:
    void Key(std::string_view key) {
        if (!_first)
            _out += ',';
        _first = false;
        _out += '"';
        _out += key;
        _out += "\":";
    }

    std::string& _out;
    bool _first = true;
};

void WriteValue(std::string& out, const Vector3Data& data) {
    ObjectWriter(out).Field("X", data.X).Field("Y", data.Y).Field("Z", data.Z);
}

void WriteValue(std::string& out, const WorldData& data) {
    ObjectWriter(out).Field("LevelName", data.LevelName).Field("Position", data.Position);
}

void WriteValue(std::string& out, const ItemProgress& progress) {
    ObjectWriter(out).Field("Id", progress.Id).Field("ItemStatus", progress.ItemStatus);
}

void WriteValue(std::string& out, const NoteProgress& progress) {
    ObjectWriter(out).Field("Id", progress.Id).Field("Status", progress.Status);
}

void WriteValue(std::string& out, const QuestProgress& progress) {
    ObjectWriter(out).Field("Id", progress.Id).Field("Status", progress.Status);
}

void WriteValue(std::string& out, const StaticData::ComplexityData& data) {
    ObjectWriter(out)
        .Field("WalkingSpeed", data.WalkingSpeed)
        .Field("RunningSpeed", data.RunningSpeed)
        .Field("LookingAngle", data.LookingAngle)
        .Field("LookingDistance", data.LookingDistance)
        .Field("HearingRadius", data.HearingRadius)
        .Field("CooldownTime", data.CooldownTime);
}

void WriteValue(std::string& out, const GameProgress& progress) {
    ObjectWriter(out)
        .Field("CurrentScene", progress.CurrentScene)
        .Field("PositionOnLevels", progress.PositionOnLevels)
        .Field("CompletedDialogues", progress.CompletedDialogues)
        .Field("Quests", progress.Quests)
        .Field("Notes", progress.Notes)
        .Field("SavedItems", progress.SavedItems)
        .Field("Code", progress.Code)
        .Field("IsLockOpen", progress.IsLockOpen)
        .Field("Complexity", progress.Complexity)
        .Field("ActiveSpell", progress.ActiveSpell);
}

void WriteValue(std::string& out, const SettingsProgress& progress) {
    ObjectWriter(out)
        .Field("Sencitivity", progress.Sencitivity)
        .Field("MusicVolume", progress.MusicVolume)
        .Field("SoundsVolume", progress.SoundsVolume)
        .Field("LocaleIndex", progress.LocaleIndex)
        .Field("QualityLevel", progress.QualityLevel);
}

void WriteValue(std::string& out, const PlayerProgress& progress) {
    ObjectWriter(out).Field("GameProgress", progress.GameProgress).Field("SettingsProgress", progress.SettingsProgress);
}

template <typename T> std::string WriteRecord(const T& record) {
    std::string out;
    out.reserve(512);
    WriteValue(out, record);
    return out;
}

// ---- parsing ----

/// Builds the document like the library does, except that a decimal number is read straight to the nearest 32-bit
/// float when it fits one: going through double first can round twice and miss the float that was written.
class FloatExactDomBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit FloatExactDomBuilder(Json& root) : json_sax_dom_parser(root, false) {}

    bool number_float(double value, const std::string& text) {
        float single = 0.0f;
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, single);
        if (result.ec == std::errc() && result.ptr == end)
            value = single;
        return json_sax_dom_parser::number_float(value, text);
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& exception) {
        std::string_view what = exception.what();
        // The library's message starts with its own error code in brackets.
        if (const auto close = what.find("] "); close != std::string_view::npos)
            what.remove_prefix(close + 2);
        Error = fmt::format("not valid JSON: {}", what);
        return json_sax_dom_parser::parse_error(position, lastToken, exception);
    }

    std::string Error;
};

bool Parse(std::string_view text, Json& root, std::string& error) {
    FloatExactDomBuilder builder(root);
    try {
        if (Json::sax_parse(text.data(), text.data() + text.size(), &builder))
            return true;
        error = builder.Error.empty() ? std::string("not valid JSON") : builder.Error;
    } catch (const Json::exception& exception) {
        error = fmt::format("not valid JSON: {}", exception.what());
    }
    return false;
}

// ---- reading the document into records ----

/// Thrown and caught inside this file only: the first thing in the document that does not fit the record.
struct FieldError {
    std::string Message;
};

std::string Where(const std::string& path) {
    return path.empty() ? std::string("the top level") : path;
}

[[noreturn]] void Fail(const std::string& path, std::string_view expected, const Json& found) {
    throw FieldError{fmt::format("expected {} at {}, found {}", expected, Where(path), found.type_name())};
}

[[noreturn]] void FailRange(const std::string& path, std::string_view expected, const Json& found) {
    throw FieldError{fmt::format("expected {} at {}, found {}", expected, Where(path), found.dump())};
}

void RequireObject(const Json& node, const std::string& path) {
    if (!node.is_object())
        Fail(path, "an object", node);
}

void ReadValue(const Json& node, const std::string& path, bool& out) {
    if (!node.is_boolean())
        Fail(path, "true or false", node);
    out = node.get<bool>();
}

void ReadValue(const Json& node, const std::string& path, int& out) {
    if (!node.is_number_integer())
        Fail(path, "an integer", node);
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    const bool fits = node.is_number_unsigned() ? node.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                                                : node.get<std::int64_t>() >= low && node.get<std::int64_t>() <= high;
    if (!fits)
        FailRange(path, "a 32-bit integer", node);
    out = static_cast<int>(node.get<std::int64_t>());
}

void ReadValue(const Json& node, const std::string& path, float& out) {
    if (node.is_number_float()) {
        // Exact when the number was read as a float; larger ones do not fit, smaller ones round to zero.
        const double value = node.get<double>();
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
            FailRange(path, "a number within the 32-bit float range", node);
        out = static_cast<float>(value);
    } else if (node.is_number_unsigned()) {
        out = static_cast<float>(node.get<std::uint64_t>());
    } else if (node.is_number_integer()) {
        out = static_cast<float>(node.get<std::int64_t>());
    } else {
        Fail(path, "a number", node);
    }
}

void ReadValue(const Json& node, const std::string& path, std::string& out) {
    if (!node.is_string())
        Fail(path, "a string", node);
    out = node.get<std::string>();
}

template <typename Enum, Enum Last>
void ReadEnum(const Json& node, const std::string& path, Enum& out, std::string_view name) {
    int value = 0;
    ReadValue(node, path, value);
    if (value < 0 || value > static_cast<int>(Last))
        FailRange(path, fmt::format("{} (0 to {})", name, static_cast<int>(Last)), node);
    out = static_cast<Enum>(value);
}

template <typename T> void ReadField(const Json& object, const std::string& path, const char* key, T& out);

void ReadValue(const Json& node, const std::string& path, Vector3Data& out) {
    RequireObject(node, path);
    ReadField(node, path, "X", out.X);
    ReadField(node, path, "Y", out.Y);
    ReadField(node, path, "Z", out.Z);
}

void ReadValue(const Json& node, const std::string& path, WorldData& out) {
    RequireObject(node, path);
    ReadField(node, path, "LevelName", out.LevelName);
    ReadField(node, path, "Position", out.Position);
}

void ReadValue(const Json& node, const std::string& path, ItemProgress& out) {
    RequireObject(node, path);
    ReadField(node, path, "Id", out.Id);
    if (const auto it = node.find("ItemStatus"); it != node.end())
        ReadEnum<ItemStatus, ItemStatus::Used>(*it, path + "/ItemStatus", out.ItemStatus, "an ItemStatus");
}

void ReadValue(const Json& node, const std::string& path, NoteProgress& out) {
    RequireObject(node, path);
    ReadField(node, path, "Id", out.Id);
    if (const auto it = node.find("Status"); it != node.end())
        ReadEnum<NoteStatus, NoteStatus::Taken>(*it, path + "/Status", out.Status, "a NoteStatus");
}

void ReadValue(const Json& node, const std::string& path, QuestProgress& out) {
    RequireObject(node, path);
    ReadField(node, path, "Id", out.Id);
    if (const auto it = node.find("Status"); it != node.end())
        ReadEnum<QuestStatus, QuestStatus::Done>(*it, path + "/Status", out.Status, "a QuestStatus");
}

void ReadValue(const Json& node, const std::string& path, StaticData::ComplexityData& out) {
    RequireObject(node, path);
    ReadField(node, path, "WalkingSpeed", out.WalkingSpeed);
    ReadField(node, path, "RunningSpeed", out.RunningSpeed);
    ReadField(node, path, "LookingAngle", out.LookingAngle);
    ReadField(node, path, "LookingDistance", out.LookingDistance);
    ReadField(node, path, "HearingRadius", out.HearingRadius);
    ReadField(node, path, "CooldownTime", out.CooldownTime);
}

void ReadValue(const Json& node, const std::string& path, std::shared_ptr<StaticData::ComplexityData>& out) {
    if (node.is_null()) {
        out.reset();
        return;
    }
    auto data = std::make_shared<StaticData::ComplexityData>();
    ReadValue(node, path, *data);
    out = std::move(data);
}

template <typename T> void ReadValue(const Json& node, const std::string& path, std::vector<T>& out) {
    if (!node.is_array())
        Fail(path, "an array", node);
    std::vector<T> list;
    list.reserve(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) {
        T item{};
        ReadValue(node[i], fmt::format("{}/{}", path, i), item);
        list.push_back(std::move(item));
    }
    out = std::move(list);
}

void ReadValue(const Json& node, const std::string& path, GameProgress& out) {
    RequireObject(node, path);
    ReadField(node, path, "CurrentScene", out.CurrentScene);
    ReadField(node, path, "PositionOnLevels", out.PositionOnLevels);
    ReadField(node, path, "CompletedDialogues", out.CompletedDialogues);
    ReadField(node, path, "Quests", out.Quests);
    ReadField(node, path, "Notes", out.Notes);
    ReadField(node, path, "SavedItems", out.SavedItems);
    ReadField(node, path, "Code", out.Code);
    ReadField(node, path, "IsLockOpen", out.IsLockOpen);
    ReadField(node, path, "Complexity", out.Complexity);
    ReadField(node, path, "ActiveSpell", out.ActiveSpell);
}

void ReadValue(const Json& node, const std::string& path, SettingsProgress& out) {
    RequireObject(node, path);
    ReadField(node, path, "Sencitivity", out.Sencitivity);
    ReadField(node, path, "MusicVolume", out.MusicVolume);
    ReadField(node, path, "SoundsVolume", out.SoundsVolume);
    ReadField(node, path, "LocaleIndex", out.LocaleIndex);
    ReadField(node, path, "QualityLevel", out.QualityLevel);
}

void ReadValue(const Json& node, const std::string& path, PlayerProgress& out) {
    RequireObject(node, path);
    ReadField(node, path, "GameProgress", out.GameProgress);
    ReadField(node, path, "SettingsProgress", out.SettingsProgress);
}

/// A missing key leaves the constructor's default in place.
template <typename T> void ReadField(const Json& object, const std::string& path, const char* key, T& out) {
    if (const auto it = object.find(key); it != object.end())
        ReadValue(*it, path + "/" + key, out);
}

} // namespace

std::string ProgressJson::Write(const PlayerProgress& progress) {
    return WriteRecord(progress);
}
std::string ProgressJson::Write(const GameProgress& progress) {
    return WriteRecord(progress);
}
std::string ProgressJson::Write(const SettingsProgress& progress) {
    return WriteRecord(progress);
}
std::string ProgressJson::Write(const WorldData& data) {
    return WriteRecord(data);
}
std::string ProgressJson::Write(const Vector3Data& data) {
    return WriteRecord(data);
}
std::string ProgressJson::Write(const ItemProgress& progress) {
    return WriteRecord(progress);
}
std::string ProgressJson::Write(const NoteProgress& progress) {
    return WriteRecord(progress);
}
std::string ProgressJson::Write(const QuestProgress& progress) {
    return WriteRecord(progress);
}
std::string ProgressJson::Write(const StaticData::ComplexityData& data) {
    return WriteRecord(data);
}

template <typename T> std::unique_ptr<T> ProgressJson::Read(std::string_view json, std::string& error) {
    error.clear();
    if (json.empty())
        return nullptr;
    Json root;
    if (!Parse(json, root, error))
        return nullptr;
    auto record = std::make_unique<T>();
    try {
        ReadValue(root, "", *record);
    } catch (const FieldError& failure) {
        error = failure.Message;
        return nullptr;
    }
    return record;
}

template std::unique_ptr<PlayerProgress> ProgressJson::Read<PlayerProgress>(std::string_view, std::string&);
template std::unique_ptr<GameProgress> ProgressJson::Read<GameProgress>(std::string_view, std::string&);
template std::unique_ptr<SettingsProgress> ProgressJson::Read<SettingsProgress>(std::string_view, std::string&);
template std::unique_ptr<WorldData> ProgressJson::Read<WorldData>(std::string_view, std::string&);
template std::unique_ptr<Vector3Data> ProgressJson::Read<Vector3Data>(std::string_view, std::string&);
template std::unique_ptr<ItemProgress> ProgressJson::Read<ItemProgress>(std::string_view, std::string&);
template std::unique_ptr<NoteProgress> ProgressJson::Read<NoteProgress>(std::string_view, std::string&);
template std::unique_ptr<QuestProgress> ProgressJson::Read<QuestProgress>(std::string_view, std::string&);
template std::unique_ptr<StaticData::ComplexityData> ProgressJson::Read<StaticData::ComplexityData>(std::string_view,
                                                                                                    std::string&);

} // namespace Infrastructure::Data
