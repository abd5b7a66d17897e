#include "physics/bullet/CharacterMotor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr int MAX_SLIDES = 4;
constexpr float MIN_MOVE = 1e-5f;
// Stopping this far off a surface keeps the next sweep from starting inside it.
constexpr float CONTACT_OFFSET = 1e-3f;
constexpr float CLIMB_TOLERANCE = 1e-3f;
constexpr float STEP_TOLERANCE = 0.01f;
// Rounded capsule contacts on an edge look like steep ground; a short ray beside the contact tells a steep
// face from an edge with flat ground under it.
constexpr float PROBE_RISE = 0.05f;
constexpr float PROBE_INSET = 0.02f;
const glm::vec3 UP(0.0f, 1.0f, 0.0f);

glm::vec3 Horizontal(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}
} // namespace

CharacterMotor::Result CharacterMotor::Move(const BulletWorld& world, const Settings& settings, const glm::vec3& center,
                                            const glm::vec3& displacement) {
    PrepareShape(settings);
    _world = &world;
    _filter = QueryFilter{};
    _filter.hitTriggers = false;
    _filter.ignoreHierarchy = settings.self;
    _minGroundY = std::cos(glm::radians(std::clamp(settings.slopeLimitDegrees, 0.0f, 90.0f)));
    _stepOffset = std::max(settings.stepOffset, 0.0f);

    const glm::vec3 horizontal = Horizontal(displacement);
    const float lift = glm::length(horizontal) > MIN_MOVE ? _stepOffset : 0.0f;
    Pass pass = Run(center, horizontal, displacement.y, lift);
    if (lift <= 0.0f)
        return {pass.center, pass.flags};
    if (ClimbedTooFar(pass, center, lift + std::max(displacement.y, 0.0f))) {
        pass = Run(center, horizontal, displacement.y, 0.0f);
    } else if (HasFlag(pass.flags, CollisionFlags::Sides)) {
        // Lifted, the capsule may catch on a low ceiling it would pass under: keep whichever got further.
        Pass flat = Run(center, horizontal, displacement.y, 0.0f);
        const glm::vec3 direction = horizontal / glm::length(horizontal);
        if (glm::dot(flat.center - center, direction) > glm::dot(pass.center - center, direction) + MIN_MOVE)
            pass = flat;
    }
    return {pass.center, pass.flags};
}

bool CharacterMotor::ClimbedTooFar(const Pass& pass, const glm::vec3& start, float reach) const {
    if (pass.onSteepGround && pass.center.y > start.y + CLIMB_TOLERANCE)
        return true;
    if (!pass.grounded)
        return false;
    // Standing on something higher than a step: allowed only where a walkable slope touches the round bottom
    // that far above its lowest point.
    const float startBottom = start.y - (0.5f * _shapeHeight + _shapeRadius);
    const float height = pass.ground.point.y - startBottom;
    if (height <= reach + STEP_TOLERANCE)
        return false;
    const glm::vec3 face = FaceNormal(pass.ground, pass.center, startBottom);
    const float slopeRise = face.y > 0.0f ? _shapeRadius * (1.0f - face.y) : 0.0f;
    return height > reach + slopeRise + STEP_TOLERANCE;
}

void CharacterMotor::PrepareShape(const Settings& settings) {
    const float radius = std::max(settings.radius, 0.001f) + std::max(settings.skinWidth, 0.0f);
    const float cylinder = std::max(settings.height - 2.0f * settings.radius, 0.0f);
    if (_shape && radius == _shapeRadius && cylinder == _shapeHeight)
        return;
    _shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    _shapeRadius = radius;
    _shapeHeight = cylinder;
}

CharacterMotor::Pass CharacterMotor::Run(const glm::vec3& start, const glm::vec3& horizontal, float vertical,
                                         float lift) const {
    Pass pass;
    pass.center = start;
    const float upward = std::max(vertical, 0.0f);
    const float risen = Rise(pass, lift + upward);
    if (risen < lift + upward - MIN_MOVE && upward > 0.0f)
        pass.flags |= CollisionFlags::Above;
    // A ceiling shortens the lift first; only what was really lifted is given back.
    const float lifted = std::min(risen, lift);
    Slide(pass, horizontal);
    Fall(pass, lifted + std::max(-vertical, 0.0f));
    return pass;
}

