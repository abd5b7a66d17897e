#pragma once

#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"
#include "ui/IPointerClickHandler.h"
#include "ui/ISubmitHandler.h"
#include "ui/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

/// An on/off switch: a click or a submit while selected flips it. `onValueChanged` is raised with the new state
/// whenever the state changes (not when a change is refused by its group, and never by SetIsOnWithoutNotify).
/// Its `graphic` (the check mark) is enabled exactly while it is on. A toggle that comes alive switched on
/// switches the other toggles of its group off.
class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    SceneEvent<bool>& onValueChanged() { return _onValueChanged; }

    ToggleGroup* group() const { return _group.get(); }
    /// Joining a group while on switches the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return _graphic.get(); }
    void SetGraphic(Graphic* graphic);

    void Awake() override;
    void OnEnable() override;
    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSubmit() override;

    static void Describe(TypeBuilder<Toggle>& type);

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool _isOn = true;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    SceneEvent<bool> _onValueChanged;
};

} // namespace Engine
