#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/MoveDirection.h"
#include "ui/PointerEventData.h"

#include <glm/glm.hpp>

#include <map>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Selectable;

/// Routes pointer and navigation input to the interface. One per world; `current()` is the active one, as the
/// world's InterfaceModule keeps them (a world without that module has none).
///
/// Pointers: a press goes to the top-most element under the pointer (see UiRaycaster) and from there to the
/// nearest object at or above it that handles it. Up goes to the object that took the down; a click follows
/// when the pointer comes up over the same click handler it went down on. Moving a held pointer past
/// `pixelDragThreshold` starts a drag on the nearest drag handler; dragging away from a press cancels its click.
///
/// Navigation: the selected element moves by Navigate (the nearest selectable in that direction, unless the
/// element uses the step itself), Submit confirms it and Cancel backs out of it.
///
/// Input arrives from outside (the frame's input events through InterfaceModule, tests) through the calls below.
class EventSystem final : public Behaviour {
public:
    /// The pointer ClickByName uses, apart from the mouse and fingers.
    static constexpr int CLICK_POINTER_ID = -1;

    /// The active event system of the running world, or null.
    static EventSystem* current();

    /// Positions in screen pixels from the lower-left corner.
    void PointerDown(glm::vec2 screenPosition, int pointerId = 0);
    void PointerMove(glm::vec2 screenPosition, int pointerId = 0);
    void PointerUp(glm::vec2 screenPosition, int pointerId = 0);
    bool IsPointerDown(int pointerId = 0) const;

    bool Navigate(MoveDirection direction);
    bool SelectNext();
    bool Submit();
    bool Cancel();

    /// Clicks the active, interactable selectable with this object name (the top-most when several) by pressing
    /// and releasing a pointer at the centre of its rectangle. False, with a warning saying why, when there is no
    /// such selectable or something else lies on top of it there.
    bool ClickByName(std::string_view objectName);

    /// Null when nothing is selected or the selected object is gone or inactive.
    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* selected);
    /// Where navigation starts when nothing is selected (else the first selectable in reading order).
    GameObject* firstSelectedGameObject() const { return _firstSelected.get(); }
    void SetFirstSelectedGameObject(GameObject* first);
    /// Screen pixels a held pointer must travel before a drag starts.
    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<EventSystem>& type);

private:
    struct Pointer {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool useDragThreshold = true;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<GameObject> press;
        Ref<GameObject> click;
        Ref<GameObject> drag;
    };

    PointerEventData EventData(const Pointer& pointer, int pointerId, glm::vec2 delta) const;
    void Release(Pointer& pointer, int pointerId, glm::vec2 delta, GameObject* overNow, bool allowClick);
    void BeginDragIfMoved(Pointer& pointer, const PointerEventData& data);
    Selectable* CurrentSelectable() const;
    bool SelectInitial();
    static std::vector<Selectable*> NavigableInReadingOrder();
    Selectable* TopMostNamed(std::string_view objectName, bool& anyNamed) const;

    std::map<int, Pointer> _pointers;
    Ref<GameObject> _selected;
    Ref<GameObject> _firstSelected;
    int _pixelDragThreshold = 10;
};

} // namespace Engine
