/*
 * Turns device input into an action's value, phase and notifications. Evaluate keeps the old
 * value, computes a new one from the bindings the action refers to by index in its map, then
 * compares the two to decide on phase changes. Those changes are only queued in the caller's list
 * for Notify to raise, while Disable calls Notify directly. Enable sets the input system pointer,
 * and without it no control is read. The asset's binding mask and device list are looked up at
 * every read, so changing them affects the next evaluation.
 */
#include "input/InputAction.h"

#include "core/Debug.h"
#include "input/InputActionAsset.h"
#include "input/InputActionMap.h"
#include "input/InputBinding.h"
#include "input/InputDevice.h"
#include "input/InputSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Engine {

namespace {

// Names must match exactly. For any other text, the empty one included, it returns false and
// leaves `kind` as the caller set it.
bool KindOfControlType(std::string_view expected, InputValue::Kind& kind) {
    if (expected == "Vector2" || expected == "Stick" || expected == "Dpad")
        kind = InputValue::Kind::Vector2;
    else if (expected == "Axis" || expected == "Analog" || expected == "Integer")
        kind = InputValue::Kind::Axis;
    else if (expected == "Button" || expected == "Key")
        kind = InputValue::Kind::Button;
    else
        return false;
    return true;
}

// The words complete the log sentences in Notify, as in "failed when it performed".
const char* PhaseName(InputActionPhase phase) {
    switch (phase) {
    case InputActionPhase::Started:
        return "started";
    case InputActionPhase::Performed:
        return "performed";
    case InputActionPhase::Canceled:
        return "canceled";
    default:
        return "changed";
    }
}

// No list at all admits every device, while a list that is present but empty admits none. Devices
// are compared by address.
bool IsAllowed(const InputDevice& device, const std::optional<std::vector<InputDevice*>>& allowed) {
    return !allowed || std::find(allowed->begin(), allowed->end(), &device) != allowed->end();
}

} // namespace

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType, std::vector<InputProcessor> processors)
    : _map(map), _name(std::move(name)), _id(std::move(id)), _type(type),
      _expectedControlType(std::move(expectedControlType)), _kind(InputValue::Kind::Button),
      _processors(std::move(processors)) {
    _fixedKind = KindOfControlType(_expectedControlType, _kind);
    // A Button action reads as a button even without a known control type. Other action types then
    // keep _fixedKind false, and their value takes the kind of the control that drives it.
    if (!_fixedKind && _type == InputActionType::Button) {
        _fixedKind = true;
        _kind = InputValue::Kind::Button;
    }
    _value = InputValue(_kind, glm::vec2(0.0f));
}

InputAction::~InputAction() {
    // The pointer is null unless the action was enabled with an input system that has not gone
    // away since, so this never calls into a system that said goodbye through ForgetInputSystem.
    if (_system)
        _system->UnregisterAction(*this);
}

std::string InputAction::FullName() const {
    return _map.name() + "/" + _name;
}

std::vector<const InputBinding*> InputAction::bindings() const {
    std::vector<const InputBinding*> found;
    // The pointers lead into the map's own list of bindings, so don't keep them across changes to
    // that list.
    for (std::size_t index : _bindingIndices)
        found.push_back(&_map.bindings()[index]);
    return found;
}

void InputAction::Enable() {
    if (enabled())
        return;
    // The phase changes before the system is looked up, so an action without one still counts as
    // enabled. Another Enable then returns early; it takes a Disable first to pick up a system
    // installed later.
    _phase = InputActionPhase::Waiting;
    _system = InputSystem::Current();
    if (!_system) {
        Debug::LogError(fmt::format("Input action '{}' was enabled in a world without an input module; it reads no "
                                    "input (install an InputSystem in the world before enabling actions)",
                                    FullName()));
        return;
    }
    _system->RegisterAction(*this);
}

void InputAction::Disable() {
    if (!enabled())
        return;
    if (_system)
        _system->UnregisterAction(*this);
    _system = nullptr;
    // Taken before the phase is overwritten. A PassThrough action that has performed stays in
    // Performed, so it is canceled here too.
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    _phase = InputActionPhase::Disabled;
    _value = InputValue(_kind, glm::vec2(0.0f));
    _pressed = false;
    // Comes last, so that a listener already sees a disabled action with a zero value, and may
    // enable it again without this method undoing that.
    if (inProgress)
        Notify({this, InputActionPhase::Canceled, _value});
}

