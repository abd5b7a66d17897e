#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class GameObject;
class Template;
class Transform;

/// A new copy of the template, alive at once: at the root of the active scene, or as the last child of `parent`
/// with the template's own position and rotation as its local ones. Null, with a logged error and nothing left
/// behind, when the template cannot be built.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
/// The same, placed at a world position and rotation.
GameObject* Instantiate(const Template& original, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

} // namespace Engine
