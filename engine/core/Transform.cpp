/*
 * Keeps a pose relative to the parent and works out world position, rotation, scale and matrix on
 * each read by recursing up the parents. World setters convert their value into the parent's
 * space, store it and then call PoseChanged. Rotate, LookAt and Translate build on the setters.
 * The hierarchy itself belongs to the game objects; the calls here translate between the two.
 */
#include "core/Transform.h"

#include "core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
const glm::vec3 AXIS_X(1, 0, 0);
const glm::vec3 AXIS_Y(0, 1, 0);
const glm::vec3 AXIS_Z(0, 0, 1);
} // namespace

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    // Roll about Z first, then pitch about X, then yaw about Y.
    return glm::angleAxis(glm::radians(degrees.y), AXIS_Y) * glm::angleAxis(glm::radians(degrees.x), AXIS_X) *
           glm::angleAxis(glm::radians(degrees.z), AXIS_Z);
}

// Negative angles get 360 added, so -10 becomes 350. Pitch comes from asin and stays within 90
// degrees of level, so other angles for the same rotation may come back: (120, 0, 0) returns as
// about (60, 180, 180).
glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m = Ry * Rx * Rz; column-major: m[column][row].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    // Beyond about 89.2 degrees of pitch, the arguments of both atan2 calls shrink towards zero
    // and the angles turn to noise.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = glm::degrees(radians);
        return degrees < 0.0f ? degrees + 360.0f : degrees;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

glm::mat4 Transform::localToWorldMatrix() const {
    // The rightmost factor acts first: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    const Transform* up = parent();
    return up ? up->localToWorldMatrix() * local : local;
}

// The local position is measured in the parent's space, so the parent's matrix converts it, not
// this transform's own.
glm::vec3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* up = parent();
    _localPosition = up ? up->InverseTransformPoint(position) : position;
    PoseChanged();
}

glm::quat Transform::rotation() const {
    const Transform* up = parent();
    return up ? up->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* up = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated turns.
    _localRotation = glm::normalize(up ? glm::inverse(up->rotation()) * rotation : rotation);
    PoseChanged();
}

// The order is free, since neither setter reads what the other writes.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies axis by axis and ignores rotation, so it is inexact under a rotated child: a parent
// scale of (2, 1, 1) still gives (2, 1, 1) for a child turned 90 degrees about Z, although its Y
// axis is the one stretched.
glm::vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? up->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses rotation only, so position and scale have no effect and the length is kept.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat turn = FromEuler(eulerDegrees);
    // A turn on the right acts about the object's own axes, one on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    // The axis may have any length except zero.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 toTarget = target - position();
    // A target within a millionth of a unit gives no direction, so the rotation stays as it is.
    if (glm::dot(toTarget, toTarget) < 1e-12f)
        return;
    const glm::vec3 forwardAxis = glm::normalize(toTarget);
    glm::vec3 rightAxis = glm::cross(worldUp, forwardAxis);
    // worldUp is zero or parallel to the view, so another axis stands in. Looking straight up, (0,
    // 1, 0), picks Z and gives right (-1, 0, 0) and up (0, 0, 1).
    if (glm::dot(rightAxis, rightAxis) < 1e-12f)
        rightAxis = glm::cross(std::abs(forwardAxis.z) < 0.9f ? AXIS_Z : AXIS_X, forwardAxis);
    rightAxis = glm::normalize(rightAxis);
    // Already of unit length, as its two factors are perpendicular unit vectors.
    const glm::vec3 upAxis = glm::cross(forwardAxis, rightAxis);
    SetRotation(glm::quat_cast(glm::mat3(rightAxis, upAxis, forwardAxis)));
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

Transform* Transform::parent() const {
    GameObject* up = gameObject().parent();
    return up ? &up->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const { return gameObject().children().size(); }

// An index out of range throws std::out_of_range.
Transform& Transform::GetChild(std::size_t index) const { return gameObject().children().at(index)->transform(); }

// Searches direct children only and returns the first match, or null.
Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : gameObject().children())
        if (child->name() == name)
            return &child->transform();
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent())
        if (node == &ancestor)
            return true;
    return false;
}

} // namespace Engine
