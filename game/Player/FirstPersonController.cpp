/*
 * Drives the player from the flags and values in PlayerInputState: Update works out vertical
 * speed, ground contact, walking, use and posture, and LateUpdate turns the view. The steps share
 * members, so their order matters: JumpAndGravity sets the vertical speed that Move then spends.
 * Use, crouch and jump arrive as requests that stay set until a step here clears them. Awake must
 * have found the capsule before a record is loaded, and Start must have run before the first
 * Update, because it fetches the input and builds the look ray. Saving keeps one position per
 * level name, and loading puts the player back there or at the level's start marker.
 */
#include "Player/FirstPersonController.h"

#include "GlobalConstants/LevelConstants.h"
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Player/FootstepSoundPlayer.h"
#include "Player/InteractiveRay.h"
#include "Player/PlayerHeightController.h"
#include "Player/PlayerInputState.h"
#include "Settings/ControlsOptions.h"
#include "UI/UsableInfoPanel.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"
#include "input/InputActionAsset.h"
#include "input/PlayerInput.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Player {

using Infrastructure::Data::DataExtentions;

namespace {

constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
// Within this many metres per second of the target the speed is taken as reached.
constexpr float SPEED_OFFSET = 0.1f;
// Keeps a grounded capsule pressed to the floor, so it follows it down slopes and steps.
constexpr float GROUNDED_VERTICAL_VELOCITY = -2.0f;

// Dividing by a length of zero would give NaN and spoil the position, so vectors of 1e-5 or
// shorter come back as zero.
glm::vec3 NormalizedOrZero(const glm::vec3& vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : glm::vec3(0.0f);
}

} // namespace

// Constructor and destructor are defaulted here because the header only forward-declares
// InteractiveRay, and the unique_ptr member needs the complete type to delete it.
FirstPersonController::FirstPersonController() = default;

FirstPersonController::~FirstPersonController() = default;

void FirstPersonController::Awake() {
    // The capsule and the player input go with this component: add them where the object lacks them.
    if (!gameObject().GetComponent<Engine::CharacterController>())
        gameObject().AddComponent<Engine::CharacterController>();
    if (!gameObject().GetComponent<Engine::PlayerInput>())
        gameObject().AddComponent<Engine::PlayerInput>();
    // A capsule or camera already set through the registered fields is kept; the lookup only fills
    // an empty one.
    if (!_controller)
        _controller = gameObject().GetComponent<Engine::CharacterController>();
    if (!_mainCamera)
        _mainCamera = Engine::GameObject::FindWithTag(MAIN_CAMERA_TAG);
}

void FirstPersonController::Start() {
    // Objects of the same load that come alive after this one (its own children among them) are found only now.
    if (!_mainCamera)
        _mainCamera = Engine::GameObject::FindWithTag(MAIN_CAMERA_TAG);
    // Update reads _input without a null check, so a PlayerInputState has to sit on the same
    // object.
    _input = gameObject().GetComponent<PlayerInputState>();
    _playerInput = gameObject().GetComponent<Engine::PlayerInput>();
    // Starts full, so the first jump also needs JumpTimeout seconds on the ground.
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;
    // Built only after the second camera lookup, since the ray is handed the camera here.
    _interactiveRay = std::make_unique<InteractiveRay>(_mainCamera, _usableInfoPanel, _layerMask);
    _playerHeightController = gameObject().GetComponent<PlayerHeightController>();
    ApplyControlsOptions();
}

// Works before Start as well, because it fetches the player input itself when that is still unset.
// Without an input or its actions the bindings are skipped, but the stick speed and crouch mode
// are still taken.
void FirstPersonController::ApplyControlsOptions() {
    const Settings::ControlsOptions options = Settings::ControlsOptions::Load();
    if (!_playerInput)
        _playerInput = gameObject().GetComponent<Engine::PlayerInput>();
    if (_playerInput && _playerInput->actions())
        options.ApplyTo(*_playerInput->actions());
    StickRotationSpeed = options.stickSensitivity;
    CrouchHold = options.crouchHold;
}

