#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Engine {
class PlayerInput;
}

namespace Player {

/// On a phone the control scheme chosen at start stays, whatever device sends input: it lives on the touch
/// controls, which are only switched on where there is a touchscreen.
class MobileDisableAutoSwitchControls : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::PlayerInput> playerInput;

    void Start() override;

    static void Describe(Engine::TypeBuilder<MobileDisableAutoSwitchControls>& type);
};

} // namespace Player
