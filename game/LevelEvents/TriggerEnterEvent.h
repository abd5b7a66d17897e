#pragma once

#include "core/Behaviour.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

/// Raises OnTrigger whenever any body enters the trigger volume on its object, whoever it is.
class TriggerEnterEvent : public Engine::MonoBehaviour {
public:
    Engine::SceneEvent<> OnTrigger;

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Describe(Engine::TypeBuilder<TriggerEnterEvent>& type);
};