// JumpAndGravity comes before GroundedCheck, so it acts on the ground contact found in the
// previous frame, while Move already uses the vertical speed of this one.
void FirstPersonController::Update() {
    JumpAndGravity();
    GroundedCheck();
    Move();
    Use();
    SitOrStand();
}

void FirstPersonController::LateUpdate() {
    CameraRotation();
}

bool FirstPersonController::IsCurrentDeviceMouse() const {
    return _playerInput && _playerInput->currentControlScheme() == MOUSE_SCHEME;
}

bool FirstPersonController::IsCurrentDeviceGamepad() const {
    return _playerInput && _playerInput->currentControlScheme() == GAMEPAD_SCHEME;
}

// The take-off speed is the one that gravity uses up over JumpHeight: with 1.2 and -15 it is
// sqrt(1.2 * -2 * -15) = sqrt(36) = 6 metres per second. Gravity has to be negative, or the root
// has no real value.
void FirstPersonController::JumpAndGravity() {
    const float deltaTime = Engine::Time::deltaTime();
    if (Grounded) {
        _fallTimeoutDelta = FallTimeout;
        if (_verticalVelocity < 0.0f)
            _verticalVelocity = GROUNDED_VERTICAL_VELOCITY;
        // The request stays set until the capsule has left the ground.
        if (_input->jump && _jumpTimeoutDelta <= 0.0f)
            _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
        // Runs down only on the ground and is refilled in the air, so each landing starts the wait
        // again.
        if (_jumpTimeoutDelta >= 0.0f)
            _jumpTimeoutDelta -= deltaTime;
    } else {
        _jumpTimeoutDelta = JumpTimeout;
        if (_fallTimeoutDelta >= 0.0f)
            _fallTimeoutDelta -= deltaTime;
        // No jumping in the air, and no jump saved up for the landing.
        _input->jump = false;
    }
    if (_verticalVelocity < _terminalVelocity)
        _verticalVelocity += Gravity * deltaTime;
}

void FirstPersonController::GroundedCheck() {
    const glm::vec3 position = transform().position();
    // The offset is subtracted, so the default -0.14 raises the centre 0.14 above the position;
    // with radius 0.5 the sphere reaches 0.36 below it. Trigger volumes are ignored and never
    // count as ground.
    const glm::vec3 sphereCenter(position.x, position.y - GroundedOffset, position.z);
    Grounded = Engine::Physics::CheckSphere(sphereCenter, GroundedRadius, GroundLayers,
                                            Engine::QueryTriggerInteraction::Ignore);
}

// Eases from the speed the capsule really had, not from the last wanted one, so a player stopped
// by a wall speeds up afresh.
void FirstPersonController::Move() {
    const float deltaTime = Engine::Time::deltaTime();
    const glm::vec2 move = _input->move;
    const bool hasInput = move != glm::vec2(0.0f);
    const float targetSpeed = hasInput ? MoveSpeed : 0.0f;

    const glm::vec3 velocity = _controller->velocity();
    const float currentHorizontalSpeed = glm::length(glm::vec3(velocity.x, 0.0f, velocity.z));
    const float inputMagnitude = glm::length(move);

    if (currentHorizontalSpeed < targetSpeed - SPEED_OFFSET || currentHorizontalSpeed > targetSpeed + SPEED_OFFSET) {
        // From rest with MoveSpeed 4, full input and a 0.02 second frame, the blend is 0.02 * 10 =
        // 0.2 and the speed becomes 0.8. The clamp keeps a long frame from overshooting.
        const float blend = std::clamp(deltaTime * SpeedChangeRate, 0.0f, 1.0f);
        _speed = currentHorizontalSpeed + (targetSpeed * inputMagnitude - currentHorizontalSpeed) * blend;
        // Three decimals, ties to even.
        _speed = std::nearbyint(_speed * 1000.0f) / 1000.0f;
    } else {
        _speed = targetSpeed;
    }

    glm::vec3 inputDirection = NormalizedOrZero(glm::vec3(move.x, 0.0f, move.y));
    if (hasInput) {
        // Input is relative to the body: x goes along its right, y along its forward.
        inputDirection = transform().right() * move.x + transform().forward() * move.y;
        if (_footstepSoundPlayer)
            _footstepSoundPlayer->ProgressStepCycle(glm::length(velocity));
    }

    // The direction is normalized again so that only _speed sets the distance walked. Without
    // input it is zero, so walking stops at once, whatever _speed still holds, while the vertical
    // part goes on.
    _controller->Move(NormalizedOrZero(inputDirection) * (_speed * deltaTime) +
                      glm::vec3(0.0f, _verticalVelocity, 0.0f) * deltaTime);
}