bool InputAction::InThisFrame(std::uint64_t update) const {
    // Zero means "never", and must not match a system whose update count is still 0.
    return update != 0 && _system && update == _system->updateCount();
}

bool InputAction::WasPressedThisFrame() const {
    return InThisFrame(_pressedIn);
}

bool InputAction::WasReleasedThisFrame() const {
    return InThisFrame(_releasedIn);
}

bool InputAction::WasPerformedThisFrame() const {
    return InThisFrame(_performedIn);
}

// --- evaluation ---------------------------------------------------------------------------------------------

bool InputAction::ReadControls(const InputBinding& binding, InputValue& out) const {
    const InputActionAsset& asset = _map.asset();
    if (asset.bindingMask() && !binding.PassesMask(*asset.bindingMask()))
        return false;
    bool found = false;
    if (!_system)
        return false;
    for (const InputDevice* device : _system->devices()) {
        if (!device->IsA(binding.layout) || !IsAllowed(*device, asset.devices()))
            continue;
        for (const std::string& control : binding.controls) {
            InputValue value;
            if (!device->Read(control, value))
                continue;
            value = InputProcessor::ProcessAll(binding.effectiveProcessors(), value);
            // Magnitudes are compared after the binding's processors have run. The first control
            // read is taken even at zero, since `out` holds nothing useful before that; on a tie
            // the earlier one stays.
            if (!found || value.magnitude() > out.magnitude())
                out = value;
            found = true;
        }
    }
    return found;
}

bool InputAction::ReadComposite(std::size_t compositeIndex, InputValue& out) const {
    const std::vector<InputBinding>& all = _map.bindings();
    const InputBinding& composite = all[compositeIndex];
    const InputActionAsset& asset = _map.asset();
    if (asset.bindingMask() && !composite.PassesMask(*asset.bindingMask()))
        return false;
    float up = 0.0f, down = 0.0f, left = 0.0f, right = 0.0f;
    bool any = false;
    // The parts are the unbroken run of part bindings right after the composite, so their order in
    // the map matters. Each part goes through ReadControls and must pass the mask and device list
    // by itself.
    for (std::size_t i = compositeIndex + 1; i < all.size() && all[i].isPartOfComposite; ++i) {
        InputValue value;
        if (!ReadControls(all[i], value))
            continue;
        any = true;
        float amount = value.magnitude();
        // In both digital modes a part is either fully on or off, decided at the press point;
        // analog mode keeps how far it is pushed.
        if (composite.compositeMode != InputBinding::CompositeMode::Analog)
            amount = amount >= InputValue::PRESS_POINT ? 1.0f : 0.0f;
        // Any name other than "up", "down" or "left" counts as "right". Several parts with the
        // same name don't add up: the strongest one counts.
        float* part = all[i].name == "up"     ? &up
                      : all[i].name == "down" ? &down
                      : all[i].name == "left" ? &left
                                              : &right;
        *part = std::max(*part, amount);
    }
    if (!any)
        return false;
    // Opposite parts cancel out: left and right both at 1 give x = 0.
    glm::vec2 vector(right - left, up - down);
    // Up and right together give (1, 1) with length 1.41, scaled to about (0.71, 0.71) so that
    // diagonals are no stronger than straight directions. A zero vector is left out because
    // normalizing it would divide by zero.
    if (composite.compositeMode == InputBinding::CompositeMode::DigitalNormalized && glm::length(vector) > 0.0f)
        vector = glm::normalize(vector);
    out = InputProcessor::ProcessAll(composite.effectiveProcessors(), InputValue::FromVector2(vector));
    return true;
}

bool InputAction::ReadBinding(std::size_t index, InputValue& out) const {
    const InputBinding& binding = _map.bindings()[index];
    return binding.isComposite ? ReadComposite(index, out) : ReadControls(binding, out);
}

