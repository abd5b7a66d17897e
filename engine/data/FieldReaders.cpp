/*
 * Turns JSON values into typed field values and into the calls a scene event makes. The scalar and
 * vector readers check the value's kind first; on a mismatch they report to the LoadContext,
 * return false and leave the output untouched. ReadPersistentCalls passes list entries to
 * ReadCall, which resolves the target object, looks the method up in the type registry and has it
 * bind its argument.
 */
#include "data/FieldReaders.h"

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/TypeNames.h"
#include "data/ProjectSettings.h"
#include "data/TypeRegistry.h"

#include <fmt/format.h>

#include <limits>
#include <typeindex>

namespace Engine {

namespace {

bool Fail(const DataValue& value, LoadContext& context, std::string_view expected) {
    context.Error(value, fmt::format("expected {}, found {}", expected, value.Describe()));
    return false;
}

// N comes from the caller's array, so a float[3] refuses [1, 2]. When a later element is bad the
// earlier ones are already written, so callers copy from a local array only after success.
template <int N>
bool ReadNumbers(const DataValue& value, LoadContext& context, float (&out)[N], std::string_view expected) {
    if (!value.isArray() || value.size() != N)
        return Fail(value, context, expected);
    for (int i = 0; i < N; ++i) {
        const DataValue element = value[static_cast<std::size_t>(i)];
        // Reported at the element, so the logged location leads to the bad number and not just to
        // the list.
        if (!element.isNumber())
            return Fail(element, context, "a number");
        out[i] = static_cast<float>(element.AsNumber());
    }
    return true;
}

std::string ArgumentTypeName(const std::type_info& type) {
    if (type == typeid(bool))
        return "bool";
    if (type == typeid(int))
        return "int";
    if (type == typeid(float))
        return "float";
    if (type == typeid(std::string))
        return "string";
    return TypeNames::Of(std::type_index(type));
}

// The first candidate that has the method wins, so the order counts: the type written in the data,
// the object's own registered type, then Behaviour and Component. Candidates may be null and are
// then skipped.
const MethodInfo* FindMethodFor(const Object& target, const TypeInfo* named, std::string_view method) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    const TypeInfo* candidates[] = {
        named,
        registry.Of(target),
        // What every Behaviour can do is there for every component type, whether or not it names its bases.
        dynamic_cast<const Behaviour*>(&target) ? registry.Find(std::type_index(typeid(Behaviour))) : nullptr,
        dynamic_cast<const Component*>(&target) ? registry.Find(std::type_index(typeid(Component))) : nullptr,
    };
    for (const TypeInfo* info : candidates)
        if (info)
            if (const MethodInfo* found = info->FindMethod(method))
                return found;
    return nullptr;
}

// "#12/Door" gives "Door"; "#12" and "#12/" both give an empty text, which the caller treats as no
// type named.
std::string TypeNameOfTarget(const DataValue& target) {
    const std::string& text = target.AsString();
    const std::size_t slash = text.find('/');
    return slash == std::string::npos ? std::string() : text.substr(slash + 1);
}

bool ReadCall(const DataValue& entry, LoadContext& context, const std::type_info& argumentType, BoundCall& out) {
    if (!entry.isObject())
        return Fail(entry, context, R"(a call {"target": "#id/Type", "method": "Name"})");
    // An unknown key does not end the read, so further errors in the same entry are reported too.
    // The result is still false in the end, and ReadPersistentCalls then drops the call.
    bool ok = true;
    for (const auto& [key, value] : entry.Members())
        if (key != "target" && key != "method" && key != "arg") {
            context.Error(value, fmt::format("unknown key '{}' in a call (target, method, arg)", key));
            ok = false;
        }
    const DataValue targetValue = entry.Member("target");
    const DataValue methodValue = entry.Member("method");
    if (!targetValue.isString() || targetValue.AsString().empty())
        return Fail(targetValue, context, "the call's target \"#id\" or \"#id/Type\"");
    if (!methodValue.isString() || methodValue.AsString().empty())
        return Fail(methodValue, context, "the name of the method to call");
    // Asking for a plain Object lets the target be of whatever type the reference leads to;
    // whether it can do the call is decided by the method lookup below.
    Object* target = context.ResolveObject(targetValue, typeid(Object), &IsInstance<Object>);
    if (!target)
        return false;

    const std::string typeName = TypeNameOfTarget(targetValue);
    const TypeInfo* named = typeName.empty() ? nullptr : TypeRegistry::Instance().Find(typeName);
    const std::string& methodName = methodValue.AsString();
    const std::string shownType = named ? named->name : TypeNames::Of(*target);
    const MethodInfo* method = FindMethodFor(*target, named, methodName);
    if (!method) {
        context.Error(methodValue,
                      fmt::format("{} has no method '{}' that scene events can call", shownType, methodName));
        return false;
    }

    // An "arg" in the data replaces what the event passes, so the types have to agree only when
    // there is none. The comparison is exact: a method taking a float is refused on an event
    // passing an int unless an "arg" is given.
    const DataValue constant = entry.Member("arg");
    if (constant.exists() && !method->parameter) {
        context.Error(constant, fmt::format("{}.{} takes no argument", shownType, methodName));
        return false;
    }
    if (!constant.exists() && method->parameter) {
        if (argumentType == typeid(void)) {
            context.Error(methodValue, fmt::format("{}.{} takes a {}: give it an \"arg\"", shownType, methodName,
                                                   ArgumentTypeName(*method->parameter)));
            return false;
        }
        if (*method->parameter != argumentType) {
            context.Error(methodValue,
                          fmt::format("{}.{} takes a {} but the event passes a {}; give it an \"arg\" instead",
                                      shownType, methodName, ArgumentTypeName(*method->parameter),
                                      ArgumentTypeName(argumentType)));
            return false;
        }
    }
    // A null constant tells bind that the argument will come from the event. An empty function
    // counts as failure.
    std::function<void(const void*)> call = method->bind(*target, constant.exists() ? &constant : nullptr, context);
    if (!call)
        return false;
    out = {target->life(), shownType + "." + methodName, std::move(call)};
    return ok;
}

} // namespace

bool ReadValue(const DataValue& value, LoadContext& context, bool& out) {
    if (!value.isBool())
        return Fail(value, context, "true or false");
    out = value.AsBool();
    return true;
}

bool ReadValue(const DataValue& value, LoadContext& context, int& out) {
    // The range is tested on the double because converting one that does not fit an int is
    // undefined. 2147483647 passes and 2147483648 is refused.
    if (!value.isInteger() || value.AsNumber() < std::numeric_limits<int>::min() ||
        value.AsNumber() > std::numeric_limits<int>::max())
        return Fail(value, context, "a whole number");
    out = static_cast<int>(value.AsNumber());
    return true;
}

bool ReadValue(const DataValue& value, LoadContext& context, float& out) {
    if (!value.isNumber())
        return Fail(value, context, "a number");
    out = static_cast<float>(value.AsNumber());
    return true;
}

bool ReadValue(const DataValue& value, LoadContext& context, std::string& out) {
    if (!value.isString())
        return Fail(value, context, "a text");
    out = value.AsString();
    return true;
}

bool ReadValue(const DataValue& value, LoadContext& context, glm::vec2& out) {
    float numbers[2];
    if (!ReadNumbers(value, context, numbers, "[x, y]"))
        return false;
    out = {numbers[0], numbers[1]};
    return true;
}

bool ReadValue(const DataValue& value, LoadContext& context, glm::vec3& out) {
    float numbers[3];
    if (!ReadNumbers(value, context, numbers, "[x, y, z]"))
        return false;
    out = {numbers[0], numbers[1], numbers[2]};
    return true;
}

bool ReadValue(const DataValue& value, LoadContext& context, glm::vec4& out) {
    float numbers[4];
    if (!ReadNumbers(value, context, numbers, "[x, y, z, w]"))
        return false;
    out = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

bool ReadValue(const DataValue& value, LoadContext& context, glm::quat& out) {
    float degrees[3];
    if (!ReadNumbers(value, context, degrees, "Euler angles in degrees [x, y, z]"))
        return false;
    out = Transform::FromEuler({degrees[0], degrees[1], degrees[2]});
    return true;
}

bool ReadLayer(const DataValue& value, LoadContext& context, int& layer) {
    // A string is looked up only as a name, so "3" in quotes is not layer 3 unless a layer is
    // called that.
    if (value.isString()) {
        const int named = ProjectSettings::NameToLayer(value.AsString());
        if (named < 0) {
            context.Error(value, fmt::format("no layer is named '{}' in project/layers.json", value.AsString()));
            return false;
        }
        layer = named;
        return true;
    }
    // LAYER_COUNT itself is out of range; 2.5 and -1 are refused as well.
    if (!value.isInteger() || value.AsNumber() < 0 || value.AsNumber() >= ProjectSettings::LAYER_COUNT)
        return Fail(value, context, "a layer: a number from 0 to 31 or a layer name");
    layer = static_cast<int>(value.AsNumber());
    return true;
}

bool ReadPersistentCalls(const DataValue& value, LoadContext& context, const std::type_info& argumentType,
                         std::vector<BoundCall>& out) {
    if (!value.isArray())
        return Fail(value, context, R"(a list of calls [{"target": "#id/Type", "method": "Name"}, ...])");
    // Cleared only after the kind check, so a value that is no list leaves the old calls in place.
    // After that a bad entry does not stop the loop: three entries with a faulty second one give
    // two calls and a result of false.
    out.clear();
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        BoundCall bound;
        if (ReadCall(value[i], context, argumentType, bound))
            out.push_back(std::move(bound));
        else
            ok = false;
    }
    return ok;
}

} // namespace Engine