float CharacterMotor::Rise(Pass& pass, float distance) const {
    if (distance <= MIN_MOVE)
        return 0.0f;
    const glm::vec3 motion = UP * distance;
    BulletWorld::Hit hit;
    if (!Sweep(pass.center, motion, hit)) {
        pass.center += motion;
        return distance;
    }
    const float travelled = std::max(hit.fraction * distance - CONTACT_OFFSET, 0.0f);
    pass.center += UP * travelled;
    return travelled;
}

void CharacterMotor::Slide(Pass& pass, const glm::vec3& motion) const {
    glm::vec3 remaining = motion;
    glm::vec3 walls[MAX_SLIDES];
    int wallCount = 0;
    for (int i = 0; i < MAX_SLIDES && glm::length(remaining) > MIN_MOVE; ++i) {
        BulletWorld::Hit hit;
        if (!Sweep(pass.center, remaining, hit)) {
            pass.center += remaining;
            return;
        }
        pass.flags |= CollisionFlags::Sides;
        // Sideways everything is a wall: slopes and steps are climbed by the lift and the fall, never by sliding.
        glm::vec3 wall = Horizontal(hit.normal);
        const float wallLength = glm::length(wall);
        pass.center += remaining * hit.fraction;
        if (wallLength < 1e-4f)
            return;
        wall /= wallLength;
        pass.center += wall * CONTACT_OFFSET;
        remaining *= 1.0f - hit.fraction;
        remaining -= wall * glm::dot(remaining, wall);
        for (int w = 0; w < wallCount; ++w)
            if (glm::dot(remaining, walls[w]) < -1e-5f)
                return; // a corner: no direction is left that leaves both walls alone
        walls[wallCount++] = wall;
        if (glm::dot(remaining, motion) <= 0.0f)
            return;
    }
}

void CharacterMotor::Fall(Pass& pass, float distance) const {
    if (distance <= MIN_MOVE)
        return;
    glm::vec3 remaining = -UP * distance;
    for (int i = 0; i < MAX_SLIDES && glm::length(remaining) > MIN_MOVE; ++i) {
        BulletWorld::Hit hit;
        if (!Sweep(pass.center, remaining, hit)) {
            pass.center += remaining;
            return;
        }
        const float length = glm::length(remaining);
        pass.center += remaining * (std::max(hit.fraction * length - CONTACT_OFFSET, 0.0f) / length);
        pass.flags |= CollisionFlags::Below;
        pass.grounded = true;
        pass.ground = hit;
        pass.onSteepGround =
            hit.normal.y < _minGroundY && FaceNormal(hit, pass.center, hit.point.y - _stepOffset).y < _minGroundY;
        if (!pass.onSteepGround)
            return;
        // Too steep to stand on: slide down along it.
        remaining *= 1.0f - hit.fraction;
        remaining -= hit.normal * glm::dot(remaining, hit.normal);
    }
}

bool CharacterMotor::Sweep(const glm::vec3& from, const glm::vec3& motion, BulletWorld::Hit& hit) const {
    return _world->Sweep(*_shape, from, from + motion, _filter, hit);
}

glm::vec3 CharacterMotor::FaceNormal(const BulletWorld::Hit& hit, const glm::vec3& center, float lowestY) const {
    glm::vec3 towardsAxis = Horizontal(center - hit.point);
    const float distance = glm::length(towardsAxis);
    towardsAxis = distance > 1e-4f ? towardsAxis * (PROBE_INSET / distance) : glm::vec3(0.0f);
    const glm::vec3 from = hit.point + towardsAxis + UP * PROBE_RISE;
    const glm::vec3 to = {from.x, std::min(from.y - 2.0f * PROBE_RISE, lowestY - PROBE_RISE), from.z};
    BulletWorld::Hit ground;
    return _world->Raycast(from, to, _filter, ground) ? ground.normal : hit.normal;
}

} // namespace Engine
