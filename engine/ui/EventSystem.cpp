/*
 * Turns pointer positions and key commands into handler calls on interface elements. Each pointer
 * id has an entry in _pointers that carries a press from PointerDown through PointerMove to
 * Release: what was pressed, what would be clicked and what would be dragged. Pointers and keys
 * share one selection, which a press elsewhere clears and which Navigate, SelectNext, Submit and
 * Cancel start from. Handlers may destroy objects or disable this system in the middle of a
 * delivery, so elements are held as Refs and looked up again before each call.
 */
#include "ui/EventSystem.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "ui/ExecuteEvents.h"
#include "ui/GridLayoutGroup.h"
#include "ui/IBeginDragHandler.h"
#include "ui/ICancelHandler.h"
#include "ui/IDragHandler.h"
#include "ui/IEndDragHandler.h"
#include "ui/IInitializePotentialDragHandler.h"
#include "ui/IPointerClickHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"
#include "ui/ISubmitHandler.h"
#include "ui/InterfaceModule.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/UiRaycaster.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {

InterfaceModule* EventSystemRegistry() {
    return World::HasCurrent() ? World::Current().Find<InterfaceModule>() : nullptr;
}

} // namespace

EventSystem* EventSystem::current() {
    InterfaceModule* interface = EventSystemRegistry();
    return interface ? interface->current() : nullptr;
}

void EventSystem::OnEnable() {
    InterfaceModule* interface = EventSystemRegistry();
    if (!interface) {
        Debug::LogError(fmt::format("EventSystem on '{}': this world runs without the interface module, so no "
                                    "pointer or key reaches it; install an InterfaceModule when the world is made.",
                                    Path()));
        return;
    }
    // Asked before Add, while current() can still name the earlier system.
    if (EventSystem* other = interface->current(); other && other != this)
        Debug::LogWarning(fmt::format("Two event systems are active, on '{}' and '{}'; input goes to the newer one, "
                                      "'{}'. Keep one EventSystem per world.",
                                      other->Path(), Path(), Path()));
    interface->Add(*this);
}

// A press still held is forgotten here: its element gets no up, click or end-drag call.
void EventSystem::OnDisable() {
    if (InterfaceModule* interface = EventSystemRegistry())
        interface->Remove(*this);
    // Reset rather than erase: this may run inside a handler while a pointer of the map is being delivered.
    for (auto& [id, pointer] : _pointers)
        pointer = Pointer{};
}

// Pointers --------------------------------------------------------------------------------------------------------

PointerEventData EventSystem::EventData(const Pointer& pointer, int pointerId, glm::vec2 delta) const {
    PointerEventData data;
    data.position = pointer.position;
    data.delta = delta;
    data.pointerId = pointerId;
    data.pressPosition = pointer.pressPosition;
    data.useDragThreshold = pointer.useDragThreshold;
    return data;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    // Looked up with find, so that asking about an unknown id answers false without creating an
    // entry.
    auto found = _pointers.find(pointerId);
    return found != _pointers.end() && found->second.down;
}

void EventSystem::PointerDown(glm::vec2 screenPosition, int pointerId) {
    // Layouts are brought up to date first, because the raycast below hits elements where they
    // stand now.
    GridLayoutGroup::ApplyAllLayouts();
    Pointer& pointer = _pointers[pointerId];
    // A new press is not a movement: after a release at (100, 100), a press at (500, 300) has
    // delta 0. Only a pointer still marked as down counts the distance.
    const glm::vec2 delta = pointer.down ? screenPosition - pointer.position : glm::vec2(0.0f);
    // A press that never saw its release ends here, without a click.
    if (pointer.down)
        Release(pointer, pointerId, delta, nullptr, false);

    pointer = Pointer{};
    pointer.down = true;
    pointer.eligibleForClick = true;
    pointer.position = screenPosition;
    pointer.pressPosition = screenPosition;
    // Held as a Ref: the handlers below may destroy what they were given.
    const Ref<GameObject> over(UiRaycaster::Raycast(screenPosition));

    // Pressing anything but the selected element takes the selection away; a selectable re-selects itself.
    if (ExecuteEvents::GetEventHandler<Selectable>(over.get()) != currentSelectedGameObject())
        SetSelectedGameObject(nullptr);

    PointerEventData data = EventData(pointer, pointerId, delta);
    // Remembers the object whose handler took the press, which may be a parent of the one that was
    // hit.
    const Ref<GameObject> pressed(ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.get(), [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); }));
    pointer.click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    // An element that takes clicks but not presses still counts as pressed, so that a drag of
    // something else can cancel its click in BeginDragIfMoved.
    pointer.press = pressed ? pressed : pointer.click;
    pointer.drag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
    if (pointer.drag) {
        // Called at the press, before any movement, so that the element can prepare and choose
        // whether the drag threshold applies.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            pointer.drag.get(),
            [&data](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
        // EventData made a copy, so the handler's choice has to be carried back into the pointer
        // for later moves to see it.
        pointer.useDragThreshold = data.useDragThreshold;
    }
}

