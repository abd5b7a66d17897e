#pragma once

#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/DataValue.h"
#include "data/LoadContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Asset;

/// Reads one field value from data into `out`. Returns false (having reported the error to the context)
/// when the value has the wrong kind. Overloads here are the kinds a reflected field may have.
bool ReadValue(const DataValue& value, LoadContext& context, bool& out);
bool ReadValue(const DataValue& value, LoadContext& context, int& out);
bool ReadValue(const DataValue& value, LoadContext& context, float& out);
bool ReadValue(const DataValue& value, LoadContext& context, std::string& out);
/// [x, y] / [x, y, z] / [x, y, z, w]
bool ReadValue(const DataValue& value, LoadContext& context, glm::vec2& out);
bool ReadValue(const DataValue& value, LoadContext& context, glm::vec3& out);
bool ReadValue(const DataValue& value, LoadContext& context, glm::vec4& out);
/// Euler angles in degrees, [x, y, z].
bool ReadValue(const DataValue& value, LoadContext& context, glm::quat& out);

template <typename E>
    requires std::is_enum_v<E>
bool ReadValue(const DataValue& value, LoadContext& context, E& out) {
    int number = 0;
    if (!ReadValue(value, context, number))
        return false;
    out = static_cast<E>(number);
    return true;
}

template <typename T>
    requires std::is_base_of_v<Object, T>
bool ReadValue(const DataValue& value, LoadContext& context, Ref<T>& out) {
    Object* target = context.ResolveObject(value, typeid(T));
    out = Ref<T>(dynamic_cast<T*>(target));
    return target != nullptr || value.isNull() || (value.isString() && value.AsString().empty());
}

/// Asset pointers: records, templates, clips. Assets live as long as the asset database.
template <typename T>
    requires std::is_base_of_v<Asset, std::remove_const_t<T>>
bool ReadValue(const DataValue& value, LoadContext& context, T*& out) {
    Object* asset = context.ResolveAsset(value, typeid(std::remove_const_t<T>));
    out = dynamic_cast<T*>(asset);
    return asset != nullptr || value.isNull() || (value.isString() && value.AsString().empty());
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
/// Reads [{"target": "#id/Type", "method": "Name", "arg": value}, ...]; `argumentType` is the event's
/// argument type (typeid(void) for none). Calls that do not resolve are reported and left out.
std::vector<BoundCall> ReadPersistentCalls(const DataValue& value, LoadContext& context,
                                           const std::type_info& argumentType);

inline bool ReadValue(const DataValue& value, LoadContext& context, SceneEvent<>& out) {
    for (BoundCall& bound : ReadPersistentCalls(value, context, typeid(void)))
        out.AddPersistentCall({bound.targetLife, bound.description, [call = bound.call] { call(nullptr); }});
    return !context.HasErrors();
}

template <typename A>
bool ReadValue(const DataValue& value, LoadContext& context, SceneEvent<A>& out) {
    for (BoundCall& bound : ReadPersistentCalls(value, context, typeid(std::decay_t<A>)))
        out.AddPersistentCall({bound.targetLife, bound.description, [call = bound.call](A argument) {
                                   std::decay_t<A> copy = argument;
                                   call(&copy);
                               }});
    return !context.HasErrors();
}

} // namespace Engine
