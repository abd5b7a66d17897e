#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class JsonDocument;

/// A read-only view of one value of a data file (JSON), with its location for error messages.
/// Views are cheap to copy and stay valid as long as the JsonDocument they come from.
class DataValue {
public:
    DataValue() = default;
    DataValue(const JsonDocument* document, const void* node) : _document(document), _node(node) {}

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    /// A number with no fractional part (3 and 3.0 alike).
    bool isInteger() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;
    /// Elements of an array or members of an object.
    std::size_t size() const;
    DataValue operator[](std::size_t index) const;
    /// A member of an object; a view with `exists()` false when absent (its Location still names the key).
    DataValue Member(std::string_view key) const;
    /// The members of an object, sorted by key.
    std::vector<std::pair<std::string_view, DataValue>> Members() const;
    bool exists() const { return _node != nullptr; }

    bool AsBool() const;
    double AsNumber() const;
    const std::string& AsString() const;
    /// JSON pointer of this value inside its file, e.g. "/objects/3/components/0/HideSpeed"; "" for the top.
    std::string Location() const;
    /// Short text of the value for messages.
    std::string Describe() const;

    const JsonDocument* document() const { return _document; }
    const void* node() const { return _node; }

private:
    const JsonDocument* _document = nullptr;
    const void* _node = nullptr;
    // Where an absent member would have been.
    const void* _missingParent = nullptr;
    std::string _missingKey;
};

} // namespace Engine
