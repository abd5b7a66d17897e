/*
 * Turns the save records into compact JSON text and back. Writing goes from WriteRecord through
 * the WriteValue overloads, which append to one shared string, with ObjectWriter setting braces,
 * commas and keys. Reading pulls values out of a ProgressReader: MemberReader steps through an
 * object, a ReadMembers overload offers the current member to the record's fields, and ReadValue
 * converts by the field's type. Keys are spelled out once for writing and once for reading, so
 * both lists must change together. A misfit anywhere is thrown as a Failure, which Read turns into
 * null and a message.
 */
#include "Infrastructure/Data/ProgressJson.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Data/ProgressReader.h"
#include "StaticData/ComplexityData.h"
#include "core/Debug.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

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

// The longest int, -2147483648, takes 11 characters, so the buffer cannot be too small. No
// terminator is written, hence the append up to result.ptr.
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

// The key serves the warning alone; it has already been written when this is called.
void WriteFloat(std::string& out, float value, std::string_view key) {
    if (!std::isfinite(value)) {
        Engine::Debug::LogWarning(fmt::format("Save record: {} is {}, written as 0.0", key, value));
        value = 0.0f;
    }
    // Without a format argument to_chars gives the shortest digits that read back to the same
    // float, and may choose an exponent, as in 1e+20.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // Marks whole values as floats: 2 becomes 2.0, while 0.5 and 1e+20 stay as they are. It also
    // keeps the sign of negative zero: -0 would be read back through the integer path as plain 0,
    // but -0.0 is not.
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

// Each element goes to the overload for its own type, so a list of records becomes nested objects.
// The ints 1 and 2 give [1,2], and an empty list gives [].
template <typename T> void WriteValue(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        WriteValue(out, list[i]);
    }
    out += ']';
}

// An absent value is still written, so the key is present in the text either way.
void WriteValue(std::string& out, const std::shared_ptr<StaticData::ComplexityData>& data) {
    if (data)
        WriteValue(out, *data);
    else
        out += "null";
}

/// Writes one JSON object's members in the order they are added.
class ObjectWriter {
public:
    // The braces follow the writer's lifetime: the constructor opens the object and the destructor
    // closes it. Used as a temporary, it closes at the end of the full statement, after the last
    // Field of the chain.
    explicit ObjectWriter(std::string& out) : _out(out) { _out += '{'; }
    // A copy would add a second closing brace when destroyed.
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;
    ~ObjectWriter() { _out += '}'; }

    template <typename T> ObjectWriter& Field(std::string_view key, const T& value) {
        Key(key);
        // A scoped enumeration does not convert to int by itself, so it is cast here:
        // ItemStatus::Used is stored as 2.
        if constexpr (std::is_enum_v<T>)
            WriteValue(_out, static_cast<int>(value));
        else
            WriteValue(_out, value);
        return *this;
    }

    // For a float this plain overload wins over the template above, which leads to WriteFloat and
    // lets its warning name the field.
    ObjectWriter& Field(std::string_view key, float value) {
        Key(key);
        WriteFloat(_out, value, key);
        return *this;
    }

private:
    // The key is copied without escaping, so it must hold no quote, backslash or control
    // character. The comma goes before every key but the first, which leaves none trailing.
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

// Id 7 with status Used gives {"Id":7,"ItemStatus":2}.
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

// The order of the calls is the order in the text. A key renamed here but not in the matching
// ReadMembers would be skipped on reading, and the field would fall back to its default.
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
    // Merely a starting capacity to save early reallocations; longer records grow the string as
    // usual.
    out.reserve(512);
    WriteValue(out, record);
    return out;
}

// ---- reading ----

class MemberReader;

void ReadMembers(MemberReader& member, Vector3Data& out);
void ReadMembers(MemberReader& member, WorldData& out);
void ReadMembers(MemberReader& member, ItemProgress& out);
void ReadMembers(MemberReader& member, NoteProgress& out);
void ReadMembers(MemberReader& member, QuestProgress& out);
void ReadMembers(MemberReader& member, StaticData::ComplexityData& out);
void ReadMembers(MemberReader& member, GameProgress& out);
void ReadMembers(MemberReader& member, SettingsProgress& out);
void ReadMembers(MemberReader& member, PlayerProgress& out);

