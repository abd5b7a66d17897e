#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

/// What a collider is made of, in its own space before the object's scale: the description the physics world
/// builds its collision shape from. Metres.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::None;
    /// Box: full size along x, y, z.
    glm::vec3 size{1.0f};
    /// Sphere and capsule.
    float radius = 0.5f;
    /// Capsule: end to end along its Y axis, the caps included.
    float height = 2.0f;
    /// Mesh: triangle list into `vertices`. Both point into the collider, valid while it is unchanged.
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* indices = nullptr;
    /// Stays upright in the world whatever the object's rotation (character capsules).
    bool upright = false;
};

} // namespace Engine
