/*
 * Evaluate takes the current view, builds a frustum from it, tests each sphere and announces the
 * differences from the stored states. _spheres and _states run in parallel and are replaced
 * together, so one index serves both. A target camera and a fixed view exclude each other: setting
 * either drops the other.
 */
#include "render/VisibilityGroup.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/VisibilityModule.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

glm::mat4 ViewProjection(const VisibilityGroup::View& view) {
    const glm::vec3 forward = glm::length(view.forward) > 1e-6f ? glm::normalize(view.forward) : glm::vec3(0, 0, 1);
    glm::vec3 up = view.up;
    // An up parallel to forward leaves no sideways axis for the view matrix. World Y replaces it,
    // unless the view itself runs nearly along Y; then Z does.
    if (glm::length(glm::cross(up, forward)) < 1e-6f)
        up = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    // The same lens as Camera::projectionMatrix, so that the group sees what the picture shows.
    const float nearPlane = std::max(view.nearClipPlane, 1e-4f);
    // The projection divides by far minus near, so far is kept beyond near: near 0.1 with far 0
    // gives 0.1 and 0.1001.
    const float farPlane = std::max(view.farClipPlane, nearPlane * 1.001f);
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)),
                                                       std::max(view.aspect, 1e-4f), nearPlane, farPlane);
    return projection * glm::lookAtLH(view.position, view.position + forward, up);
}

} // namespace

VisibilityGroup::VisibilityGroup() {
    // The group stays with the world that is current now, even if another becomes current later.
    _module = World::HasCurrent() ? World::Current().Find<VisibilityModule>() : nullptr;
    if (_module)
        _module->Add(*this);
    else
        Debug::LogError("VisibilityGroup: this world runs without the visibility module, so the group is not "
                        "evaluated each frame; install a VisibilityModule when the world is made.");
}

VisibilityGroup::~VisibilityGroup() {
    Dispose();
}

void VisibilityGroup::Dispose() {
    if (_disposed)
        return;
    _disposed = true;
    if (_module)
        _module->Remove(*this);
    _module = nullptr;
    onStateChanged.Clear();
}

void VisibilityGroup::SetTargetCamera(Ref<Camera> camera) {
    _camera = camera;
    _hasView = false;
}

void VisibilityGroup::SetTargetView(const View& view) {
    _view = view;
    _hasView = true;
    _camera = Ref<Camera>();
}

void VisibilityGroup::SetBoundingDistances(std::vector<float> edges) {
    // BandOf searches by halving, which needs ascending edges.
    std::sort(edges.begin(), edges.end());
    _edges = std::move(edges);
}

void VisibilityGroup::SetBoundingSpheres(std::vector<Sphere> spheres) {
    _spheres = std::move(spheres);
    _states.assign(_spheres.size(), State{});
}

bool VisibilityGroup::CurrentView(View& view) const {
    if (_hasView) {
        view = _view;
        return true;
    }
    if (!_camera || !_camera->isActiveAndEnabled())
        return false;
    const Camera& camera = *_camera;
    const Transform& pose = camera.transform();
    view.position = pose.position();
    view.forward = pose.forward();
    view.up = pose.up();
    view.fieldOfView = camera.fieldOfView();
    view.aspect = _aspect;
    view.nearClipPlane = camera.nearClipPlane();
    view.farClipPlane = camera.farClipPlane();
    return true;
}

int VisibilityGroup::BandOf(float distance) const {
    // Finds the first edge greater than the distance, so a distance on an edge belongs to the
    // farther band: with {3, 50}, 2.9 gives 0, 3 gives 1 and 50 gives 2. Without edges everything
    // is in band 0.
    return static_cast<int>(std::upper_bound(_edges.begin(), _edges.end(), distance) - _edges.begin());
}

void VisibilityGroup::Evaluate() {
    if (disposed() || _spheres.empty())
        return;
    View view;
    if (!CurrentView(view))
        return;
    const Frustum frustum(ViewProjection(view));
    std::vector<Change> changes;
    for (std::size_t i = 0; i < _spheres.size(); ++i) {
        const Sphere& sphere = _spheres[i];
        // A centre 10 m away with radius 4 counts as 6 m; from inside the sphere the negative
        // result becomes 0.
        const float distance = std::max(0.0f, glm::distance(view.position, sphere.position) - sphere.radius);
        const State now{frustum.Intersects(sphere.position, sphere.radius), BandOf(distance)};
        State& was = _states[i];
        if (now.visible == was.visible && now.band == was.band)
            continue;
        changes.push_back({i, now.visible, was.visible, now.band, was.band});
        was = now;
    }
    // Listeners may dispose of the group or replace its spheres: the states are settled before anyone hears.
    for (const Change& change : changes) {
        // The changes are copies, so this loop stays valid when a listener replaces the spheres;
        // after a Dispose the remaining changes go unreported.
        if (disposed())
            return;
        onStateChanged.Invoke(change);
    }
}

} // namespace Engine
