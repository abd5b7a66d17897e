#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the animation types (AnimatorController, Animator, MultiAimConstraint, RigBuilder) under their class
/// names, so that data files can use them, and the AssetDatabase loader that reads controllers from
/// assets/animators/*.json.
void RegisterAnimationTypes(TypeRegistry& registry);

} // namespace Engine