InputValue InputAction::ComputeValue() const {
    InputValue best(_kind, glm::vec2(0.0f));
    bool found = false;
    for (std::size_t index : _bindingIndices) {
        InputValue value;
        if (!ReadBinding(index, value))
            continue;
        // Of several actuated controls, the one pushed furthest drives the action.
        if (!found || value.magnitude() > best.magnitude())
            best = value;
        found = true;
    }
    // The action's own processors run once, on the winning value, and also on the zero value when
    // no binding could be read.
    best = InputProcessor::ProcessAll(_processors, best);
    return _fixedKind ? InputValue(_kind, best.raw()) : best;
}

// Queues a copy of the current value, so the notification keeps it whatever happens to the action
// later. Canceled is announced but not stored: the action goes back to Waiting, ready to start
// again.
void InputAction::Announce(InputActionPhase phase, std::vector<CallbackContext>& notifications) {
    notifications.push_back({this, phase, _value});
    _phase = phase == InputActionPhase::Canceled ? InputActionPhase::Waiting : phase;
}

void InputAction::UpdatePhase(const InputValue& previous, std::uint64_t update,
                              std::vector<CallbackContext>& notifications) {
    const float magnitude = _value.magnitude();
    const bool justPressed = !_pressed && magnitude >= InputValue::PRESS_POINT;
    // The release point is three quarters of the press point. A control at 0.8 of the press point
    // therefore keeps a press going but can't begin one.
    const bool justReleased = _pressed && magnitude < RELEASE_POINT;
    if (justPressed) {
        _pressed = true;
        _pressedIn = update;
    } else if (justReleased) {
        _pressed = false;
        _releasedIn = update;
    }
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    // The list may already hold notifications of other actions, so only entries from this index on
    // are searched below.
    const std::size_t before = notifications.size();
    switch (_type) {
    case InputActionType::Button:
        if (!inProgress && justPressed) {
            Announce(InputActionPhase::Started, notifications);
            Announce(InputActionPhase::Performed, notifications);
        } else if (inProgress && justReleased) {
            Announce(InputActionPhase::Canceled, notifications);
        }
        break;
    case InputActionType::Value:
        // Any actuation starts a Value action, not just one past the press point. Magnitudes 0.2,
        // 0.3, 0.3, 0 in the same direction give started and performed, performed, nothing,
        // canceled.
        if (!inProgress && magnitude > 0.0f) {
            Announce(InputActionPhase::Started, notifications);
            Announce(InputActionPhase::Performed, notifications);
        } else if (inProgress && magnitude == 0.0f) {
            Announce(InputActionPhase::Canceled, notifications);
        } else if (inProgress && !(_value == previous)) {
            Announce(InputActionPhase::Performed, notifications);
        }
        break;
    case InputActionType::PassThrough:
        // PassThrough has no start or cancel here: each change performs, including the return to
        // zero.
        if (!(_value == previous))
            Announce(InputActionPhase::Performed, notifications);
        break;
    }
    for (std::size_t i = before; i < notifications.size(); ++i)
        if (notifications[i].phase == InputActionPhase::Performed)
            _performedIn = update;
}

void InputAction::Evaluate(std::uint64_t update, std::vector<CallbackContext>& notifications) {
    if (!enabled())
        return;
    // Must be copied before the new value replaces it, as UpdatePhase detects changes by comparing
    // the two.
    const InputValue previous = _value;
    _value = ComputeValue();
    UpdatePhase(previous, update, notifications);
}

void InputAction::Notify(const CallbackContext& context) {
    const Event<const CallbackContext&>& event = context.phase == InputActionPhase::Started     ? started
                                                 : context.phase == InputActionPhase::Performed ? performed
                                                                                                : canceled;
    // An exception is logged rather than passed on, so it can't break off the caller's work, such
    // as the rest of Disable's caller.
    try {
        event.Invoke(context);
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("A listener of input action '{}' failed when it {}: {}", FullName(),
                                    PhaseName(context.phase), error.what()));
    } catch (...) {
        Debug::LogError(fmt::format("A listener of input action '{}' failed when it {} with an unknown exception",
                                    FullName(), PhaseName(context.phase)));
    }
}

} // namespace Engine
