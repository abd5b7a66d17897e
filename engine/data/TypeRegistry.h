#pragma once

#include "core/Object.h"
#include "core/TypeNames.h"
#include "data/FieldReaders.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

/// A data field of a reflected type, by the name scene files use.
struct FieldInfo {
    std::string name;
    std::function<bool(Object& object, const DataValue& value, LoadContext& context)> read;
};

/// A method that scene events and messages may call by name. `parameter` is null for a method without one.
struct MethodInfo {
    std::string name;
    const std::type_info* parameter = nullptr;
    /// Binds the method on `target`: with `constant` (may be null) as its argument, or, when there is none and
    /// the method takes one, with the event's own argument. An empty function when the constant is unreadable.
    std::function<std::function<void(const void*)>(Object& target, const DataValue* constant, LoadContext& context)>
        bind;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// The registered base whose fields and methods apply too (typeid(void): none).
    std::type_index baseType = typeid(void);
    /// Null for abstract types (bases that only share fields).
    std::function<std::unique_ptr<Object>()> create;
    /// Whether an object is of this type or derived from it.
    TypeTest isInstance = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// The registered base, looked up when asked so that bases may be registered after derived types.
    const TypeInfo* Base() const;
    /// Fields and methods of this type, then of its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool IsA(std::type_index other) const;
};

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// A data field; the member may belong to a base class of T.
    template <typename F, typename C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(std::string name, F C::*member) {
        _info.fields.push_back(
            {std::move(name), [member](Object& object, const DataValue& value, LoadContext& context) {
                 return ReadValue(value, context, dynamic_cast<T&>(object).*member);
             }});
        return *this;
    }

    template <typename C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        _info.methods.push_back({std::move(name), nullptr, [method](Object& target, const DataValue*, LoadContext&) {
                                     T* typed = dynamic_cast<T*>(&target);
                                     return std::function<void(const void*)>(
                                         [typed, method](const void*) { (typed->*method)(); });
                                 }});
        return *this;
    }

    template <typename A, typename C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Method(std::string name, void (C::*method)(A)) {
        using Value = std::decay_t<A>;
        _info.methods.push_back(
            {std::move(name), &typeid(Value),
             [method](Object& target, const DataValue* constant, LoadContext& context) {
                 T* typed = dynamic_cast<T*>(&target);
                 if (constant) {
                     Value argument{};
                     if (!ReadValue(*constant, context, argument))
                         return std::function<void(const void*)>();
                     return std::function<void(const void*)>(
                         [typed, method, argument](const void*) { (typed->*method)(argument); });
                 }
                 return std::function<void(const void*)>([typed, method](const void* eventArgument) {
                     (typed->*method)(eventArgument ? *static_cast<const Value*>(eventArgument) : Value{});
                 });
             }});
        return *this;
    }

    /// The fields and methods of a registered base type apply to this one too.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _info.baseType = typeid(B);
        return *this;
    }

private:
    TypeInfo& _info;
};

/// The reflected types: components, assets and records that data files name by "type".
/// Registration is explicit: the game registers its types at start-up (a `Describe(TypeBuilder<T>&)` static
/// member of T, when present, adds the fields and methods).
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <typename T>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Object, T>, "reflected types derive from Engine::Object");
        TypeInfo& info = Add(std::move(name), typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Object>(new T()); };
        info.isInstance = &IsInstance<T>;
        TypeBuilder<T> builder(info);
        if constexpr (requires { T::Describe(builder); })
            T::Describe(builder);
        return builder;
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The most derived registered type of an object (walking its C++ type only; null when unregistered).
    const TypeInfo* Of(const Object& object) const { return Find(std::type_index(typeid(object))); }

private:
    TypeInfo& Add(std::string name, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

} // namespace Engine
