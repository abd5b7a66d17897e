#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "ui/Toggle.h"

#include <vector>

namespace Settings {

/// The rendering quality: one toggle per level, in level order. Applied to the renderer when the settings are saved.
class QualityController : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    int QualityLevel = 1;

    void SetQualityLevel(int qualityLevel) { QualityLevel = qualityLevel; }
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<QualityController>& type);

private:
    std::vector<Engine::Ref<Engine::Toggle>> _qualityToggles;
};

} // namespace Settings
