/*
 * Calls OpenByBot when the object that enters the trigger has a Door component itself; other
 * objects are ignored.
 */
#include "BotAI/BotDoors.h"

#include "Logic/Interactive/Door.h"
#include "core/GameObject.h"
#include "physics/Collider.h"

namespace BotAI {

void BotDoors::OnTriggerEnter(Engine::Collider& other) {
    if (auto* door = other.gameObject().GetComponent<Logic::Interactive::Door>())
        door->OpenByBot();
}

void BotDoors::Describe(Engine::TypeBuilder<BotDoors>& type) {
    type.Base<Engine::Behaviour>();
}

} // namespace BotAI
