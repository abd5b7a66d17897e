#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace Engine {

class GameObject;

/// Opacity and pointer rules for a whole branch of the interface. The effective values of an element combine
/// every enabled group on it and above it: opacities multiply, `interactable` and `blocksRaycasts` must hold in
/// all of them. A group with `ignoreParentGroups` ends the walk upwards.
class CanvasGroup : public Behaviour {
public:
    /// 0 (invisible) to 1 (opaque).
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// False lets pointers pass through the whole branch to what lies behind it.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

    static void Describe(TypeBuilder<CanvasGroup>& type);

private:
    template <typename Visit> static void ForEachGroup(const GameObject& object, Visit&& visit);

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
