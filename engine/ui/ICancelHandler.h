#pragma once

namespace Engine {

/// Told when the player backs out (Escape, the gamepad's back button) while its element is selected.
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

} // namespace Engine
