#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Engine {
class GameObject;
class InputDevice;
class PlayerInput;
} // namespace Engine

namespace Player {

/// Shows the touch controls on a touch device: once a finger touches the screen, or from the start when the
/// player plays the "Mobile" scheme. They stay from then on (their scheme lock keeps the scheme too).
class TouchControlsSwitch : public Engine::MonoBehaviour {
public:
    static constexpr const char* MOBILE_SCHEME = "Mobile";

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(Engine::TypeBuilder<TouchControlsSwitch>& type);

private:
    void OnDeviceUsed(Engine::InputDevice& device);
    void ShowTouchControls();

    Engine::Ref<Engine::GameObject> _touchControls;
    Engine::Ref<Engine::PlayerInput> _playerInput;
    Engine::ListenerToken _deviceUsedToken = 0;
    bool _touchSeen = false;
};

} // namespace Player
