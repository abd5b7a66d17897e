#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace BotAI {

/// Opens the doors the enemy walks into: its object carries a trigger volume.
class BotDoors : public Engine::MonoBehaviour {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Describe(Engine::TypeBuilder<BotDoors>& type);
};

} // namespace BotAI
