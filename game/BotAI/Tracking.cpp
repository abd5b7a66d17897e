/*
 * Drives the target and weight of an aim constraint from a trigger sphere. Start finds the
 * constraint and the rig and adds the sphere; from then on the trigger callbacks do the work.
 * Entering makes the newcomer the sole aim source and blends the weight towards 1, leaving blends
 * it towards 0. Both blends run as a coroutine on this component, and a new one replaces the one
 * before.
 */
#include "BotAI/Tracking.h"

#include "BotAI/LookPoint.h"
#include "animation/MultiAimConstraint.h"
#include "animation/RigBuilder.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "physics/SphereCollider.h"

#include <algorithm>

namespace BotAI {

namespace {

// Searches depth first, beginning with the node itself, so the first of several transforms sharing
// a name wins.
Engine::Transform* FindBelow(Engine::Transform& node, const std::string& name) {
    if (node.gameObject().name() == name)
        return &node;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        if (Engine::Transform* found = FindBelow(node.GetChild(i), name))
            return found;
    return nullptr;
}

} // namespace

void Tracking::Start() {
    _multiAimConstraint = gameObject().GetComponent<Engine::MultiAimConstraint>();
    _rigBuilder = gameObject().GetComponentInParent<Engine::RigBuilder>();
    if (!_multiAimConstraint || !_rigBuilder)
        Engine::Debug::LogError("Tracking on '" + Path() +
                                "' needs a MultiAimConstraint on its object and a RigBuilder above it; the head "
                                "will not turn.");
    else
        BindHeadBone();
    // The sphere is added even when the constraint is missing; SetTrackedObject then returns early
    // and BlendWeight ends at once.
    auto& sphere = gameObject().AddComponent<Engine::SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(SphereRadius);
}

void Tracking::BindHeadBone() {
    if (_headBone.empty())
        return;
    // The model's bones exist only once the model has been placed, so a level cannot name them in advance.
    Engine::Transform* bone = FindBelow(_rigBuilder->transform(), _headBone);
    if (!bone) {
        Engine::Debug::LogError("Tracking on '" + Path() + "': no bone called '" + _headBone +
                                "' below the rig; the head will not turn.");
        return;
    }
    _multiAimConstraint->constrainedObject = Engine::Ref<Engine::Transform>(bone);
}

void Tracking::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject* target = &other.gameObject();
    if (auto* lookPoint = target->GetComponentInChildren<LookPoint>())
        target = &lookPoint->gameObject();
    SetTrackedObject(*target);
}

void Tracking::OnTriggerExit(Engine::Collider&) {
    ClearSourceObjects();
}

void Tracking::SetTrackedObject(Engine::GameObject& target) {
    if (!_multiAimConstraint)
        return;
    std::vector<Engine::WeightedTransform> sources = _multiAimConstraint->sourceObjects();
    sources.clear();
    sources.push_back({Engine::Ref<Engine::Transform>(target.transform()), 1.0f});
    _multiAimConstraint->SetSourceObjects(std::move(sources));
    if (_rigBuilder)
        _rigBuilder->Build();
    // Two blends with different targets would pull the weight against each other, so the old one
    // stops first.
    StopAllCoroutines();
    StartCoroutine(BlendWeight(1.0f));
}

void Tracking::ClearSourceObjects() {
    StopAllCoroutines();
    StartCoroutine(BlendWeight(0.0f));
}

Engine::Routine Tracking::BlendWeight(float target) {
    // The weight closes a share of the gap every frame; it may never land on the target exactly, and then the
    // routine runs on until the next enter or leave replaces it.
    while (_multiAimConstraint && _multiAimConstraint->weight != target) {
        co_await Engine::EndOfFrame{};
        // The constraint can disappear while the routine is suspended, so it is tested again
        // before use.
        if (!_multiAimConstraint)
            co_return;
        // At 5 per second and a 0.02 s frame the factor is 0.1, which takes the weight from 0 to
        // 0.1, then 0.19. A 0.5 s frame would give 2.5; clamped to 1 it lands on the target
        // instead of overshooting.
        const float factor = std::clamp(Engine::Time::deltaTime() * _headRotationSpeed, 0.0f, 1.0f);
        float& weight = _multiAimConstraint->weight;
        weight = weight + (target - weight) * factor;
    }
}

void Tracking::Describe(Engine::TypeBuilder<Tracking>& type) {
    type.Base<GizmosWireSpherePainter>()
        .Field("_headRotationSpeed", &Tracking::_headRotationSpeed)
        .Field("_headBone", &Tracking::_headBone);
}

} // namespace BotAI
