/*
 * Registers the collider types under the names used in data, including the base Collider, which
 * the box, capsule, mesh and character types name as their base when they describe their fields.
 */
#include "physics/PhysicsTypes.h"

#include "data/TypeRegistry.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<CharacterController>("CharacterController");
}

} // namespace Engine
