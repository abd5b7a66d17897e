#pragma once

#include <string>
#include <typeindex>

namespace Engine {

class Object;

/// Readable names of C++ types for messages: the name a type was registered under in the data layer,
/// otherwise the demangled C++ name.
class TypeNames {
public:
    static std::string Of(const Object& object);
    static std::string Of(std::type_index type);
    static void Register(std::type_index type, std::string name);
};

} // namespace Engine
