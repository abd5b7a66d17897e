#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// Conversions between the engine's glm values and Bullet's. Same axes and units on both sides.
class BulletMath {
public:
    static btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
        return btTransform(ToBullet(rotation), ToBullet(position));
    }
    static glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
};

} // namespace Engine
