#pragma once

#include "physics/Collider.h"

namespace Engine {

/// A sphere around `center`; the object's largest scale axis scales its radius.
class SphereCollider : public Collider {
public:
    /// Metres before scale.
    float radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape shape() const override;

    static void Describe(TypeBuilder<SphereCollider>& type);

private:
    float _radius = 0.5f;
};

} // namespace Engine
