#pragma once

#include "BotAI/GizmosWireSpherePainter.h"
#include "core/Ref.h"
#include "core/Routine.h"

#include <string>

namespace Engine {
class GameObject;
class MultiAimConstraint;
class RigBuilder;
} // namespace Engine

namespace BotAI {

/// Turns the enemy's head towards whatever enters the sphere of SphereRadius around it, preferring the player's
/// LookPoint to the player's feet, and blends the head back when something leaves.
class Tracking : public GizmosWireSpherePainter {
public:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    /// The target becomes the aim's only source, and the head blends in.
    void SetTrackedObject(Engine::GameObject& target);
    /// The head blends out; the last target stays the source.
    void ClearSourceObjects();

    float HeadRotationSpeed() const { return _headRotationSpeed; }

    static void Describe(Engine::TypeBuilder<Tracking>& type);

private:
    Engine::Routine BlendWeight(float target);
    void BindHeadBone();

    Engine::Ref<Engine::MultiAimConstraint> _multiAimConstraint;
    Engine::Ref<Engine::RigBuilder> _rigBuilder;
    /// Blend rate of the aim's weight, per second.
    float _headRotationSpeed = 5.0f;
    /// The model's bone the aim turns, found by name below the rig at set-up; empty keeps the constraint's own.
    std::string _headBone;
};

} // namespace BotAI
