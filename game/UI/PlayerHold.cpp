/*
 * Switches off the player's controller and shortcuts and keeps a list of what it switched off,
 * which Release works through and empties. With no factory or no player, Hold changes nothing.
 */
#include "UI/PlayerHold.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FirstPersonController.h"
#include "core/Transform.h"
#include "input/ButtonShortcut.h"

namespace UI {

namespace {

// Climbs from the part's own object to the top of the hierarchy, so a part on the root itself
// counts as under it. A null root gives false, and then no shortcut is spared.
bool IsUnder(const Engine::Component& part, const Engine::GameObject* root) {
    for (const Engine::Transform* at = &part.transform(); root && at; at = at->parent())
        if (&at->gameObject() == root)
            return true;
    return false;
}

} // namespace

void PlayerHold::Hold(const Engine::GameObject* keep) {
    auto* factory =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>();
    const Engine::Ref<Engine::GameObject> player = factory ? factory->Player() : Engine::Ref<Engine::GameObject>();
    if (!player)
        return;
    std::vector<Engine::Behaviour*> parts;
    if (auto* controller = player->GetComponentInChildren<Player::FirstPersonController>())
        parts.push_back(controller);
    // The pause panel also answers Escape; while a panel is open Escape only closes that panel.
    std::vector<Engine::ButtonShortcut*> shortcuts;
    player->GetComponentsInChildren(shortcuts);
    for (Engine::ButtonShortcut* shortcut : shortcuts)
        if (!IsUnder(*shortcut, keep))
            parts.push_back(shortcut);
    for (Engine::Behaviour* part : parts) {
        // A part that is already off is not listed, so Release will not wake it, and a second Hold
        // does not list the same part twice.
        if (!part->enabled())
            continue;
        part->SetEnabled(false);
        _resting.emplace_back(*part);
    }
}

void PlayerHold::Release() {
    for (const Engine::Ref<Engine::Behaviour>& part : _resting)
        if (part)
            part->SetEnabled(true);
    _resting.clear();
}

} // namespace UI
