#pragma once

#include "core/Event.h"
#include "core/Ref.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace Engine {

class Camera;
class VisibilityModule;

/// Tests many bounding spheres at once against one camera, once per frame at the world's Visibility step, and
/// reports only what changed: a sphere coming into or leaving the view, or moving to another distance band.
/// Plain arithmetic on the camera's frustum (no occlusion, no window needed).
///
/// Distance bands: with edges {3, 50}, band 0 is nearer than 3 m, band 1 from 3 m up to 50 m, band 2 beyond.
/// Distances run from the camera's position to the nearest point of a sphere (0 inside it). Every sphere starts
/// out of view in band 0, so the first evaluation reports every sphere that is in view or in a further band.
class VisibilityGroup {
public:
    struct Sphere {
        glm::vec3 position{0.0f};
        float radius = 0.0f;
    };

    /// Where the group looks from, when it follows no camera component.
    struct View {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        /// Vertical, degrees.
        float fieldOfView = 60.0f;
        /// Width / height of the picture.
        float aspect = DEFAULT_ASPECT;
        float nearClipPlane = 0.1f;
        float farClipPlane = 500.0f;
    };

    /// One sphere whose visibility or band changed during an evaluation.
    struct Change {
        std::size_t index = 0;
        bool isVisible = false;
        bool wasVisible = false;
        int currentDistance = 0;
        int previousDistance = 0;

        bool hasBecomeVisible() const { return isVisible && !wasVisible; }
        bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
    };

    /// The interface's reference resolution, 1920x1080.
    static constexpr float DEFAULT_ASPECT = 16.0f / 9.0f;

    /// Evaluates at every Visibility step of the running world (its VisibilityModule) until disposed. In a world
    /// without that module it is a logged error and the group is evaluated only when Evaluate is called.
    VisibilityGroup();
    ~VisibilityGroup();
    VisibilityGroup(const VisibilityGroup&) = delete;
    VisibilityGroup& operator=(const VisibilityGroup&) = delete;

    /// Follows the camera's pose and lens at every evaluation; while it is destroyed or switched off nothing is
    /// evaluated and every sphere keeps its state.
    void SetTargetCamera(Ref<Camera> camera);
    /// Width / height used with a target camera.
    void SetAspect(float aspect) { _aspect = aspect; }
    /// Looks from a fixed view instead of a camera.
    void SetTargetView(const View& view);

    /// Ascending outer edges of the bands, metres.
    void SetBoundingDistances(std::vector<float> edges);
    /// Replaces the spheres; their positions are kept as given. Every sphere starts over out of view in band 0.
    void SetBoundingSpheres(std::vector<Sphere> spheres);
    std::size_t sphereCount() const { return _spheres.size(); }

    bool IsVisible(std::size_t index) const { return index < _states.size() && _states[index].visible; }
    /// Band of the sphere at its last evaluation.
    int GetDistance(std::size_t index) const { return index < _states.size() ? _states[index].band : 0; }

    /// Raised once per changed sphere, in index order, during an evaluation.
    Event<const Change&> onStateChanged;

    /// Tests every sphere now and reports the changes; the frame loop calls it, tests may call it directly.
    void Evaluate();

    /// Stops evaluating and drops the listeners; later calls do nothing.
    void Dispose();
    bool disposed() const { return _disposed; }

private:
    struct State {
        bool visible = false;
        int band = 0;
    };

    bool CurrentView(View& view) const;
    int BandOf(float distance) const;

    friend class VisibilityModule;
    VisibilityModule* _module = nullptr; // null once either side is gone
    bool _disposed = false;
    Ref<Camera> _camera;
    bool _hasView = false;
    View _view;
    float _aspect = DEFAULT_ASPECT;
    std::vector<float> _edges;
    std::vector<Sphere> _spheres;
    std::vector<State> _states;
};

} // namespace Engine