void FirstPersonController::Use() {
    _interactiveRay->ShootRay();
    if (!_input->use)
        return;
    // Cleared before the call and even when nothing is aimed at, so a press is spent at once and
    // cannot fire later on another object.
    _input->use = false;
    if (_interactiveRay->OnUse)
        _interactiveRay->OnUse();
}

void FirstPersonController::SitOrStand() {
    if (CrouchHold) {
        // Only the button's own press and release move the posture, so the on-screen posture buttons still work.
        const bool held = _input->sitOrStandHeld;
        // Toggle requests are dropped in hold mode, so none is left over to act if the mode
        // changes.
        _input->sitOrStand = false;
        // Acts only on a change of the button, and only if the posture differs. If the player
        // already sits, pressing does nothing and releasing stands them up.
        if (held != _sitHeldBefore && held != _playerHeightController->isSit())
            _playerHeightController->ChangeState();
        _sitHeldBefore = held;
        return;
    }
    if (!_input->sitOrStand)
        return;
    _input->sitOrStand = false;
    _playerHeightController->ChangeState();
}

// Pitch goes to the camera pivot and yaw to the whole body, so looking up or down does not tilt
// the directions Move walks in.
void FirstPersonController::CameraRotation() {
    const glm::vec2 look = _input->look;
    if (glm::dot(look, look) < _threshold)
        return;
    // Pointer deltas are amounts per frame already; stick values are rates.
    const float deltaTimeMultiplier = IsCurrentDeviceMouse() ? 1.0f : Engine::Time::deltaTime();
    // A scheme that is neither mouse nor gamepad, or a missing player input, gets the plain speed
    // with values treated as rates.
    const float speed = IsCurrentDeviceGamepad() ? RotationSpeed * StickRotationSpeed : RotationSpeed;
    _cameraTargetPitch += look.y * speed * deltaTimeMultiplier;
    _rotationVelocity = look.x * speed * deltaTimeMultiplier;
    _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);
    CameraTarget->transform().SetLocalRotation(Engine::Transform::FromEuler({_cameraTargetPitch, 0.0f, 0.0f}));
    transform().Rotate(glm::vec3(0.0f, _rotationVelocity, 0.0f));
}

// Wraps by one turn at most, then clamps: with limits -90 and 90, 400 becomes 40, but 300 is not
// wrapped and becomes 90. `min` must not exceed `max`, as std::clamp requires.
float FirstPersonController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f)
        angle += 360.0f;
    if (angle > 360.0f)
        angle -= 360.0f;
    return std::clamp(angle, min, max);
}

std::string FirstPersonController::GetSceneName() {
    return Engine::World::Current().activeScene().name();
}

