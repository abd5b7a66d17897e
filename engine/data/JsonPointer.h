#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// The JSON pointers that messages use to say where in a file something is wrong
/// ("/objects/3/components/0/HideSpeed"), built step by step. A member name is escaped as pointers want it: '~'
/// becomes "~0" and '/' becomes "~1", so that a name holding a slash still points at one member.
class JsonPointer {
public:
    /// Appends the step to an object's member.
    static void AppendKey(std::string& pointer, std::string_view key);
    /// Appends the step to an array's element.
    static void AppendIndex(std::string& pointer, std::size_t index);
    /// The pointer of a member of the top-level object: "/" and the escaped name.
    static std::string OfKey(std::string_view key);
};

} // namespace Engine
