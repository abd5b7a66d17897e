/*
 * Writes the error line for a call that GuardedCall caught; a null `error` means the thrown value
 * was not a std::exception, so there is no reason text to quote.
 */
#include "core/GuardedCall.h"

#include "core/Debug.h"

#include <fmt/format.h>

namespace Engine {

void LogFailedCall(const Component& component, std::string_view what, const std::exception* error) {
    if (error)
        Debug::LogError(
            fmt::format("{} on '{}' failed in {}: {}", component.TypeName(), component.Path(), what, error->what()));
    else
        Debug::LogError(fmt::format("{} on '{}' failed in {} with an unknown exception", component.TypeName(),
                                    component.Path(), what));
}

} // namespace Engine
