#pragma once

namespace Engine {

/// How an action turns its controls into notifications.
enum class InputActionType {
    /// Started and performed when a control leaves rest, performed again on each change, canceled back at rest.
    Value,
    /// Started and performed when pressed past the press point, canceled when released.
    Button,
    /// Performed on every change of value, with no start and no cancel.
    PassThrough,
};

} // namespace Engine
