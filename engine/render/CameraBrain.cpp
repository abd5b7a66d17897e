/*
 * Each late step picks a virtual camera, starts a blend if the pick changed, and writes the
 * resulting pose and field of view to the Camera beside it. Apply remembers what was shown, and
 * the next blend starts from that.
 */
#include "render/CameraBrain.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"
#include "render/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Engine {

namespace {

// Starts and ends with zero speed: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 gives 0.5.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void CameraBrain::Awake() {
    _camera = Ref<Camera>(gameObject().GetComponent<Camera>());
}

void CameraBrain::LateUpdate() {
    // Looked up again while missing, so a Camera added after Awake is still found.
    if (!_camera)
        _camera = Ref<Camera>(gameObject().GetComponent<Camera>());
    if (!_camera) {
        if (!_warnedNoCamera)
            Debug::LogWarning("CameraBrain on '" + gameObject().Path() +
                              "' has no Camera beside it: add a Camera to the same object.");
        _warnedNoCamera = true;
        return;
    }
    VirtualCamera* next = FindLiveCamera();
    // With no active virtual camera, the real one stays where it was last put.
    if (!next)
        return;
    if (next != _live.get())
        StartBlend(*next);
    Apply(BlendedPose(*next));
}

VirtualCamera* CameraBrain::FindLiveCamera() const {
    // The current camera starts as the best and only a strictly higher priority replaces it, so
    // equal priorities do not make the view switch back and forth.
    VirtualCamera* best = _live.get();
    if (best && !best->isActiveAndEnabled())
        best = nullptr;
    for (VirtualCamera* candidate : World::Current().FindObjectsOfType<VirtualCamera>()) {
        if (!candidate->isActiveAndEnabled())
            continue;
        if (!best || candidate->priority() > best->priority())
            best = candidate;
    }
    return best;
}

void CameraBrain::StartBlend(VirtualCamera& next) {
    _live = Ref<VirtualCamera>(next);
    _blendElapsed = 0.0f;
    // The first view is shown at once; later ones ease in from whatever was on screen, mid-blend included.
    _blendDuration = _hasShown ? std::max(_defaultBlend, 0.0f) : 0.0f;
    _blendFrom = _shown;
}

VirtualCamera::Pose CameraBrain::BlendedPose(const VirtualCamera& live) {
    const VirtualCamera::Pose target = live.State();
    if (!isBlending())
        return target;
    _blendElapsed += Time::deltaTime();
    // Asked again because the time just added may have ended the blend; t is then exactly 1. The
    // division is reached only with a duration above zero.
    const float t = isBlending() ? EaseInOut(_blendElapsed / _blendDuration) : 1.0f;
    VirtualCamera::Pose pose;
    // The target is read afresh each step, so the blend follows a moving camera.
    pose.position = glm::mix(_blendFrom.position, target.position, t);
    pose.rotation = glm::slerp(_blendFrom.rotation, target.rotation, t);
    pose.fieldOfView = glm::mix(_blendFrom.fieldOfView, target.fieldOfView, t);
    return pose;
}

void CameraBrain::Apply(const VirtualCamera::Pose& pose) {
    _shown = pose;
    _hasShown = true;
    _camera->transform().SetPositionAndRotation(pose.position, pose.rotation);
    _camera->SetFieldOfView(pose.fieldOfView);
}

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
    type.Base<Behaviour>().Field("defaultBlend", &CameraBrain::_defaultBlend);
}

} // namespace Engine
