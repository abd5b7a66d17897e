/*
 * Computes the view and projection matrices from the object's pose and the lens settings on every
 * call, so there is no cached matrix to refresh after a change. WorldToScreenPoint chains the two
 * and maps the result to pixels.
 */
#include "render/Camera.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

Camera* Camera::main() {
    if (!World::HasCurrent())
        return nullptr;
    for (Camera* camera : World::Current().FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag(MAIN_CAMERA_TAG))
            return camera;
    return nullptr;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& pose = transform();
    // The transform's scale is left out, so a scaled object does not distort the view or the
    // distances.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), pose.position()) * glm::mat4_cast(pose.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Camera space is left-handed like the world (+Z ahead), and so is clip space: no mirror is needed, only the
    // depth range. This is the one place where the world's conventions meet the graphics library's.
    const float nearPlane = std::max(_nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, as equal planes would divide by zero: near 0.1 with
    // far 0 gives 0.1001.
    const float farPlane = std::max(_farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(_fieldOfView, 1.0f, 179.0f)), std::max(aspect, 1e-4f),
                                 nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    const glm::vec4 camera = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * camera;
    // Avoids dividing by zero for points level with the camera. Points behind it keep their
    // negative w, so their x and y come out mirrored; check z first.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to the screen: 0, 0 on 1920 by 1080 becomes (960, 540).
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, camera.z};
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Base<Behaviour>()
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("backgroundColor", &Camera::_backgroundColor)
        .Field("depth", &Camera::_depth);
}

} // namespace Engine
