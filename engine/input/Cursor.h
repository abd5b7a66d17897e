#pragma once

namespace Engine {

enum class CursorLockMode {
    /// The pointer moves freely and can leave the window.
    None,
    /// The pointer is hidden and held in the window; only its movement is reported.
    Locked,
};

/// The lock the game asks of the pointer. The window holds the pointer only while it has focus, the lock is asked
/// for and no shown panel needs the pointer free (PointerRelease), so menus and dialogs stay clickable.
class Cursor {
public:
    static CursorLockMode lockState() { return _lockState; }
    static void SetLockState(CursorLockMode mode) { _lockState = mode; }

    /// A panel that needs the pointer free comes on screen; pair with RemoveRelease.
    static void AddRelease() { ++_releases; }
    static void RemoveRelease();
    static int releases() { return _releases; }

    /// Whether the window should hold the pointer now.
    static bool ShouldHoldPointer(bool windowHasFocus) {
        return windowHasFocus && _lockState == CursorLockMode::Locked && _releases == 0;
    }

    /// Back to a free pointer and no releases (between games in one process, and tests).
    static void Reset();

private:
    static inline CursorLockMode _lockState = CursorLockMode::None;
    static inline int _releases = 0;
};

} // namespace Engine
