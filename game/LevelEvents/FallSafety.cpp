/*
 * Measures how low a level's floor reaches and returns a player who drops well beneath it.
 * LoadProgress must run first: it finds the player through the factory and fixes the threshold
 * from LowestFloor, which samples the OutlinePoints of each collider that IsFloorOf accepts.
 * Update then compares the player's height with that threshold and hands over to PutBack.
 */
#include "LevelEvents/FallSafety.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FirstPersonController.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/Trace.h"
#include "physics/Collider.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

/// Points of the collider's own space whose lowest world height is at or below the shape's: the corners of its
/// box for boxes, spheres and capsules, the vertices for meshes.
std::vector<glm::vec3> OutlinePoints(const Engine::Collider& collider) {
    const Engine::ColliderShape shape = collider.shape();
    if (shape.kind == Engine::ColliderShape::Kind::Mesh)
        return shape.vertices ? *shape.vertices : std::vector<glm::vec3>{};
    // Half extents around the collider's center. A capsule 2 high with radius 0.5 gives (0.5, 1,
    // 0.5); one 0.6 high with that radius gives 0.5 upwards, not 0.3, because its caps alone span
    // the full diameter.
    glm::vec3 half = shape.size * 0.5f;
    if (shape.kind == Engine::ColliderShape::Kind::Sphere)
        half = glm::vec3(shape.radius);
    else if (shape.kind == Engine::ColliderShape::Kind::Capsule)
        half = {shape.radius, std::max(shape.height * 0.5f, shape.radius), shape.radius};
    std::vector<glm::vec3> corners;
    for (const float x : {-half.x, half.x})
        for (const float y : {-half.y, half.y})
            for (const float z : {-half.z, half.z})
                corners.push_back(collider.center() + glm::vec3(x, y, z));
    return corners;
}

// Moving colliders are excluded because the threshold is measured once per load and would not
// follow them; triggers are excluded because nothing can stand on them.
bool IsFloorOf(const Engine::Collider& collider, const Engine::Scene& level) {
    return collider.gameObject().scene() == &level && collider.isActiveAndEnabled() && !collider.isTrigger() &&
           !collider.movesItself();
}

} // namespace

void FallSafety::Update() {
    if (_player && _player->transform().position().y < _fallHeight)
        PutBack();
}

void FallSafety::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void FallSafety::LoadProgress(Infrastructure::Data::PlayerProgress&) {
    using namespace Infrastructure;
    auto* factory = Services::ServiceLocator::Container().GetService<Factory::IGameFactory>();
    Engine::GameObject* player = factory ? factory->Player().get() : nullptr;
    _player = player ? player->GetComponent<Player::FirstPersonController>() : nullptr;
    if (!_player)
        Engine::Debug::LogWarning(Path() +
                                  ": FallSafety finds no player with a FirstPersonController; it guards nobody.");
    // A lowest floor at -3 with a FallDepth of 10 gives -13. Changing FallDepth afterwards counts
    // only from the next load.
    _fallHeight = LowestFloor() - FallDepth;
}

float FallSafety::LowestFloor() const {
    float lowest = std::numeric_limits<float>::max();
    for (Engine::Collider* collider : Engine::World::Current().FindObjectsOfType<Engine::Collider>()) {
        if (!IsFloorOf(*collider, *gameObject().scene()))
            continue;
        const Engine::Transform& place = collider->transform();
        // Points go to world space one by one, so the collider's rotation counts: a tilted box is
        // measured at its lowest corner.
        for (const glm::vec3& point : OutlinePoints(*collider))
            lowest = std::min(lowest, place.TransformPoint(point).y);
    }
    // A level without a floor: measured from this object instead.
    return lowest == std::numeric_limits<float>::max() ? transform().position().y : lowest;
}

void FallSafety::PutBack() {
    // Taken before the move, so the trace holds both where the player fell and where they were
    // put.
    const glm::vec3 from = _player->transform().position();
    auto* saves =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::ISaveLoadService>();
    // Default progress stands in when there is no save service or it has no record, so the
    // controller still gets a valid argument.
    const Infrastructure::Data::PlayerProgress fresh;
    const Infrastructure::Data::PlayerProgress* record = saves ? saves->Progress() : nullptr;
    _player->PutBack(record ? *record : fresh);
    Engine::Trace::Write(
        "player_fell",
        {{"level", gameObject().scene()->name()}, {"from", from}, {"position", _player->transform().position()}});
}

void FallSafety::Describe(Engine::TypeBuilder<FallSafety>& type) {
    type.Base<Engine::Behaviour>().Field("FallDepth", &FallSafety::FallDepth);
}
