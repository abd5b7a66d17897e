#include "Logic/Interactive/BaseInteractive.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/HUD_Element.h"
#include "core/World.h"

namespace Logic::Interactive {

void BaseInteractive::HoverEnter() {
    _aimedAt = true;
    OnHoverEnter.Invoke();
}

void BaseInteractive::HoverExit() {
    _aimedAt = false;
    OnHoverExit.Invoke();
}

void BaseInteractive::Select() {
    OnSelect.Invoke();
}

void BaseInteractive::DestroyThis() {
    _removedByItself = true;
    // The marker hints at something to use; once the object holds nothing usable it would hint at nothing.
    if (!_hudElement)
        _hudElement = gameObject().GetComponentInChildren<HUD_Element>(true);
    if (_hudElement && !OtherUsableOnObject())
        _hudElement->SetIsDraw(false);
    Engine::World::Current().Destroy(*this);
}

bool BaseInteractive::OtherUsableOnObject() const {
    for (IUsable* usable : gameObject().GetComponents<IUsable>())
        if (usable != this)
            return true;
    return false;
}

void BaseInteractive::OnDestroy() {
    // Once the part is gone the ray can no longer tell it that the aim has left, so it says so itself as it goes;
    // in the next frame the ray takes up whatever usable stands behind it (another part of the object, or the
    // next object).
    if (_removedByItself && _aimedAt)
        HoverExit();
}

void BaseInteractive::LoadProgress(Infrastructure::Data::PlayerProgress&) {
    if (_player)
        return;
    _gameFactory =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>();
    if (_gameFactory)
        _player = _gameFactory->Player();
    _hudElement = gameObject().GetComponentInChildren<HUD_Element>();
}

void BaseInteractive::Describe(Engine::TypeBuilder<BaseInteractive>& type) {
    type.Base<Engine::Behaviour>()
        .Field("OnHoverEnter", &BaseInteractive::OnHoverEnter)
        .Field("OnHoverExit", &BaseInteractive::OnHoverExit)
        .Field("OnSelect", &BaseInteractive::OnSelect)
        .Method("HoverEnter", &BaseInteractive::HoverEnter)
        .Method("HoverExit", &BaseInteractive::HoverExit)
        .Method("Select", &BaseInteractive::Select)
        .Method("DestroyThis", &BaseInteractive::DestroyThis);
}

} // namespace Logic::Interactive
