#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// A read-only view of one value of a data file (JSON), with its location for error messages.
/// Views are cheap to copy and valid while the file's document and the parent view they came from live.
class DataValue {
public:
    DataValue() = default;
    DataValue(const void* node, const DataValue* parent, std::string_view key, std::size_t index)
        : _node(node), _parent(parent), _key(key), _index(index) {}

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;
    /// Elements of an array or members of an object.
    std::size_t size() const;
    DataValue operator[](std::size_t index) const;
    /// A member of an object; a null view (`exists()` false) when absent.
    DataValue Member(std::string_view key) const;
    bool exists() const { return _node != nullptr; }

    bool AsBool() const;
    double AsNumber() const;
    const std::string& AsString() const;
    /// JSON pointer of this value inside its file, e.g. "/objects/3/components/0/HideSpeed".
    std::string Location() const;
    /// Short text of the value for messages.
    std::string Describe() const;

    const void* node() const { return _node; }

private:
    const void* _node = nullptr;
    const DataValue* _parent = nullptr;
    std::string_view _key;
    std::size_t _index = 0;
};

} // namespace Engine
