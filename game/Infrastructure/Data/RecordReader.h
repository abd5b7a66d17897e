#pragma once

#include "Infrastructure/Data/NoteStatus.h"
#include "Infrastructure/Data/ProgressReader.h"
#include "Infrastructure/Data/QuestStatus.h"
#include "Infrastructure/Data/StoredRecord.h"
#include "Infrastructure/Services/ItemStatus.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Infrastructure::Data {

/// Reads a save record from its stored text in one pass, walking the record's field list for each member met.
/// Keys may come in any order, unknown keys are ignored and a missing key keeps the constructor's default; a record
/// that may be absent (difficulty, position) reads null or a missing key as absent. A key given twice counts once,
/// with its last value taken whole.
class RecordReader {
public:
    /// Empty text: null and an empty error. Text that is not JSON or does not fit the record: null, and error says
    /// what is wrong and where, as a JSON pointer ("/GameProgress/SavedItems/1/Id") or a line and column.
    /// Never throws.
    template <StoredRecord Record> static std::unique_ptr<Record> Read(std::string_view json, std::string& error) {
        error.clear();
        if (json.empty())
            return nullptr;
        auto record = std::make_unique<Record>();
        try {
            ProgressReader values(json);
            RecordReader(values).Value(*record);
            values.End();
        } catch (const ProgressReader::Failure& failure) {
            error = Describe(failure, json);
            return nullptr;
        }
        return record;
    }

    /// One field of the record being read: takes the current member's value when the key is the field's.
    template <typename T> void operator()(std::string_view key, T& field) {
        if (_matched || _values.Key() != key)
            return;
        Value(field);
        _matched = true;
    }

private:
    explicit RecordReader(ProgressReader& values) : _values(values) {}

    static std::string Describe(const ProgressReader::Failure& failure, std::string_view json);

    void Value(bool& out) { out = _values.ReadBool(); }
    void Value(int& out) { out = _values.ReadInt(); }
    void Value(float& out) { out = _values.ReadFloat(); }
    void Value(std::string& out) { out = _values.ReadString(); }
    void Value(ItemStatus& out) { ReadEnum<ItemStatus::Used>(out, "an ItemStatus"); }
    void Value(NoteStatus& out) { ReadEnum<NoteStatus::Taken>(out, "a NoteStatus"); }
    void Value(QuestStatus& out) { ReadEnum<QuestStatus::Done>(out, "a QuestStatus"); }

    /// An enumeration is stored as its number, from 0 to its LAST value.
    template <auto LAST> void ReadEnum(decltype(LAST)& out, std::string_view name) {
        const int value = _values.ReadInt();
        if (value < 0 || value > static_cast<int>(LAST))
            RefuseEnum(name, static_cast<int>(LAST), value);
        out = static_cast<decltype(LAST)>(value);
    }
    [[noreturn]] void RefuseEnum(std::string_view name, int last, int value) const;

    template <typename T> void Value(std::vector<T>& out) {
        _values.BeginArray();
        std::vector<T> list;
        while (_values.NextElement()) {
            list.emplace_back();
            Value(list.back());
        }
        out = std::move(list);
    }

    template <typename T> void Value(std::optional<T>& out) {
        if (_values.ReadNull()) {
            out.reset();
            return;
        }
        T value;
        Value(value);
        out = std::move(value);
    }

    template <typename T> void Value(std::shared_ptr<T>& out) {
        if (_values.ReadNull()) {
            out.reset();
            return;
        }
        auto value = std::make_shared<T>();
        Value(*value);
        out = std::move(value);
    }

    /// Read into a fresh record, so that a record given twice counts with its last value whole.
    template <StoredRecord T> void Value(T& out) {
        T record;
        _values.BeginObject();
        while (_values.NextMember()) {
            _matched = false;
            T::VisitFields(record, *this);
            if (!_matched)
                _values.Skip();
        }
        out = std::move(record);
    }

    ProgressReader& _values;
    /// Whether a field took the current member.
    bool _matched = false;
};

} // namespace Infrastructure::Data
