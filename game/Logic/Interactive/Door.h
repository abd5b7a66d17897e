#pragma once

#include "Logic/Interactive/AxisOfRotation.h"
#include "Logic/Interactive/BaseInteractive.h"
#include "core/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace StaticData {
class DoorData;
}

namespace Logic::Interactive {

/// A door that swings open and shut about one local axis when used; the enemy opens it by walking into it.
/// Every level load starts it closed.
class Door : public BaseInteractive {
public:
    /// Degrees from the end angle at which a swing counts as finished.
    static constexpr float EPS = 0.1f;

    float MaxAngle() const { return _maxAngle; }
    float RotationSpeed() const { return _rotationSpeed; }
    AxisOfRotation Axis() const { return _axis; }
    Engine::AudioClip* OpenClip() const { return _openClip; }
    Engine::AudioClip* CloseClip() const { return _closeClip; }
    bool IsOpen() const { return _isOpen; }
    /// False while a swing runs.
    bool CanUse() const { return _canUse; }

    /// Takes its settings from the record and makes a use open or close the door.
    void Start() override;
    virtual void UseDoor();
    /// The enemy's touch: opens a closed, resting door, whatever its lock.
    void OpenByBot();
    void OpenOrClose();
    /// Sets the angle about the door's axis, keeping the other two.
    void RotateDoorAlongAxis(float angle);
    /// The swing: collider off, one step at the end of every frame, collider back on.
    Engine::Routine DoorUsing(float currentAngle, float endAngle);

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<Door>& type);

protected:
    StaticData::DoorData* _doorData = nullptr;
    Engine::Ref<Engine::AudioSource> _audioSource;

    void PlayOnce(Engine::AudioClip* clip);

private:
    void SetColliderEnabled(bool enabled);

    float _startAngle = 0.0f;
    bool _canUse = true;
    bool _isOpen = false;
    float _maxAngle = 0.0f;
    float _rotationSpeed = 0.0f;
    AxisOfRotation _axis = AxisOfRotation::Y;
    Engine::AudioClip* _openClip = nullptr;
    Engine::AudioClip* _closeClip = nullptr;
};

} // namespace Logic::Interactive
