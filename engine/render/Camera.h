#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Engine {

/// A point of view the renderer draws the world from: the object's position, looking along its +Z with its +Y up.
/// The enabled camera on an active object tagged "MainCamera" is the one drawn unless the renderer is told
/// otherwise. Pure arithmetic: works the same without a window.
class Camera final : public Behaviour {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    /// The first enabled camera on an active object tagged "MainCamera" in the running world, or null.
    static Camera* main();

    /// Vertical field of view, degrees.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// Metres in front of the camera.
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float metres) { _nearClipPlane = metres; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float metres) { _farClipPlane = metres; }
    /// What the picture shows where nothing is drawn; linear RGBA.
    const glm::vec4& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { _backgroundColor = color; }
    /// Among cameras without the main tag, the one with the highest depth is drawn.
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    /// World to the camera's own space (x right, y up, z forward, metres; no scale).
    glm::mat4 worldToCameraMatrix() const;
    /// The camera's space to the graphics library's clip space for a picture of width/height `aspect`.
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 viewProjectionMatrix(float aspect) const { return projectionMatrix(aspect) * worldToCameraMatrix(); }
    /// Pixels from the lower-left corner of a screen of `screenSize`; z is the distance in front of the camera in
    /// metres (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;

    static void Describe(TypeBuilder<Camera>& type);

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.1f;
    float _farClipPlane = 500.0f;
    glm::vec4 _backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _depth = 0.0f;
};

} // namespace Engine
