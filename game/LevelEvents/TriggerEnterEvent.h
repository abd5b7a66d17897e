#pragma once

#include "core/Behaviour.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

/// Raises OnTrigger whenever the player enters the trigger volume on its object, on every entry.
class TriggerEnterEvent : public Engine::MonoBehaviour {
public:
    Engine::SceneEvent<> OnTrigger;

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Describe(Engine::TypeBuilder<TriggerEnterEvent>& type);
};
