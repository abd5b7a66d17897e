/*
 * Turns an exception caught during event delivery into one logged error naming the component's
 * type, its object path, the handler interface and the message.
 */
#include "ui/ExecuteEvents.h"

#include "core/Debug.h"
#include "core/TypeNames.h"

#include <fmt/format.h>

#include <typeindex>

namespace Engine {

void ExecuteEvents::ReportFailure(const Component& component, const std::type_info& handler, std::string_view what) {
    Debug::LogError(fmt::format("{} on '{}' failed while handling {}: {}", component.TypeName(), component.Path(),
                                TypeNames::Of(std::type_index(handler)), what));
}

} // namespace Engine
