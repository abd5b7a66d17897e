#include "input/Cursor.h"

#include "core/Debug.h"

namespace Engine {

void Cursor::RemoveRelease() {
    if (_releases == 0) {
        Debug::LogError("Cursor::RemoveRelease without a matching AddRelease");
        return;
    }
    --_releases;
}

void Cursor::Reset() {
    _lockState = CursorLockMode::None;
    _releases = 0;
}

} // namespace Engine
