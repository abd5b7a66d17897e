/*
 * Funnels pointer clicks, submits and calls from code into one press, so the same interactability
 * check guards all three.
 */
#include "ui/Button.h"

namespace Engine {

void Button::Press() {
    if (IsInteractable())
        _onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnSubmit() {
    Press();
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::_onClick).Method("Press", &Button::Press);
}

} // namespace Engine
