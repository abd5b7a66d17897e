#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Settings/LocalizationButton.h"

#include <vector>

namespace Settings {

/// The language setting: its buttons switch the locale; the button of the language in use is disabled.
class LocalizationController : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    std::vector<LocalizationButton> LocalizationButtons;

    void SelectLocale(int localeIndex);
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<LocalizationController>& type);
};

} // namespace Settings
