#pragma once

#include "core/Behaviour.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

namespace Player {

/// The player's cut-scene state: what it switches off and on (the controls, the use panel) is wired on the two
/// events in the player's data. Nothing pairs or counts them.
class CutSceneSettings : public Engine::MonoBehaviour {
public:
    Engine::SceneEvent<> OnCutSceneStarted;
    Engine::SceneEvent<> OnCutSceneEnded;

    void StartCutScene() { OnCutSceneStarted.Invoke(); }
    void StopCutScene() { OnCutSceneEnded.Invoke(); }

    static void Describe(Engine::TypeBuilder<CutSceneSettings>& type) {
        type.Base<Engine::Behaviour>()
            .Field("OnCutSceneStarted", &CutSceneSettings::OnCutSceneStarted)
            .Field("OnCutSceneEnded", &CutSceneSettings::OnCutSceneEnded)
            .Method("StartCutScene", &CutSceneSettings::StartCutScene)
            .Method("StopCutScene", &CutSceneSettings::StopCutScene);
    }
};

} // namespace Player
