/*
 * Swings a door between its start angle and a maximum angle with a coroutine. A use arrives
 * through OnSelect, while OpenByBot starts the same swing directly. Both claim _canUse first, and
 * DoorUsing gives it back when the swing ends, so the two paths cannot overlap.
 */
#include "Logic/Interactive/Door.h"

#include "StaticData/DoorData.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "data/Trace.h"
#include "physics/BoxCollider.h"

#include <cmath>

namespace Logic::Interactive {

namespace {

// Steps by at most maxDelta and lands exactly on the target: from 10 towards 90 by 3 gives 13,
// from 88 it gives 90. It works downwards too, which closing needs.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace

void Door::Start() {
    if (!_doorData) {
        Engine::Debug::LogError(Path() + ": " + TypeName() + " has no _doorData; it cannot be used.");
        return;
    }
    SetID(_doorData->Id);
    SetNameKey(_doorData->NameKey);
    _maxAngle = _doorData->MaxAngle;
    _rotationSpeed = _doorData->RotationSpeed;
    _axis = _doorData->Axis;
    _openClip = _doorData->OpenClip;
    _closeClip = _doorData->CloseClip;
    OnSelect.AddListener([this] { UseDoor(); });
    _audioSource = gameObject().GetComponent<Engine::AudioSource>();
}

void Door::UseDoor() {
    if (!_canUse)
        return;
    _canUse = false;
    OpenOrClose();
}

// Does not check _canUse itself, so the caller must have claimed it. Two swings at once would both
// write the angle and both flip _isOpen.
void Door::OpenOrClose() {
    if (_isOpen) {
        StartCoroutine(DoorUsing(_maxAngle, _startAngle));
        PlayOnce(_closeClip);
    } else {
        StartCoroutine(DoorUsing(_startAngle, _maxAngle));
        PlayOnce(_openClip);
    }
}

// Skips the virtual UseDoor, so a derived door's lock is neither asked nor changed.
void Door::OpenByBot() {
    if (_isOpen || !_canUse)
        return;
    _canUse = false;
    PlayOnce(_openClip);
    StartCoroutine(DoorUsing(_startAngle, _maxAngle));
}

// _isOpen keeps its old value until the swing is over, which is why the first trace writes its
// opposite.
Engine::Routine Door::DoorUsing(float currentAngle, float endAngle) {
    Engine::Trace::Write("door_swing_started", {{"door", gameObject().name()}, {"open", !_isOpen}});
    SetColliderEnabled(false);
    while (std::abs(currentAngle - endAngle) > EPS) {
        co_await Engine::EndOfFrame{};
        // Scaled by frame time, so the speed is in degrees per second: 90 degrees at 45 takes
        // about two seconds at any frame rate.
        currentAngle = MoveTowards(currentAngle, endAngle, Engine::Time::deltaTime() * _rotationSpeed);
        RotateDoorAlongAxis(currentAngle);
    }
    SetColliderEnabled(true);
    _canUse = true;
    _isOpen = !_isOpen;
    Engine::Trace::Write("door_swing_ended", {{"door", gameObject().name()}, {"open", _isOpen}});
}

void Door::RotateDoorAlongAxis(float angle) {
    Engine::Transform& door = transform();
    const glm::vec3 euler = door.localEulerAngles();
    switch (_axis) {
    case AxisOfRotation::X:
        door.SetLocalEulerAngles({angle, euler.y, euler.z});
        break;
    case AxisOfRotation::Y:
        door.SetLocalEulerAngles({euler.x, angle, euler.z});
        break;
    }
}

void Door::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void Door::PlayOnce(Engine::AudioClip* clip) {
    if (_audioSource && clip)
        _audioSource->PlayOneShot(clip);
}

void Door::SetColliderEnabled(bool enabled) {
    if (auto* collider = gameObject().GetComponent<Engine::BoxCollider>())
        collider->SetEnabled(enabled);
}

void Door::Describe(Engine::TypeBuilder<Door>& type) {
    type.Base<BaseInteractive>()
        .Field("_doorData", &Door::_doorData)
        .Method("UseDoor", &Door::UseDoor)
        .Method("OpenByBot", &Door::OpenByBot);
}

} // namespace Logic::Interactive