/// A record stored as a JSON object of its fields.
template <typename T>
concept StoredRecord = requires(MemberReader& member, T& record) {
    // Satisfied by the types that have a ReadMembers overload. Those take the record by non-const
    // reference, so an int or a string cannot slip in through a conversion.
    ReadMembers(member, record);
};

// Declared ahead of MemberReader and the list reader, whose templates call ReadValue and pick the
// overload by the type of the field or element.
void ReadValue(ProgressReader& reader, bool& out);
void ReadValue(ProgressReader& reader, int& out);
void ReadValue(ProgressReader& reader, float& out);
void ReadValue(ProgressReader& reader, std::string& out);
void ReadValue(ProgressReader& reader, ItemStatus& out);
void ReadValue(ProgressReader& reader, NoteStatus& out);
void ReadValue(ProgressReader& reader, QuestStatus& out);
void ReadValue(ProgressReader& reader, std::shared_ptr<StaticData::ComplexityData>& out);
template <typename T> void ReadValue(ProgressReader& reader, std::vector<T>& out);
template <StoredRecord T> void ReadValue(ProgressReader& reader, T& out);

/// Walks the members of one JSON object and hands each to the field of the same name; a member that names no field is
/// skipped, and a field without a member keeps its value.
class MemberReader {
public:
    // Consumes the opening brace, or throws when the next value is not an object.
    explicit MemberReader(ProgressReader& reader) : _reader(reader) { _reader.BeginObject(); }

    // Moves to the next member, false at the closing brace. A member that no Field call claimed
    // still has its value unread, and it must be skipped first, or the reader would look for a
    // comma where that value stands. On the first call there is nothing to skip.
    bool Next() {
        if (_started && !_matched)
            _reader.Skip();
        _started = true;
        _matched = false;
        return _reader.NextMember();
    }

    // Reads the value if the current member has this key, otherwise does nothing. In a chain X, Y,
    // Z with the member Y, the first call passes, the second reads, and the third stops at
    // _matched.
    template <typename T> MemberReader& Field(std::string_view key, T& out) {
        if (!_matched && _reader.Key() == key) {
            _matched = true;
            ReadValue(_reader, out);
        }
        return *this;
    }

private:
    ProgressReader& _reader;
    bool _started = false;
    bool _matched = false;
};

void ReadValue(ProgressReader& reader, bool& out) {
    out = reader.ReadBool();
}

void ReadValue(ProgressReader& reader, int& out) {
    out = reader.ReadInt();
}

void ReadValue(ProgressReader& reader, float& out) {
    out = reader.ReadFloat();
}

void ReadValue(ProgressReader& reader, std::string& out) {
    out = reader.ReadString();
}

// LAST is the highest enumerator, and the values must run from 0 up to it without gaps. For
// ItemStatus 0 to 2 are accepted and 3 is refused. An enumerator added behind LAST needs the
// argument in the caller changed too, or its saved number would be refused.
template <auto LAST> void ReadEnum(ProgressReader& reader, decltype(LAST)& out, std::string_view name) {
    const int value = reader.ReadInt();
    if (value < 0 || value > static_cast<int>(LAST))
        reader.Refuse(fmt::format("{} (0 to {})", name, static_cast<int>(LAST)), std::to_string(value));
    // Refuse throws, so this cast sees just numbers within the range.
    out = static_cast<decltype(LAST)>(value);
}

void ReadValue(ProgressReader& reader, ItemStatus& out) {
    ReadEnum<ItemStatus::Used>(reader, out, "an ItemStatus");
}

void ReadValue(ProgressReader& reader, NoteStatus& out) {
    ReadEnum<NoteStatus::Taken>(reader, out, "a NoteStatus");
}

void ReadValue(ProgressReader& reader, QuestStatus& out) {
    ReadEnum<QuestStatus::Done>(reader, out, "a QuestStatus");
}

void ReadValue(ProgressReader& reader, std::shared_ptr<StaticData::ComplexityData>& out) {
    // ReadNull consumes a null, but leaves any other value in place for the object read below.
    if (reader.ReadNull()) {
        out.reset();
        return;
    }
    // A new object is filled rather than the one out may point to, so other holders of that
    // pointer see no change, and a failure leaves out as it was.
    auto data = std::make_shared<StaticData::ComplexityData>();
    ReadValue(reader, *data);
    out = std::move(data);
}

