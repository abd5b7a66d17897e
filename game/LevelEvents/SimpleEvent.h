#pragma once

#include "core/Behaviour.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

/// A relay for level data: InvokeEvent raises OnEvent.
class SimpleEvent : public Engine::MonoBehaviour {
public:
    Engine::SceneEvent<> OnEvent;

    void InvokeEvent();

    static void Describe(Engine::TypeBuilder<SimpleEvent>& type);
};
