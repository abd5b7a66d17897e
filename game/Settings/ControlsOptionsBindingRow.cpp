/*
 * Shows one binding slot and passes a press of its button on to the page, which looks the slot up
 * by the action, part, group and occurrence set in the row's data.
 */
#include "Settings/ControlsOptionsBindingRow.h"

#include "Settings/ControlsOptionsPage.h"

namespace Settings {

void ControlsOptionsBindingRow::Show(const std::string& control, bool conflict) {
    // Text and mark are optional and checked apart, so a row without a mark still shows its
    // control.
    if (_controlText)
        _controlText->SetText(control);
    if (_conflictMark)
        _conflictMark->SetActive(conflict);
}

void ControlsOptionsBindingRow::Rebind() {
    // The row changes nothing itself; the page calls Show with the waiting text once it accepts
    // the request.
    if (_page)
        _page->StartRebind(*this);
}

void ControlsOptionsBindingRow::Describe(Engine::TypeBuilder<ControlsOptionsBindingRow>& type) {
    type.Field("_action", &ControlsOptionsBindingRow::_action)
        .Field("_part", &ControlsOptionsBindingRow::_part)
        .Field("_group", &ControlsOptionsBindingRow::_group)
        .Field("_occurrence", &ControlsOptionsBindingRow::_occurrence)
        .Field("_controlText", &ControlsOptionsBindingRow::_controlText)
        .Field("_conflictMark", &ControlsOptionsBindingRow::_conflictMark)
        .Field("_page", &ControlsOptionsBindingRow::_page)
        .Method("Rebind", &ControlsOptionsBindingRow::Rebind);
}

} // namespace Settings
