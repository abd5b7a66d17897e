/*
 * Decides whether a query may hit a collider by testing layer, trigger setting and ancestry in
 * turn; the first failed test rejects it.
 */
#include "physics/bullet/QueryFilter.h"

#include "core/GameObject.h"
#include "physics/bullet/ColliderBody.h"

namespace Engine {

bool QueryFilter::Accepts(const ColliderBody& body) const {
    const int layer = body.layer();
    // The range check guards the shift, which is undefined for negative counts.
    if (layer < 0 || layer >= 32 || (layerMask & (1 << layer)) == 0)
        return false;
    if (!hitTriggers && body.isTrigger())
        return false;
    if (ignoreHierarchy)
        for (const GameObject* node = &body.gameObject(); node; node = node->parent())
            if (node == ignoreHierarchy)
                return false;
    return true;
}

} // namespace Engine
