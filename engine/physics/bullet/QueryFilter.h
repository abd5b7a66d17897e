#pragma once

namespace Engine {

class ColliderBody;
class GameObject;

/// Which colliders a query may hit.
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    /// Colliders on this object or below it are skipped (a character's own colliders).
    const GameObject* ignoreHierarchy = nullptr;

    bool Accepts(const ColliderBody& body) const;
};

} // namespace Engine
