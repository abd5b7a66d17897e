/*
 * Climbs from the collider's own object through its parents until one carries the tag; reaching
 * the root untagged gives false.
 */
#include "LevelEvents/PlayerBody.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "physics/Collider.h"

bool PlayerBody::Owns(const Engine::Collider& collider) {
    for (const Engine::Transform* at = &collider.gameObject().transform(); at; at = at->parent())
        if (at->gameObject().CompareTag(TAG))
            return true;
    return false;
}
