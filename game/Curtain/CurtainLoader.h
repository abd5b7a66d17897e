#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/CanvasGroup.h"

/// The full-screen loading curtain. It stands in the start-up scene and survives every scene load; the level
/// states show it while a level loads and fade it out afterwards.
class CurtainLoader : public Engine::MonoBehaviour {
public:
    /// Seconds between two fade steps.
    float HideSpeed = 0.03f;

    void Awake() override;
    /// Fully visible at once, and taking the pointer.
    void Show();
    /// Starts a fade-out in unscaled time and returns; the object switches off once the opacity reaches 0. The
    /// fading curtain no longer takes the pointer.
    void Hide();

    static void Describe(Engine::TypeBuilder<CurtainLoader>& type);

private:
    Engine::Routine HideCoroutine();

    Engine::Ref<Engine::CanvasGroup> _curtain;
};
