/*
 * Installs the input module first, then hands it the interface's receiver, which the module owns
 * from then on.
 */
#include "platform/InputInstaller.h"

#include "core/World.h"
#include "input/InputSystem.h"
#include "platform/InterfaceInput.h"

#include <memory>

namespace Engine {

InputSystem& InputInstaller::Install(World& world) {
    InputSystem& input = world.Install(std::make_unique<InputSystem>());
    input.SetInterface(std::make_unique<InterfaceInput>());
    return input;
}

} // namespace Engine
