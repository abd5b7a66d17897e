#pragma once

#include "core/Component.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "physics/LayerMask.h"

#include <functional>
#include <memory>

namespace UI {
class UsableInfoPanel;
}

namespace Player {

/// The player's look ray: every frame it looks a short way ahead of the camera for a usable object, tells the
/// object when the aim comes onto it and leaves it, shows the aim panel and keeps the use binding of the aimed
/// object. Owned by the first-person controller.
class InteractiveRay {
public:
    /// `shootingPoint`: the camera, whose world position and forward axis the ray follows; `layerMask`: the layers
    /// the ray tests (the first collider on them stops it).
    InteractiveRay(Engine::Ref<Engine::GameObject> shootingPoint, Engine::Ref<UI::UsableInfoPanel> usableInfoPanel,
                   Engine::LayerMask layerMask);
    ~InteractiveRay();
    InteractiveRay(const InteractiveRay&) = delete;
    InteractiveRay& operator=(const InteractiveRay&) = delete;

    /// The use binding of the aimed object: uses it, hides the panel and drops itself. Empty while there is none
    /// (nothing aimed, or the aimed object has been used and the aim has not left it since).
    std::function<void()> OnUse;

    /// Casts the ray once and follows the aim: called by the controller every frame.
    void ShootRay();

    /// Metres.
    float shootingDistance() const { return _shootingDistance; }

private:
    /// The first usable component on the object the ray hits, or null.
    Engine::Component* HitColliderUsable() const;
    bool CanSetUsable(const Engine::Component& usable) const { return _usable.get() == &usable; }
    void SetUsable(Engine::Component& usable);
    void SetUsableNone();
    /// The aim leaves the current object.
    void Release();

    // Kept as a Ref because the usable part may be destroyed while aimed at; _hasUsable says whether one is
    // current all the same, so that leaving it still drops its binding.
    Engine::Ref<Engine::Component> _usable;
    bool _hasUsable = false;
    float _shootingDistance;
    Engine::Ref<Engine::GameObject> _shootingPoint;
    Engine::Ref<UI::UsableInfoPanel> _usableInfoPanel;
    Engine::LayerMask _layerMask;
    /// The three steps behind OnUse; outlives OnUse, which its last step empties while it runs.
    std::shared_ptr<Engine::Event<>> _binding;
};

} // namespace Player
