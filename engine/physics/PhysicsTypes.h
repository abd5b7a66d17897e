#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the collider components and the character controller, so that scenes and templates can name them.
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace Engine