// Overwrites this level's entry or appends one, so saving again in the same level adds no
// duplicate. Only the position is kept, not the facing.
void FirstPersonController::SaveProgress(Infrastructure::Data::PlayerProgress& progress) {
    const std::string sceneName = GetSceneName();
    Infrastructure::Data::GameProgress& game = progress.GameProgress;
    game.CurrentScene = sceneName;
    const Infrastructure::Data::Vector3Data position = DataExtentions::ToVectorData(transform().position());
    for (Infrastructure::Data::WorldData& level : game.PositionOnLevels)
        if (level.LevelName == sceneName) {
            level.Position = position;
            return;
        }
    game.PositionOnLevels.emplace_back(sceneName, position);
}

void FirstPersonController::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    PutBack(progress);
    RotationSpeed = progress.SettingsProgress.Sencitivity;
    ApplyControlsOptions();
}

// Needs _controller to be set already. A saved position leaves the rotation alone; only the start
// marker sets it too.
void FirstPersonController::PutBack(const Infrastructure::Data::PlayerProgress& progress) {
    // Placed while the capsule is off, so that the capsule does not undo the move.
    _controller->SetEnabled(false);
    const std::string sceneName = GetSceneName();
    const auto& levels = progress.GameProgress.PositionOnLevels;
    const auto saved = std::find_if(levels.begin(), levels.end(),
                                    [&sceneName](const auto& level) { return level.LevelName == sceneName; });
    // An entry without a position (a record written by hand or by another build) counts as no entry.
    if (saved != levels.end() && saved->Position)
        transform().SetPosition(DataExtentions::ToEngineVector(*saved->Position));
    else
        PlaceAtStart();
    _controller->SetEnabled(true);
    // A fall under way before the move must not carry on at the new place.
    _verticalVelocity = 0.0f;
}

void FirstPersonController::PlaceAtStart() {
    Engine::GameObject* start = Engine::GameObject::FindWithTag(LevelConstants::PLAYERINITIAL);
    if (!start) {
        Engine::Debug::LogError(fmt::format("The level '{}' has no object tagged \"{}\"; the player stays at {}.",
                                            GetSceneName(), LevelConstants::PLAYERINITIAL, Path()));
        return;
    }
    transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
}

// Registers the tunable values and the references to other objects by name; running state such as
// the speeds and timers is left out.
void FirstPersonController::Describe(Engine::TypeBuilder<FirstPersonController>& type) {
    type.Field("MoveSpeed", &FirstPersonController::MoveSpeed)
        .Field("SprintSpeed", &FirstPersonController::SprintSpeed)
        .Field("RotationSpeed", &FirstPersonController::RotationSpeed)
        .Field("StickRotationSpeed", &FirstPersonController::StickRotationSpeed)
        .Field("CrouchHold", &FirstPersonController::CrouchHold)
        .Field("SpeedChangeRate", &FirstPersonController::SpeedChangeRate)
        .Field("JumpHeight", &FirstPersonController::JumpHeight)
        .Field("Gravity", &FirstPersonController::Gravity)
        .Field("JumpTimeout", &FirstPersonController::JumpTimeout)
        .Field("FallTimeout", &FirstPersonController::FallTimeout)
        .Field("Grounded", &FirstPersonController::Grounded)
        .Field("GroundedOffset", &FirstPersonController::GroundedOffset)
        .Field("GroundedRadius", &FirstPersonController::GroundedRadius)
        .Field("GroundLayers", &FirstPersonController::GroundLayers)
        .Field("CameraTarget", &FirstPersonController::CameraTarget)
        .Field("TopClamp", &FirstPersonController::TopClamp)
        .Field("BottomClamp", &FirstPersonController::BottomClamp)
        .Field("_usableInfoPanel", &FirstPersonController::_usableInfoPanel)
        .Field("_controller", &FirstPersonController::_controller)
        .Field("_footstepSoundPlayer", &FirstPersonController::_footstepSoundPlayer)
        .Field("_layerMask", &FirstPersonController::_layerMask)
        .Field("_mainCamera", &FirstPersonController::_mainCamera);
}

} // namespace Player
