#pragma once

namespace Engine {

/// Told when the player confirms (Enter, Space, the gamepad's confirm button) while its element is selected.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

} // namespace Engine
