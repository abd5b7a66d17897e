/*
 * Declares a setting whose value is read from a slider when one is set and from a plain field
 * otherwise, so callers go through Sensitivity() rather than the field.
 */
#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "ui/Slider.h"

namespace Settings {

/// The look sensitivity; the player's controller takes it at the next level load.
class SensitivityController : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    float Sensitivity() const { return _sensitivitySlider ? _sensitivitySlider->value() : _sensitivity; }
    void SetSensitivity(float sensitivity);
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<SensitivityController>& type);

private:
    Engine::Ref<Engine::Slider> _sensitivitySlider;
    // Reported when there is no slider and nothing has been set or loaded yet.
    float _sensitivity = 2.0f;
};

} // namespace Settings
