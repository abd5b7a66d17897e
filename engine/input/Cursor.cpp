/*
 * Takes back one release, logging an unmatched call instead of letting the count go negative.
 */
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

} // namespace Engine
