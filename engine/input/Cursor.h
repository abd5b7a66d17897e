#pragma once

namespace Engine {

enum class CursorLockMode {
    /// The pointer moves freely and can leave the window.
    None,
    /// The pointer is hidden and held in the window; only its movement is reported.
    Locked,
};

/// The lock the game asks of the pointer, kept by the world's input module (InputSystem::cursor). The window holds
/// the pointer only while it has focus, the lock is asked for and no shown panel needs the pointer free
/// (PointerRelease), so menus and dialogs stay clickable.
class Cursor {
public:
    CursorLockMode lockState() const { return _lockState; }
    void SetLockState(CursorLockMode mode) { _lockState = mode; }

    /// A panel that needs the pointer free comes on screen; pair with RemoveRelease.
    void AddRelease() { ++_releases; }
    void RemoveRelease();
    int releases() const { return _releases; }

    /// Whether the window should hold the pointer now.
    bool ShouldHoldPointer(bool windowHasFocus) const {
        return windowHasFocus && _lockState == CursorLockMode::Locked && _releases == 0;
    }

private:
    CursorLockMode _lockState = CursorLockMode::None;
    int _releases = 0;
};

} // namespace Engine