void EventSystem::PointerMove(glm::vec2 screenPosition, int pointerId) {
    Pointer& pointer = _pointers[pointerId];
    // Position is recorded even when nothing is pressed, so that the next delta covers one move
    // only.
    const glm::vec2 delta = screenPosition - pointer.position;
    pointer.position = screenPosition;
    if (!pointer.down || !pointer.drag)
        return;
    // There is no raycast here: the element chosen at the press keeps receiving the drag wherever
    // the pointer goes.
    const PointerEventData data = EventData(pointer, pointerId, delta);
    // One move can both begin the drag and deliver OnDrag. With a threshold of 10, a press at x =
    // 100 moved to 106 does nothing; moved on to 112 it has travelled 12, so the drag begins and
    // OnDrag gets delta 6, not 12.
    if (!pointer.dragging)
        BeginDragIfMoved(pointer, data);
    if (pointer.dragging && delta != glm::vec2(0.0f))
        ExecuteEvents::Execute<IDragHandler>(pointer.drag.get(),
                                             [&data](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::BeginDragIfMoved(Pointer& pointer, const PointerEventData& data) {
    // Straight distance from the press point, not the length of the path: moving out and back does
    // not add up. Reaching the threshold exactly begins the drag.
    const float travelled = glm::length(data.position - data.pressPosition);
    if (pointer.useDragThreshold && travelled < static_cast<float>(_pixelDragThreshold))
        return;
    // Set before the handler runs, so that a release arriving from inside OnBeginDrag still sends
    // OnEndDrag.
    pointer.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(pointer.drag.get(),
                                              [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    // Dragging something other than what was pressed (a list under a button) lets go of the press.
    if (pointer.press && pointer.press != pointer.drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pointer.press.get(),
                                                  [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        // The up call has just been made; clearing the press keeps Release from sending it twice,
        // and the next line rules out the click. When the pressed element is itself the dragged
        // one, both stay as they were and a click is still possible.
        pointer.press.Reset();
        pointer.eligibleForClick = false;
    }
}

void EventSystem::PointerUp(glm::vec2 screenPosition, int pointerId) {
    GridLayoutGroup::ApplyAllLayouts();
    Pointer& pointer = _pointers[pointerId];
    const glm::vec2 delta = screenPosition - pointer.position;
    pointer.position = screenPosition;
    if (!pointer.down)
        return;
    // The raycast happens before Release calls OnPointerUp, so the click is judged by what lay
    // under the pointer before that handler could change anything.
    Release(pointer, pointerId, delta, UiRaycaster::Raycast(screenPosition), true);
}

void EventSystem::Release(Pointer& pointer, int pointerId, glm::vec2 delta, GameObject* overNow, bool allowClick) {
    // Held as a Ref because the up handler may destroy the object before the click is decided.
    const Ref<GameObject> over(overNow);
    const PointerEventData data = EventData(pointer, pointerId, delta);
    if (pointer.press)
        ExecuteEvents::Execute<IPointerUpHandler>(pointer.press.get(),
                                                  [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // Compares the elements that take the click, not the objects hit, so press and release may
    // land on different parts of one button.
    const bool sameElement =
        pointer.click && ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get()) == pointer.click.get();
    if (allowClick && pointer.eligibleForClick && sameElement)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pointer.click.get(), [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    // The order is up, click, end of drag, so a click handler runs while the drag has not yet been
    // ended.
    if (pointer.dragging && pointer.drag)
        ExecuteEvents::Execute<IEndDragHandler>(pointer.drag.get(),
                                                [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    // Only the position outlives the release, as the starting point for the next move's delta.
    const glm::vec2 position = pointer.position;
    pointer = Pointer{};
    pointer.position = position;
}

// Clicking by name -------------------------------------------------------------------------------------------------

Selectable* EventSystem::TopMostNamed(std::string_view objectName, bool& anyNamed) const {
    std::vector<GameObject*> named;
    anyNamed = false;
    for (Selectable* selectable : World::Current().FindObjectsOfType<Selectable>()) {
        if (selectable->gameObject().name() != objectName || !selectable->isActiveAndEnabled())
            continue;
        // Set before the interactable test, so that ClickByName can tell a disabled element from a
        // missing one in its warning.
        anyNamed = true;
        if (selectable->IsInteractable())
            named.push_back(&selectable->gameObject());
    }
    if (named.empty())
        return nullptr;
    // Several elements may share the name; the last one in canvas order is taken.
    UiRaycaster::SortByCanvas(named);
    return named.back()->GetComponent<Selectable>();
}

// Sends a real press and release at the element's centre, so selection and handlers behave as with
// a pointer. True means that both were sent, not that a click handler ran.
bool EventSystem::ClickByName(std::string_view objectName) {
    GridLayoutGroup::ApplyAllLayouts();
    bool anyNamed = false;
    Selectable* target = TopMostNamed(objectName, anyNamed);
    if (!target) {
        Debug::LogWarning(anyNamed ? fmt::format("Cannot click '{}': it is not interactable now.", objectName)
                                   : fmt::format("Cannot click '{}': no active button or other selectable has that "
                                                 "name in the loaded scenes.",
                                                 objectName));
        return false;
    }
    const RectTransform* area = target->rectTransform();
    if (!area) {
        Debug::LogWarning(fmt::format("Cannot click '{}': it has no RectTransform to click on.", target->Path()));
        return false;
    }
    const glm::vec2 centre = area->screenRect().center();
    GameObject* over = UiRaycaster::Raycast(centre);
    if (!over) {
        Debug::LogWarning(fmt::format("Cannot click '{}': nothing at its centre ({}, {}) takes the pointer (is it off "
                                      "screen, or without a raycast target graphic?).",
                                      target->Path(), centre.x, centre.y));
        return false;
    }
    // The object hit may be a part of the target, so the Selectable it belongs to is compared
    // instead.
    if (ExecuteEvents::GetEventHandler<Selectable>(over) != &target->gameObject()) {
        Debug::LogWarning(fmt::format("Cannot click '{}': it is covered by '{}' at ({}, {}).", target->Path(),
                                      over->Path(), centre.x, centre.y));
        return false;
    }
    // Both calls need the same id, since the release reads the state the press left. PointerUp
    // raycasts again, so a press handler that moves the element away prevents the click.
    PointerDown(centre, CLICK_POINTER_ID);
    PointerUp(centre, CLICK_POINTER_ID);
    return true;
}

// Selection and navigation -----------------------------------------------------------------------------------------

GameObject* EventSystem::currentSelectedGameObject() const {
    GameObject* selected = _selected.get();
    // An inactive object reads as no selection but is not forgotten: once active again, it is
    // selected again.
    return selected && selected->activeInHierarchy() ? selected : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    _selected = selected;
}

void EventSystem::SetFirstSelectedGameObject(GameObject* first) {
    _firstSelected = first;
}

Selectable* EventSystem::CurrentSelectable() const {
    GameObject* selected = currentSelectedGameObject();
    if (!selected)
        return nullptr;
    Selectable* selectable = selected->GetComponent<Selectable>();
    // A selected object that cannot be used now counts as none, so Navigate and SelectNext start
    // over with SelectInitial, and Submit does nothing.
    return selectable && selectable->IsInteractable() ? selectable : nullptr;
}

std::vector<Selectable*> EventSystem::NavigableInReadingOrder() {
    std::vector<Selectable*> navigable;
    for (Selectable* selectable : World::Current().FindObjectsOfType<Selectable>())
        if (selectable->IsNavigable())
            navigable.push_back(selectable);
    // Top to bottom, then left to right, by the centres of their rectangles.
    std::stable_sort(navigable.begin(), navigable.end(), [](const Selectable* a, const Selectable* b) {
        const glm::vec2 first = a->rectTransform()->screenRect().center();
        const glm::vec2 second = b->rectTransform()->screenRect().center();
        // Screen y grows upwards, so the larger y comes first. Rows need exactly equal centres:
        // (100, 500) precedes (300, 500), but (300, 501) precedes both.
        return first.y != second.y ? first.y > second.y : first.x < second.x;
    });
    return navigable;
}

bool EventSystem::SelectInitial() {
    // The configured first element is used only while it is navigable; otherwise the first in
    // reading order takes its place. When there is none, the selection stays untouched.
    if (GameObject* first = _firstSelected.get()) {
        if (const Selectable* selectable = first->GetComponent<Selectable>(); selectable && selectable->IsNavigable()) {
            SetSelectedGameObject(first);
            return true;
        }
    }
    const std::vector<Selectable*> navigable = NavigableInReadingOrder();
    if (navigable.empty())
        return false;
    SetSelectedGameObject(&navigable.front()->gameObject());
    return true;
}

bool EventSystem::Navigate(MoveDirection direction) {
    GridLayoutGroup::ApplyAllLayouts();
    Selectable* selected = CurrentSelectable();
    if (!selected)
        return SelectInitial();
    // The selected element may use up the move itself; the selection then stays and the move still
    // counts as handled.
    if (selected->HandleMove(direction))
        return true;
    Selectable* next = selected->FindSelectableOnMove(direction);
    if (!next)
        return false;
    SetSelectedGameObject(&next->gameObject());
    return true;
}

bool EventSystem::SelectNext() {
    GridLayoutGroup::ApplyAllLayouts();
    Selectable* selected = CurrentSelectable();
    if (!selected)
        return SelectInitial();
    const std::vector<Selectable*> navigable = NavigableInReadingOrder();
    auto at = std::find(navigable.begin(), navigable.end(), selected);
    // An element that is selected but not navigable has no place in the list, and a single one has
    // no successor; either way the selection stays.
    if (at == navigable.end() || navigable.size() < 2)
        return false;
    ++at;
    // Wraps round: of three elements, the step after the third finds the end and takes the first.
    SetSelectedGameObject(&(at == navigable.end() ? navigable.front() : *at)->gameObject());
    return true;
}

bool EventSystem::Submit() {
    Selectable* selected = CurrentSelectable();
    if (!selected)
        return false;
    // Only the selected object itself is asked, not its parents.
    return ExecuteEvents::Execute<ISubmitHandler>(&selected->gameObject(),
                                                  [](ISubmitHandler& handler) { handler.OnSubmit(); });
}

bool EventSystem::Cancel() {
    // Unlike Submit, this accepts an object that is not interactable or has no Selectable, and
    // passes the call up the hierarchy, so that a parent can take it.
    GameObject* selected = currentSelectedGameObject();
    if (!selected)
        return false;
    return ExecuteEvents::ExecuteHierarchy<ICancelHandler>(
               selected, [](ICancelHandler& handler) { handler.OnCancel(); }) != nullptr;
}

void EventSystem::Describe(TypeBuilder<EventSystem>& type) {
    // Only the settings are registered; the selection and the pointers are running state and stay
    // out.
    type.Base<Behaviour>()
        .Field("firstSelectedGameObject", &EventSystem::_firstSelected)
        .Field("pixelDragThreshold", &EventSystem::_pixelDragThreshold);
}

} // namespace Engine
