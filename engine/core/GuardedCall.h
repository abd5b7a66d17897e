#pragma once

#include "core/Component.h"

#include <exception>
#include <string_view>

namespace Engine {

/// Logs "<Type> on '<object>' failed in <what>: <reason>" for a component whose call threw.
void LogFailedCall(const Component& component, std::string_view what, const std::exception* error);

/// Runs one call of a component's (a lifecycle call, a trigger notification, a message); whatever it throws is
/// logged with the component's type and object path and stops only that call, never the frame.
template <typename Call> void GuardedCall(const Component& component, std::string_view what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogFailedCall(component, what, &error);
    } catch (...) {
        LogFailedCall(component, what, nullptr);
    }
}

} // namespace Engine
