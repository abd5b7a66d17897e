/*
 * Tracks which usable object the look ray hits and keeps the hover state, the panel and the use
 * binding in step with it. ShootRay compares the new hit with the current target: the same one
 * changes nothing, a different one is released before the new one is set, and a miss releases the
 * current one. SetUsable builds the binding and shows the panel; Release sends the hover exit and
 * clears everything through SetUsableNone.
 */
#include "Player/InteractiveRay.h"

#include "Logic/Interactive/IUsable.h"
#include "Player/CameraCulling.h"
#include "UI/UsableInfoPanel.h"
#include "core/Transform.h"
#include "data/Trace.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"

namespace Player {

namespace {

// The cast goes sideways from the component to an interface it may also implement, and gives null
// if it does not.
Logic::Interactive::IUsable* AsUsable(Engine::Component* component) {
    return dynamic_cast<Logic::Interactive::IUsable*>(component);
}

} // namespace

InteractiveRay::InteractiveRay(Engine::Ref<Engine::GameObject> shootingPoint,
                               Engine::Ref<UI::UsableInfoPanel> usableInfoPanel, Engine::LayerMask layerMask)
    : _shootingDistance(CameraCulling::MinDistance()), _shootingPoint(shootingPoint), _usableInfoPanel(usableInfoPanel),
      _layerMask(layerMask) {}

InteractiveRay::~InteractiveRay() {
    // The panel's button holds the binding, whose last step reaches back into this ray.
    if (_hasUsable && _usableInfoPanel)
        _usableInfoPanel->HidePanel();
}

void InteractiveRay::ShootRay() {
    Engine::Component* found = HitColliderUsable();
    if (found) {
        // Returning here also keeps a target that was just used from getting a new binding and
        // panel while the aim rests on it.
        if (CanSetUsable(*found))
            return;
        // Releasing first makes the old object's HoverExit come before the new one's HoverEnter,
        // and keeps SetUsableNone from wiping the new binding.
        if (_hasUsable)
            Release();
        SetUsable(*found);
        return;
    }
    if (_hasUsable)
        Release();
}

Engine::Component* InteractiveRay::HitColliderUsable() const {
    if (!_shootingPoint)
        return nullptr;
    const Engine::Transform& point = _shootingPoint->transform();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(point.position(), point.forward(), hit, _shootingDistance, _layerMask))
        return nullptr;
    Engine::GameObject* object = hit.gameObject();
    if (!object)
        return nullptr;
    for (const auto& component : object->components())
        if (component->IsAlive() && AsUsable(component.get()))
            return component.get();
    return nullptr;
}

void InteractiveRay::SetUsable(Engine::Component& usable) {
    _usable = &usable;
    _hasUsable = true;

    // The binding captures a Ref, not the raw pointer, so using an object that has since been
    // destroyed skips the Select call.
    Engine::Ref<Engine::Component> target(usable);
    _binding = std::make_shared<Engine::Event<>>();
    _binding->Add([target] {
        if (Engine::Component* component = target.get()) {
            Engine::Trace::Write("used", {{"object", component->gameObject().name()}});
            AsUsable(component)->Select();
        }
    });
    _binding->Add([panel = _usableInfoPanel] {
        if (panel)
            panel->HidePanel();
    });
    // This destroys the function object stored in OnUse, possibly while it is running; the
    // _binding member still holds the event, so the list being invoked survives. It comes last so
    // that the use and the panel are done by then.
    _binding->Add([this] { OnUse = nullptr; });
    OnUse = [binding = _binding] { binding->Invoke(); };

    Logic::Interactive::IUsable* aimed = AsUsable(&usable);
    Engine::Trace::Write("aimed", {{"object", usable.gameObject().name()}});
    aimed->HoverEnter();
    // HoverEnter runs the object's own code, so the target is checked again before its name is
    // read for the panel.
    if (_usableInfoPanel && target)
        _usableInfoPanel->ShowPanel(aimed->NameKey(), OnUse);
}

void InteractiveRay::SetUsableNone() {
    _usable.Reset();
    _hasUsable = false;
    OnUse = nullptr;
    _binding.reset();
    if (_usableInfoPanel)
        _usableInfoPanel->HidePanel();
}

void InteractiveRay::Release() {
    // A usable part destroyed while aimed at (DestroyThis bound to its use) can no longer hear the aim leave.
    if (Engine::Component* current = _usable.get())
        AsUsable(current)->HoverExit();
    Engine::Trace::Write("aim_lost");
    SetUsableNone();
}

} // namespace Player
