/*
 * Moves the look sensitivity between the save record, a field and an optional slider; loading goes
 * through SetSensitivity, saving through Sensitivity().
 */
#include "Settings/SensitivityController.h"

#include "Infrastructure/Data/PlayerProgress.h"

namespace Settings {

void SensitivityController::SetSensitivity(float sensitivity) {
    // The field is written even when there is a slider; without one it is what Sensitivity()
    // returns.
    _sensitivity = sensitivity;
    if (_sensitivitySlider)
        _sensitivitySlider->SetValue(sensitivity);
}

void SensitivityController::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    SetSensitivity(progress.SettingsProgress.Sencitivity);
}

void SensitivityController::SaveProgress(Infrastructure::Data::PlayerProgress& progress) {
    progress.SettingsProgress.Sencitivity = Sensitivity();
}

void SensitivityController::Describe(Engine::TypeBuilder<SensitivityController>& type) {
    type.Field("_sensitivitySlider", &SensitivityController::_sensitivitySlider)
        .Method("SetSensitivity", &SensitivityController::SetSensitivity);
}

} // namespace Settings
