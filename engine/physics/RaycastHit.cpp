/*
 * Both accessors go through the collider pointer, which must still be alive; without one they
 * return null.
 */
#include "physics/RaycastHit.h"

#include "core/GameObject.h"
#include "physics/Collider.h"

namespace Engine {

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

} // namespace Engine
