/*
 * Enforces the one-on rule by searching the world for member toggles each time, so no member list
 * has to be kept in step. Changes go through the toggles' own setters, which consult this group
 * again while they run.
 */
#include "ui/ToggleGroup.h"

#include "core/World.h"
#include "ui/Toggle.h"

namespace Engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> members;
    for (Toggle* toggle : World::Current().FindObjectsOfType<Toggle>())
        if (toggle->group() == this && toggle->isActiveAndEnabled())
            members.push_back(toggle);
    return members;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : Toggles())
        if (toggle->isOn())
            on.push_back(toggle);
    return on;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

// The given toggle must already be on. Otherwise the last of the others would find none left on
// and refuse to go off.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other == &toggle)
            continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = _allowSwitchOff;
    // Lifted for the loop, since the last toggle would otherwise switch itself back on; the
    // previous setting is restored afterwards.
    _allowSwitchOff = true;
    for (Toggle* toggle : Toggles()) {
        if (notify)
            toggle->SetIsOn(false);
        else
            toggle->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> members = Toggles();
    if (members.empty())
        return;
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        if (!_allowSwitchOff)
            members.front()->SetIsOn(true);
        return;
    }
    // Starts at 1 to keep the first in hierarchy order: with A, B and C on, B and C go off while A
    // satisfies the rule.
    for (std::size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
    type.Base<Behaviour>().Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
}

} // namespace Engine