template <typename T> void ReadValue(ProgressReader& reader, std::vector<T>& out) {
    reader.BeginArray();
    // Collected apart and then moved over, so the stored list replaces the former contents instead
    // of adding to them, and [] empties the field.
    std::vector<T> list;
    while (reader.NextElement()) {
        // The element starts default-built, so keys missing from it keep its type's defaults.
        list.emplace_back();
        ReadValue(reader, list.back());
    }
    out = std::move(list);
}

/// Read into a fresh record, so that a key given twice counts once, with its last value taken whole.
template <StoredRecord T> void ReadValue(ProgressReader& reader, T& out) {
    T record;
    // One pass per member: Next finds the key, then ReadMembers offers it to all the fields. Keys
    // may therefore come in any order.
    for (MemberReader member(reader); member.Next();)
        ReadMembers(member, record);
    out = std::move(record);
}

void ReadMembers(MemberReader& member, Vector3Data& out) {
    member.Field("X", out.X).Field("Y", out.Y).Field("Z", out.Z);
}

void ReadMembers(MemberReader& member, WorldData& out) {
    member.Field("LevelName", out.LevelName).Field("Position", out.Position);
}

void ReadMembers(MemberReader& member, ItemProgress& out) {
    member.Field("Id", out.Id).Field("ItemStatus", out.ItemStatus);
}

void ReadMembers(MemberReader& member, NoteProgress& out) {
    member.Field("Id", out.Id).Field("Status", out.Status);
}

void ReadMembers(MemberReader& member, QuestProgress& out) {
    member.Field("Id", out.Id).Field("Status", out.Status);
}

void ReadMembers(MemberReader& member, StaticData::ComplexityData& out) {
    member.Field("WalkingSpeed", out.WalkingSpeed)
        .Field("RunningSpeed", out.RunningSpeed)
        .Field("LookingAngle", out.LookingAngle)
        .Field("LookingDistance", out.LookingDistance)
        .Field("HearingRadius", out.HearingRadius)
        .Field("CooldownTime", out.CooldownTime);
}

// The keys must match those in WriteValue for GameProgress letter for letter; the order here has
// no effect on the result.
void ReadMembers(MemberReader& member, GameProgress& out) {
    member.Field("CurrentScene", out.CurrentScene)
        .Field("PositionOnLevels", out.PositionOnLevels)
        .Field("CompletedDialogues", out.CompletedDialogues)
        .Field("Quests", out.Quests)
        .Field("Notes", out.Notes)
        .Field("SavedItems", out.SavedItems)
        .Field("Code", out.Code)
        .Field("IsLockOpen", out.IsLockOpen)
        .Field("Complexity", out.Complexity)
        .Field("ActiveSpell", out.ActiveSpell);
}

void ReadMembers(MemberReader& member, SettingsProgress& out) {
    member.Field("Sencitivity", out.Sencitivity)
        .Field("MusicVolume", out.MusicVolume)
        .Field("SoundsVolume", out.SoundsVolume)
        .Field("LocaleIndex", out.LocaleIndex)
        .Field("QualityLevel", out.QualityLevel);
}

void ReadMembers(MemberReader& member, PlayerProgress& out) {
    member.Field("GameProgress", out.GameProgress).Field("SettingsProgress", out.SettingsProgress);
}

} // namespace

// This and the following overloads differ just in the record type, by which WriteRecord finds the
// WriteValue to use.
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
    // Nothing stored is not an error: the caller gets null with an empty error, which tells it
    // apart from a text that could not be read.
    if (json.empty())
        return nullptr;
    auto record = std::make_unique<T>();
    try {
        ProgressReader reader(json);
        ReadValue(reader, *record);
        // Rejects anything but white space after the record, such as a second object.
        reader.End();
    } catch (const ProgressReader::Failure& failure) {
        // A text that is not JSON is reported as such, even when a value before its fault did not fit the record.
        error = failure.NotJson ? std::string() : ProgressReader::FindSyntaxError(json);
        // FindSyntaxError comes back empty when the whole text is valid JSON; then the misfit
        // itself is the message. For {"Id":"a" without its closing brace, reading first stops at
        // the string, yet the reported error is the missing brace at column 10.
        if (error.empty())
            error = failure.Message;
        return nullptr;
    }
    return record;
}

// The template's body is visible in this file alone, so each type that can be read needs its
// instantiation here; another type would compile elsewhere but fail to link.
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
