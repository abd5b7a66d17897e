#pragma once

#include "core/Behaviour.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

/// Raises its event once, when it starts (before its first frame).
class EnableEvent : public Engine::MonoBehaviour {
public:
    Engine::SceneEvent<> OnEvent;

    void Start() override;

    static void Describe(Engine::TypeBuilder<EnableEvent>& type);
};
