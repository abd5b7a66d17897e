/*
 * Compares the event system's selected object with its own in LateUpdate and switches the mark
 * only when its state differs.
 */
#include "UI/SelectionHighlight.h"

#include "ui/EventSystem.h"

namespace UI {

void SelectionHighlight::LateUpdate() {
    if (!_mark)
        return;
    const Engine::EventSystem* events = Engine::EventSystem::current();
    // Without an event system nothing counts as selected, and the mark goes off.
    const bool selected = events && events->currentSelectedGameObject() == &gameObject();
    if (_mark->activeSelf() != selected)
        _mark->SetActive(selected);
}

void SelectionHighlight::Describe(Engine::TypeBuilder<SelectionHighlight>& type) {
    type.Base<Engine::Behaviour>().Field("_mark", &SelectionHighlight::_mark);
}

} // namespace UI
