/*
 * Folds the groups on an object and its ancestors into one effective value. The three queries
 * share a single upward walk and differ only in how they combine: a product for opacity, a logical
 * and for the flags. Each starts from the neutral value, so an object without groups is opaque,
 * interactable and blocking.
 */
#include "ui/CanvasGroup.h"

#include "core/GameObject.h"

#include <algorithm>

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

template <typename Visit> void CanvasGroup::ForEachGroup(const GameObject& object, Visit&& visit) {
    for (const GameObject* node = &object; node; node = node->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->enabled())
                continue;
            visit(*group);
            // The stop takes effect only after the whole node, so other enabled groups on the same
            // object still count. A disabled group is skipped above and cannot end the walk.
            stop = stop || group->_ignoreParentGroups;
        }
        if (stop)
            return;
    }
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= std::clamp(group._alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&interactable](const CanvasGroup& group) { interactable = interactable && group._interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group._blocksRaycasts; });
    return blocks;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Base<Behaviour>()
        .Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

} // namespace Engine
