#include "input/PointerRelease.h"

#include "input/Cursor.h"
#include "input/InputSystem.h"

namespace Engine {

void PointerRelease::OnEnable() {
    InputSystem* input = InputSystem::Current();
    if (_releasing || !input)
        return;
    _releasing = true;
    input->cursor().AddRelease();
}

void PointerRelease::OnDisable() {
    if (!_releasing)
        return;
    _releasing = false;
    // Components go before the world's modules, so the module that took the release is still there.
    if (InputSystem* input = InputSystem::Current())
        input->cursor().RemoveRelease();
}

void PointerRelease::Describe(TypeBuilder<PointerRelease>&) {}

} // namespace Engine
