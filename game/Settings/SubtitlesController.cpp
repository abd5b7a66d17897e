/*
 * Keeps the subtitles toggle and the stored choice in step. Reading and writing both go to the
 * dialogue service when the container yields one and to the saved options otherwise, so a choice
 * made without the service is read back from the same place.
 */
#include "Settings/SubtitlesController.h"

#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Settings/Options.h"
#include "ui/Toggle.h"

namespace Settings {

namespace {

Infrastructure::Services::DialogueService* Service() {
    return Infrastructure::Services::ServiceLocator::Container()
        .GetService<Infrastructure::Services::DialogueService>();
}

} // namespace

void SubtitlesController::ShowSwitch() {
    auto* service = Service();
    const bool isOn = service ? service->SubsVisibility() : Options::GetBool(Options::SUBTITLES, true);
    // Set without notifying, because a notification would reach SwitchSubtitles and write back the
    // value just read.
    if (_subtitlesToggle)
        _subtitlesToggle->SetIsOnWithoutNotify(isOn);
}

void SubtitlesController::SwitchSubtitles(bool isOn) {
    if (auto* service = Service())
        service->SwitchSubsVisibility(isOn);
    else
        Options::SetBool(Options::SUBTITLES, isOn);
}

void SubtitlesController::Describe(Engine::TypeBuilder<SubtitlesController>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_subtitlesToggle", &SubtitlesController::_subtitlesToggle)
        .Method("SwitchSubtitles", &SubtitlesController::SwitchSubtitles);
}

} // namespace Settings
