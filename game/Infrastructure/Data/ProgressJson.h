#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace StaticData {
class ComplexityData;
}

namespace Infrastructure::Data {

class PlayerProgress;
class GameProgress;
class SettingsProgress;
struct WorldData;
struct Vector3Data;
class ItemProgress;
class NoteProgress;
class QuestProgress;

/// The stored form of the save record: compact JSON, keys in field order, enumerations as their numbers, every list
/// written (empty ones as []), no difficulty as null. Floats are written in the shortest form that reads back to the
/// same 32-bit value and always look like floats ("2.0"); a float that is not finite is written as 0.0 with a logged
/// warning, since JSON has no form for it and a record that cannot be read again would lose the whole save.
class ProgressJson {
public:
    static std::string Write(const PlayerProgress& progress);
    static std::string Write(const GameProgress& progress);
    static std::string Write(const SettingsProgress& progress);
    static std::string Write(const WorldData& data);
    static std::string Write(const Vector3Data& data);
    static std::string Write(const ItemProgress& progress);
    static std::string Write(const NoteProgress& progress);
    static std::string Write(const QuestProgress& progress);
    static std::string Write(const StaticData::ComplexityData& data);

    /// Reads a record of any of the types above. Keys may come in any order, unknown keys are ignored and a missing
    /// key keeps the constructor's default; Complexity may be null or absent (no difficulty).
    /// Empty text: null and an empty error. Text that is not JSON or does not fit the record: null, and error says
    /// what is wrong and where, as a JSON pointer ("/GameProgress/SavedItems/1/Id") or a line and column.
    /// Never throws.
    template <typename T> static std::unique_ptr<T> Read(std::string_view json, std::string& error);
};

} // namespace Infrastructure::Data
