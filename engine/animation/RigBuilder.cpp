/*
 * Turns bones by a list of aim constraints, first undoing its own last turn where nothing else has
 * moved the bone. OnEnable registers the rig with the current AnimationSystem, and Evaluate works
 * through the entries that Build made, building them on first use. OnDisable keeps those entries,
 * so a rig enabled again goes on with the same sources until Build is called.
 */
#include "animation/RigBuilder.h"

#include "animation/AnimationSystem.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/TypeRegistry.h"

#include <fmt/format.h>

namespace Engine {

void RigBuilder::Describe(TypeBuilder<RigBuilder>& type) {
    type.Field("constraints", &RigBuilder::constraints).Method("Build", &RigBuilder::Build);
}

void RigBuilder::Build() {
    _isBuilt = true;
    _built.clear();
    std::vector<MultiAimConstraint*> found;
    if (constraints.empty())
        gameObject().GetComponentsInChildren(found, true);
    else
        for (const Ref<MultiAimConstraint>& constraint : constraints)
            if (constraint)
                found.push_back(constraint.get());
    for (MultiAimConstraint* constraint : found)
        _built.push_back({Ref<MultiAimConstraint>(constraint), constraint->sourceObjects()});
}

void RigBuilder::Evaluate() {
    if (!_isBuilt)
        Build();
    for (Built& built : _built)
        ApplyOnce(built);
}

void RigBuilder::ApplyOnce(Built& built) {
    const MultiAimConstraint* constraint = built.constraint.get();
    Transform* bone = constraint ? constraint->constrainedObject.get() : nullptr;
    if (!bone)
        return;
    // If Apply turned the bone from 0 to 10 degrees and it still stands at 10, it goes back to 0
    // here; otherwise the next Apply would start from 10.
    if (built.hasWritten && bone->localRotation() == built.written)
        bone->SetLocalRotation(built.before);
    built.before = bone->localRotation();
    if (constraint->isActiveAndEnabled())
        constraint->Apply(built.sources);
    // Read back from the bone, so that the exact comparison in the next call is against what the
    // bone really stores.
    built.written = bone->localRotation();
    built.hasWritten = true;
}

void RigBuilder::OnEnable() {
    _system = AnimationSystem::Current();
    if (_system)
        _system->Add(*this);
    else
        Debug::LogWarning(
            fmt::format("RigBuilder on {}: this world has no animation module, so its constraints do nothing", Path()));
}

void RigBuilder::OnDisable() {
    if (_system)
        _system->Remove(*this);
    _system = nullptr;
}

} // namespace Engine
