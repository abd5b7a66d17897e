#pragma once

#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/Asset.h"
#include "data/DataValue.h"
#include "data/LoadContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

/// Reads one field value from data into `out`. Returns false (having reported the error to the context)
/// when the value has the wrong kind. Overloads here are the kinds a reflected field may have; a new kind is
/// a new overload.
bool ReadValue(const DataValue& value, LoadContext& context, bool& out);
/// A whole number (3 or 3.0); 3.5 is refused.
bool ReadValue(const DataValue& value, LoadContext& context, int& out);
bool ReadValue(const DataValue& value, LoadContext& context, float& out);
bool ReadValue(const DataValue& value, LoadContext& context, std::string& out);
/// [x, y] / [x, y, z] / [x, y, z, w]; colours are [r, g, b, a] from 0 to 1.
bool ReadValue(const DataValue& value, LoadContext& context, glm::vec2& out);
bool ReadValue(const DataValue& value, LoadContext& context, glm::vec3& out);
bool ReadValue(const DataValue& value, LoadContext& context, glm::vec4& out);
/// Euler angles in degrees, [x, y, z] (see Transform::FromEuler).
bool ReadValue(const DataValue& value, LoadContext& context, glm::quat& out);

/// A layer by number (0..31) or by its name in project/layers.json.
bool ReadLayer(const DataValue& value, LoadContext& context, int& layer);

/// A null value or an empty string: a reference field deliberately left empty.
inline bool IsNoReference(const DataValue& value) {
    return value.isNull() || (value.isString() && value.AsString().empty());
}

/// Enumerations by number.
template <typename E>
    requires std::is_enum_v<E>
bool ReadValue(const DataValue& value, LoadContext& context, E& out) {
    int number = 0;
    if (!ReadValue(value, context, number))
        return false;
    out = static_cast<E>(number);
    return true;
}

/// "#id" (the object, or its first component of type T) or "#id/Type"; for an asset type, its path.
template <typename T>
    requires std::is_base_of_v<Object, T>
bool ReadValue(const DataValue& value, LoadContext& context, Ref<T>& out) {
    Object* target = nullptr;
    if constexpr (std::is_base_of_v<Asset, T>)
        target = context.ResolveAsset(value, typeid(T), &IsInstance<T>);
    else
        target = context.ResolveObject(value, typeid(T), &IsInstance<T>);
    out = Ref<T>(dynamic_cast<T*>(target));
    return target != nullptr || IsNoReference(value);
}

/// Asset pointers: records, templates, clips. Assets live as long as the asset database.
template <typename T>
    requires std::is_base_of_v<Asset, std::remove_const_t<T>>
bool ReadValue(const DataValue& value, LoadContext& context, T*& out) {
    using Wanted = std::remove_const_t<T>;
    Object* asset = context.ResolveAsset(value, typeid(Wanted), &IsInstance<Wanted>);
    out = dynamic_cast<T*>(asset);
    return asset != nullptr || IsNoReference(value);
}

template <typename T>
bool ReadValue(const DataValue& value, LoadContext& context, std::vector<T>& out) {
    if (!value.isArray()) {
        context.Error(value, "expected a list, found " + value.Describe());
        return false;
    }
    out.clear();
    out.reserve(value.size());
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        T item{};
        ok = ReadValue(value[i], context, item) && ok;
        out.push_back(std::move(item));
    }
    return ok;
}

/// One persistent call read from data: the resolved target and its bound method. `call` receives a pointer
/// to the event's argument (or null for an event without one).
struct BoundCall {
    std::shared_ptr<ObjectLife> targetLife;
    std::string description;
    std::function<void(const void* eventArgument)> call;
};
/// Reads [{"target": "#id/Type", "method": "Name", "arg": value}, ...] into `out`; `argumentType` is the
/// event's argument type (typeid(void) for none). Calls that do not resolve are reported and left out.
bool ReadPersistentCalls(const DataValue& value, LoadContext& context, const std::type_info& argumentType,
                         std::vector<BoundCall>& out);

/// The designer's calls of a scene event; reading again replaces them, run-time listeners stay.
inline bool ReadValue(const DataValue& value, LoadContext& context, SceneEvent<>& out) {
    std::vector<BoundCall> calls;
    const bool ok = ReadPersistentCalls(value, context, typeid(void), calls);
    out.ClearPersistentCalls();
    for (BoundCall& bound : calls)
        out.AddPersistentCall({bound.targetLife, bound.description, [call = bound.call] { call(nullptr); }});
    return ok;
}

template <typename A>
bool ReadValue(const DataValue& value, LoadContext& context, SceneEvent<A>& out) {
    std::vector<BoundCall> calls;
    const bool ok = ReadPersistentCalls(value, context, typeid(std::decay_t<A>), calls);
    out.ClearPersistentCalls();
    for (BoundCall& bound : calls)
        out.AddPersistentCall({bound.targetLife, bound.description, [call = bound.call](A argument) {
                                   const std::decay_t<A> copy = argument;
                                   call(&copy);
                               }});
    return ok;
}

} // namespace Engine
