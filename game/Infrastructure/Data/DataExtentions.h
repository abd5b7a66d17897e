#pragma once

#include "Infrastructure/Data/ProgressWriter.h"
#include "Infrastructure/Data/RecordReader.h"
#include "Infrastructure/Data/Vector3Data.h"

#include <glm/vec3.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Infrastructure::Data {

/// A save entry that merges statuses in Equals and is identified by its hash (the Id).
template <typename T>
concept MergingRecord = requires(T kept, const T& later) {
    { kept.Equals(later) } -> std::same_as<bool>;
    { later.GetHashCode() } -> std::same_as<int>;
};

/// Conversions between the save record, the engine's types and the record's stored text.
class DataExtentions {
public:
    static Vector3Data ToVectorData(const glm::vec3& vector);
    static glm::vec3 ToEngineVector(const Vector3Data& vector);

    /// The compact JSON text of a record (see ProgressWriter).
    template <StoredRecord T> static std::string ToJson(const T& record) { return ProgressWriter::Write(record); }

    /// A new record read from the text; null when the text is empty. Text that cannot be read gives null too, and
    /// error says what is wrong and where; error is empty when the text was read or was empty (see RecordReader).
    template <StoredRecord T> static std::unique_ptr<T> ToDeserialized(std::string_view json, std::string& error) {
        return RecordReader::Read<T>(json, error);
    }

    /// As above; a text that cannot be read is logged as an error.
    template <StoredRecord T> static std::unique_ptr<T> ToDeserialized(std::string_view json) {
        std::string error;
        auto record = ToDeserialized<T>(json, error);
        if (!error.empty())
            LogReadError(error);
        return record;
    }

    /// The set union of first followed by second: the first entry of each Id is kept, in order of first appearance,
    /// and each later entry with that Id is merged into it through Equals and dropped. Statuses thus only move
    /// forward and entries keep their place.
    template <MergingRecord T> static std::vector<T> Union(const std::vector<T>& first, const std::vector<T>& second) {
        std::vector<T> kept;
        kept.reserve(first.size() + second.size());
        std::unordered_map<int, std::vector<std::size_t>> byHash;
        auto add = [&](const T& entry) {
            auto& bucket = byHash[entry.GetHashCode()];
            for (const std::size_t index : bucket)
                if (kept[index].Equals(entry))
                    return;
            bucket.push_back(kept.size());
            kept.push_back(entry);
        };
        for (const T& entry : first)
            add(entry);
        for (const T& entry : second)
            add(entry);
        return kept;
    }

private:
    static void LogReadError(const std::string& error);
};

} // namespace Infrastructure::Data
