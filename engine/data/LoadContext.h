#pragma once

#include "data/DataValue.h"

#include <string>
#include <typeinfo>

namespace Engine {

class Object;

/// What a field reader needs from the file being loaded: references to objects of the same file
/// ("#id", "#id/Type"), assets by path ("data/items.json#3", "audio/door_open.ogg", "resources/Music"),
/// and a place to report errors with the file name and JSON location.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Null (after reporting an error) when the reference does not resolve or has another type. An empty
    /// string or null value is no reference and no error.
    virtual Object* ResolveObject(const DataValue& value, const std::type_info& wanted) = 0;
    virtual Object* ResolveAsset(const DataValue& value, const std::type_info& wanted) = 0;
    virtual void Error(const DataValue& where, const std::string& message) = 0;
    virtual bool HasErrors() const = 0;
};

} // namespace Engine
