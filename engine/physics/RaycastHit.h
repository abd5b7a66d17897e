#pragma once

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class GameObject;
class Transform;

/// What a ray or line cast hit. The collider pointer is valid until the collider is destroyed: use it in the
/// frame of the query, keep a Ref<Collider> otherwise.
struct RaycastHit {
    Collider* collider = nullptr;
    /// World position of the hit, metres.
    glm::vec3 point{0.0f};
    /// Surface normal at the hit, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    /// From the ray's origin to the hit, metres.
    float distance = 0.0f;

    /// The hit collider's object and transform (null when nothing was hit).
    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace Engine
