#pragma once

#include "Infrastructure/Data/StoredRecord.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Infrastructure::Data {

/// Writes a save record in its stored form, walking the record's field list: compact JSON, keys in field order,
/// enumerations as their numbers, every list written (empty ones as []), a record that may be absent (no difficulty,
/// no position) as null. Floats are written in the shortest form that reads back to the same 32-bit value and
/// always look like floats ("2.0"); a float that is not finite is written as 0.0 with a logged warning, since JSON
/// has no form for it and a record that cannot be read again would lose the whole save.
class ProgressWriter {
public:
    template <StoredRecord Record> static std::string Write(const Record& record) {
        ProgressWriter writer;
        writer.Value(record);
        return std::move(writer._out);
    }

    /// One member of the record being written.
    template <typename T> void operator()(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

private:
    ProgressWriter();

    /// Keys are the records' own field names, which need no escaping.
    void Key(std::string_view key) {
        if (_out.back() != '{')
            _out += ',';
        _out += '"';
        _out += key;
        _out += "\":";
        _key = key;
    }
    void Null() { _out += "null"; }
    void Value(bool value) { _out += value ? "true" : "false"; }
    void Value(int value) {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        _out.append(buffer, result.ptr);
    }
    void Value(float value);
    void Value(const std::string& value);

    template <typename E>
    requires std::is_enum_v<E>
    void Value(E value) { Value(static_cast<int>(value)); }

    template <typename T> void Value(const std::vector<T>& list) {
        _out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0)
                _out += ',';
            Value(list[i]);
        }
        _out += ']';
    }

    template <typename T> void Value(const std::optional<T>& value) {
        if (value)
            Value(*value);
        else
            Null();
    }

    template <typename T> void Value(const std::shared_ptr<T>& value) {
        if (value)
            Value(*value);
        else
            Null();
    }

    template <StoredRecord T> void Value(const T& record) {
        _out += '{';
        T::VisitFields(record, *this);
        _out += '}';
    }

    std::string _out;
    /// The member being written, for the warning about a float that JSON cannot hold.
    std::string_view _key;
};

} // namespace Infrastructure::Data
