/*
 * Answers with a registered name from one process-wide table, or else demangles the name the
 * compiler gave the type.
 */
#include "core/TypeNames.h"

#include "core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Engine {

namespace {
// Built on first use, so a registration made during static initialisation finds the table ready.
std::unordered_map<std::type_index, std::string>& Registered() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

// The demangler allocates with malloc, hence the free deleter; on failure the mangled name is
// returned.
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}
} // namespace

std::string TypeNames::Of(const Object& object) { return Of(std::type_index(typeid(object))); }

std::string TypeNames::Of(std::type_index type) {
    auto found = Registered().find(type);
    return found != Registered().end() ? found->second : Demangle(type.name());
}

// Registering a type again replaces its earlier name.
void TypeNames::Register(std::type_index type, std::string name) { Registered()[type] = std::move(name); }

} // namespace Engine
