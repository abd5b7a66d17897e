#pragma once

#include "core/Event.h"
#include "core/Ref.h"
#include "render/VisibilityGroup.h"

#include <memory>
#include <vector>

class HUD_Element;

namespace Engine {
class Camera;
class World;
} // namespace Engine

/// Switches the HUD markers of one loaded level on and off: each marker is a sphere in a visibility group that
/// follows the player's camera, and a marker is on exactly while its sphere is in view and nearer than
/// MinDistance(). Built by the level state after every level load; gives up its group when a scene unloads or
/// the game quits.
class CameraCulling {
public:
    /// `hudElements` is the level state's own list, read at every report (not copied); the spheres are placed where
    /// the markers stand now and do not follow them later.
    CameraCulling(Engine::Ref<Engine::Camera> mainCamera, std::vector<Engine::Ref<HUD_Element>>& hudElements);
    ~CameraCulling();
    CameraCulling(const CameraCulling&) = delete;
    CameraCulling& operator=(const CameraCulling&) = delete;

    /// Metres: the outer edge of the nearest band, and the reach of the look ray.
    static float MinDistance() { return _minDistance; }

    /// Drops the group; later calls do nothing.
    void Dispoce();

    /// The group, or null after disposal.
    const Engine::VisibilityGroup* group() const { return _group.get(); }

private:
    static constexpr float _minDistance = 3.0f;
    static constexpr float MARKER_RADIUS = 0.5f;

    void OnChange(const Engine::VisibilityGroup::Change& change);

    std::unique_ptr<Engine::VisibilityGroup> _group;
    std::vector<Engine::VisibilityGroup::Sphere> _bounds;
    float _maxDistance = 50.0f;
    std::vector<Engine::Ref<HUD_Element>>& _hudElements;
    Engine::World* _world = nullptr;
    Engine::ListenerToken _changeToken = 0;
    Engine::ListenerToken _quittingToken = 0;
    Engine::ListenerToken _unloadedToken = 0;
};
