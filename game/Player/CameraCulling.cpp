/*
 * Builds a visibility group from the positions of a level's HUD markers and turns its reports into
 * switching those markers on and off. A report carries a sphere index that is also the marker's
 * index in the level's list, so the two must keep the same order. A scene unload, quitting or the
 * destructor can dispose of the group, and whichever comes first ends the reports.
 */
#include "Player/CameraCulling.h"

#include "Player/HUD_Element.h"
#include "core/Transform.h"
#include "core/World.h"
#include "render/Camera.h"

CameraCulling::CameraCulling(Engine::Ref<Engine::Camera> mainCamera,
                             std::vector<Engine::Ref<HUD_Element>>& hudElements)
    : _hudElements(hudElements) {
    _group = std::make_unique<Engine::VisibilityGroup>();
    _group->SetTargetCamera(mainCamera);
    // Band 0 ends at 3 m and band 1 at 50 m: a marker 10 m away reports band 1 and stays off even
    // when in view.
    _group->SetBoundingDistances({_minDistance, _maxDistance});
    _bounds.reserve(_hudElements.size());
    for (const Engine::Ref<HUD_Element>& element : _hudElements) {
        // A marker gone before the build keeps its slot, so that indices still match the list.
        const glm::vec3 centre = element ? element->transform().position() : glm::vec3(0.0f);
        _bounds.push_back({centre, element ? MARKER_RADIUS : 0.0f});
    }
    _group->SetBoundingSpheres(_bounds);
    _changeToken =
        _group->onStateChanged.Add([this](const Engine::VisibilityGroup::Change& change) { OnChange(change); });

    _world = &Engine::World::Current();
    _quittingToken = _world->quitting.Add([this] { Dispoce(); });
    _unloadedToken = _world->sceneUnloaded.Add([this](const std::string&) { Dispoce(); });
}

CameraCulling::~CameraCulling() {
    Dispoce();
    // The events are touched only while the world they belong to is still the current one.
    if (Engine::World::HasCurrent() && &Engine::World::Current() == _world) {
        _world->quitting.Remove(_quittingToken);
        _world->sceneUnloaded.Remove(_unloadedToken);
    }
}

void CameraCulling::Dispoce() {
    if (!_group)
        return;
    _group->onStateChanged.Remove(_changeToken);
    _group->Dispose();
    _group.reset();
}

void CameraCulling::OnChange(const Engine::VisibilityGroup::Change& change) {
    // The list belongs to the level state and may have shrunk since the spheres were built.
    if (_hudElements.empty() || change.index >= _hudElements.size())
        return;
    const Engine::Ref<HUD_Element>& element = _hudElements[change.index];
    if (!element)
        return;
    // On exactly while in view and in the nearest band; decided once so that the sprite does not blink.
    element->SetEnabled(change.isVisible && change.currentDistance == 0 && !change.hasBecomeInvisible());
}
