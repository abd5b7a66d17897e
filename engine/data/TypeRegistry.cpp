/*
 * Keeps one description for each registered C++ type and answers lookups by name, by type and
 * along the chain of bases. `_types` owns the descriptions through unique pointers, so the raw
 * pointers in both maps stay valid while the vector grows. A base is stored only as a type index
 * and looked up at each step of a walk.
 */
#include "data/TypeRegistry.h"

#include "core/Debug.h"

#include <fmt/format.h>

namespace Engine {

const TypeInfo* TypeInfo::Base() const {
    // A base that is not registered gives null just as having none does, so a walk ends there.
    return baseType == std::type_index(typeid(void)) ? nullptr : TypeRegistry::Instance().Find(baseType);
}

// Own fields are searched before inherited ones, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* info = this; info; info = info->Base())
        for (const FieldInfo& field : info->fields)
            if (field.name == fieldName)
                return &field;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* info = this; info; info = info->Base())
        for (const MethodInfo& method : info->methods)
            if (method.name == methodName)
                return &method;
    return nullptr;
}

bool TypeInfo::IsA(std::type_index other) const {
    for (const TypeInfo* info = this; info; info = info->Base())
        if (info->type == other)
            return true;
    return false;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    if (auto found = _byType.find(type); found != _byType.end()) {
        // Registering again replaces the description (tests register their own types repeatedly).
        TypeInfo& info = *found->second;
        // The entry is emptied in place, so pointers to the TypeInfo stay valid; pointers to its
        // old fields and methods do not.
        info.fields.clear();
        info.methods.clear();
        info.baseType = typeid(void);
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& added = *info;
    if (_byName.contains(name))
        Debug::LogError(fmt::format("Type name '{}' is registered twice; data files will find the later one.", name));
    // The earlier type loses the name but can still be found by its type index.
    _byName[name] = &added;
    _byType[type] = &added;
    _types.push_back(std::move(info));
    TypeNames::Register(type, name);
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = _byName.find(std::string(name));
    return found != _byName.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = _byType.find(type);
    return found != _byType.end() ? found->second : nullptr;
}

} // namespace Engine
