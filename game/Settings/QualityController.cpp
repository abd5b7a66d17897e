#include "Settings/QualityController.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "render/QualitySettings.h"

namespace Settings {

void QualityController::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    // The toggles only show the stored level: their change calls (SetQualityLevel with their own level, on and
    // off alike) must not rewrite it while they are set.
    const int stored = progress.SettingsProgress.QualityLevel;
    for (std::size_t i = 0; i < _qualityToggles.size(); ++i)
        if (_qualityToggles[i])
            _qualityToggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == stored);
    QualityLevel = stored;
}

void QualityController::SaveProgress(Infrastructure::Data::PlayerProgress& progress) {
    progress.SettingsProgress.QualityLevel = QualityLevel;
    Engine::QualitySettings::SetQualityLevel(QualityLevel, true);
}

void QualityController::Describe(Engine::TypeBuilder<QualityController>& type) {
    type.Field("_qualityToggles", &QualityController::_qualityToggles)
        .Method("SetQualityLevel", &QualityController::SetQualityLevel);
}

} // namespace Settings
