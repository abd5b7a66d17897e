/*
 * Builds the pose a virtual camera offers: RawState takes the transform's pose or aims it at the
 * target, and State lays the noise offsets on top. Time moves the noise on in Update alone, so
 * asking for a state twice in a frame does not advance it.
 */
#include "render/VirtualCamera.h"

#include "core/Time.h"
#include "core/Transform.h"

namespace Engine {

VirtualCamera::Pose VirtualCamera::RawState() const {
    Pose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    pose.fieldOfView = _fieldOfView;
    Transform* target = _lookAt.get();
    if (!target)
        return pose;
    const glm::vec3 towards = target->position() - pose.position;
    // Closer than a millionth of a metre there is no usable direction to normalize.
    if (glm::dot(towards, towards) < 1e-12f)
        return pose;
    const glm::vec3 forwardAxis = glm::normalize(towards);
    glm::vec3 rightAxis = glm::cross(glm::vec3(0, 1, 0), forwardAxis);
    // Straight above or below the target the camera keeps its own rotation.
    if (glm::dot(rightAxis, rightAxis) < 1e-12f)
        return pose;
    rightAxis = glm::normalize(rightAxis);
    // The columns are right, up and forward, so local +Z ends up pointing at the target.
    pose.rotation = glm::quat_cast(glm::mat3(rightAxis, glm::cross(forwardAxis, rightAxis), forwardAxis));
    return pose;
}

VirtualCamera::Pose VirtualCamera::State() const {
    Pose pose = RawState();
    pose.position += pose.rotation * _noise.positionOffset();
    pose.rotation = pose.rotation * Transform::FromEuler(_noise.rotationOffset());
    return pose;
}

void VirtualCamera::Update() {
    _noise.Advance(Time::deltaTime());
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Base<Behaviour>()
        .Field("priority", &VirtualCamera::_priority)
        .Field("fieldOfView", &VirtualCamera::_fieldOfView)
        .Field("lookAt", &VirtualCamera::_lookAt)
        .Field("noise", &VirtualCamera::_noise);
}

} // namespace Engine
