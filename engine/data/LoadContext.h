#pragma once

#include "data/DataValue.h"

#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Object;

/// Tells whether an object is of the type a field holds. Made where that type is known (`IsInstance<T>`), since
/// the loader only sees a std::type_info.
using TypeTest = bool (*)(const Object& object);

template <typename T>
bool IsInstance(const Object& object) {
    if constexpr (std::is_base_of_v<T, Object>)
        return true;
    else
        return dynamic_cast<const T*>(&object) != nullptr;
}

/// What a field reader needs from the file being loaded: references to objects of the same file
/// ("#id", "#id/Type"), assets by path ("data/items.json#3", "audio/door_open.ogg", "resources/Music"),
/// and a place to report errors with the file name and JSON location.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    /// The object or component a reference names, checked with `isWanted` (null: the registered test of
    /// `wanted`). Null, after reporting an error, when the reference does not resolve or has another type.
    /// An empty string or null value is no reference and no error.
    virtual Object* ResolveObject(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) = 0;
    /// The asset a path names, loaded through the asset database; same rules as ResolveObject.
    virtual Object* ResolveAsset(const DataValue& value, const std::type_info& wanted, TypeTest isWanted) = 0;
    virtual void Error(const DataValue& where, const std::string& message) = 0;
    virtual bool HasErrors() const = 0;
    /// Errors reported so far; a reader compares counts to know whether its own value failed.
    virtual int ErrorCount() const = 0;

    Object* ResolveObject(const DataValue& value, const std::type_info& wanted) {
        return ResolveObject(value, wanted, nullptr);
    }
    Object* ResolveAsset(const DataValue& value, const std::type_info& wanted) {
        return ResolveAsset(value, wanted, nullptr);
    }
    template <typename T>
    T* Resolve(const DataValue& value) {
        return dynamic_cast<T*>(ResolveObject(value, typeid(T), &IsInstance<T>));
    }
};

} // namespace Engine
