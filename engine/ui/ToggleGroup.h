#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <vector>

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on: switching one on switches the others off. Without `allowSwitchOff`
/// exactly one stays on: the last one on cannot be switched off, and when the group starts with none on, the
/// first one is switched on. Its toggles are the active ones whose `group` is this group.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    /// Active and enabled toggles of the group, in hierarchy order.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    /// Called by a toggle of the group that has just switched on: switches the others off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    /// Switches every toggle off, even without `allowSwitchOff`.
    void SetAllTogglesOff(bool notify = true);
    /// One toggle on when switching off is not allowed, and never more than one.
    void EnsureValidState();

    void Start() override;

    static void Describe(TypeBuilder<ToggleGroup>& type);

private:
    bool _allowSwitchOff = false;
};

} // namespace Engine
