#pragma once

#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"
#include "ui/IPointerClickHandler.h"
#include "ui/ISubmitHandler.h"
#include "ui/Selectable.h"

namespace Engine {

/// A push button: raises `onClick` when clicked (pointer down and up on it), submitted while selected, or
/// pressed from code, as long as it is interactable.
class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    SceneEvent<>& onClick() { return _onClick; }

    /// Clicks the button from code: raises `onClick` when the button is active and interactable.
    void Press();

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSubmit() override;

    static void Describe(TypeBuilder<Button>& type);

private:
    SceneEvent<> _onClick;
};

} // namespace Engine
