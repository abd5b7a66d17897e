#pragma once

#include "physics/Collider.h"

namespace Engine {

/// A capsule around `center` along the object's Y axis: `height` end to end, caps included (a height below
/// two radii makes a sphere). Metres before scale.
class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);

    ColliderShape shape() const override;

    static void Describe(TypeBuilder<CapsuleCollider>& type);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

} // namespace Engine
