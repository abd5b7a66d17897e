#include "input/PointerRelease.h"

#include "input/Cursor.h"

namespace Engine {

void PointerRelease::OnEnable() {
    if (_releasing)
        return;
    _releasing = true;
    Cursor::AddRelease();
}

void PointerRelease::OnDisable() {
    if (!_releasing)
        return;
    _releasing = false;
    Cursor::RemoveRelease();
}

void PointerRelease::Describe(TypeBuilder<PointerRelease>&) {}

} // namespace Engine
