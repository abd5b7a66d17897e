/*
 * Flips a stored state and lets an active group correct it before the check mark and the event
 * follow. Clicks, submits and the public setters all end in Set, which calls into the group; the
 * group in turn calls the setters of the other toggles.
 */
#include "ui/Toggle.h"

#include "ui/Graphic.h"
#include "ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on)
        return;
    // Stored before the group is asked: AnyTogglesOn must no longer count a toggle going off, and
    // the others can go off only if the group already sees this one on.
    _isOn = on;
    ToggleGroup* owner = _group.get();
    if (owner && owner->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The group keeps its last toggle on unless it may be empty.
        if (_isOn || (!owner->AnyTogglesOn() && !owner->allowSwitchOff()))
            _isOn = true;
        if (_isOn)
            owner->NotifyToggleOn(*this, notify);
    }
    UpdateGraphic();
    // A refused switch-off has put the state back to on, so it differs from the request and no
    // event is raised.
    if (notify && _isOn == on)
        _onValueChanged.Invoke(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Assigned before notifying, because the group finds its members through this reference.
    _group = group;
    if (group && _isOn && group->isActiveAndEnabled() && isActiveAndEnabled())
        group->NotifyToggleOn(*this);
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* mark = _graphic.get())
        mark->SetEnabled(_isOn);
}

void Toggle::Awake() {
    UpdateGraphic();
}

void Toggle::OnEnable() {
    ToggleGroup* owner = _group.get();
    if (owner && _isOn && owner->isActiveAndEnabled())
        owner->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::OnSubmit() {
    if (IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::_isOn)
        .Field("group", &Toggle::_group)
        .Field("graphic", &Toggle::_graphic)
        .Field("onValueChanged", &Toggle::_onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

} // namespace Engine
