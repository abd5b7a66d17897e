#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "physics/LayerMask.h"

#include <memory>
#include <string>

namespace Engine {
class CharacterController;
class GameObject;
class PlayerInput;
} // namespace Engine

namespace UI {
class UsableInfoPanel;
}

namespace Player {

class FootstepSoundPlayer;
class InteractiveRay;
class PlayerHeightController;
class PlayerInputState;

/// Walks the player's capsule with acceleration and gravity, jumps, turns the body left and right and pitches the
/// camera pivot, aims the look ray every frame and uses what it aims at on the Use input, and passes the crouch
/// toggle on. Takes part in saving: the position per level, and the look sensitivity from the settings.
class FirstPersonController : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    /// The smallest squared length of the look value that turns the view.
    static constexpr float _threshold = 0.01f;
    /// The scheme whose look values (pointer deltas) already are per-frame amounts.
    static constexpr const char* MOUSE_SCHEME = "KeyboardMouse";
    /// The scheme whose look values come from the right stick, turned at `StickRotationSpeed`.
    static constexpr const char* GAMEPAD_SCHEME = "Gamepad";

    /// Metres per second; crouching and standing rewrite it.
    float MoveSpeed = 4.0f;
    float SprintSpeed = 6.0f;
    /// Look speed factor: the saved sensitivity.
    float RotationSpeed = 1.0f;
    /// A further look speed factor under the gamepad scheme: the stick's own sensitivity from the controls options.
    float StickRotationSpeed = 1.0f;
    /// Crouch while the crouch button is held; otherwise each press toggles the posture.
    bool CrouchHold = false;
    float SpeedChangeRate = 10.0f;
    /// Metres.
    float JumpHeight = 1.2f;
    /// Metres per second squared, negative is down.
    float Gravity = -15.0f;
    /// Seconds on the ground before another jump.
    float JumpTimeout = 0.1f;
    float FallTimeout = 0.15f;
    bool Grounded = true;
    /// Metres below the position's height of the ground-check sphere's centre.
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.5f;
    Engine::LayerMask GroundLayers;
    /// The camera pivot, a child of the player object; its local pitch is the view pitch.
    Engine::Ref<Engine::GameObject> CameraTarget;
    /// Degrees.
    float TopClamp = 90.0f;
    float BottomClamp = -90.0f;

    FirstPersonController();
    ~FirstPersonController() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;
    /// Puts the player, at rest, where the record saved it in this level, or at the level's start marker.
    void PutBack(const Infrastructure::Data::PlayerProgress& progress);

    /// Takes the controls options again: the player's bindings, inversions and dead zone into the player's input
    /// actions, the stick's look speed and the crouch mode into this controller.
    void ApplyControlsOptions();

    static float ClampAngle(float angle, float min, float max);
    static std::string GetSceneName();

    static void Describe(Engine::TypeBuilder<FirstPersonController>& type);

private:
    bool IsCurrentDeviceMouse() const;
    bool IsCurrentDeviceGamepad() const;

    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void Use();
    void SitOrStand();
    void CameraRotation();
    void PlaceAtStart();

    Engine::Ref<UI::UsableInfoPanel> _usableInfoPanel;
    float _cameraTargetPitch = 0.0f;
    float _speed = 0.0f;
    float _rotationVelocity = 0.0f;
    float _verticalVelocity = 0.0f;
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0.0f;
    float _fallTimeoutDelta = 0.0f;
    Engine::Ref<Engine::PlayerInput> _playerInput;
    Engine::Ref<Engine::CharacterController> _controller;
    Engine::Ref<FootstepSoundPlayer> _footstepSoundPlayer;
    Engine::LayerMask _layerMask;
    Engine::Ref<PlayerInputState> _input;
    Engine::Ref<Engine::GameObject> _mainCamera;
    std::unique_ptr<InteractiveRay> _interactiveRay;
    Engine::Ref<PlayerHeightController> _playerHeightController;
    /// The crouch button's state in the last frame, for crouching by holding.
    bool _sitHeldBefore = false;
};

} // namespace Player
