#pragma once

#include "physics/Collider.h"

namespace Engine {

/// A box around `center`, `size` metres along the object's own axes (before scale).
class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size);

    ColliderShape shape() const override;

    static void Describe(TypeBuilder<BoxCollider>& type);

private:
    glm::vec3 _size{1.0f};
};

} // namespace Engine
