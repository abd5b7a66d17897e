/*
 * Drains SDL's event queue once per PumpEvents call. Each event goes to the window first and then
 * to Translate, which picks a small translator by event type and pushes what it returns to the
 * InputSystem; an empty result drops the event. The pointer hold is settled before the queue is
 * read, because ScreenPoint depends on it. Positions and movements leave here with y growing
 * upwards. Stick positions are kept in Gamepads between events, and FrameSeconds measures the time
 * from one of its calls to the next.
 */
#include "platform/WindowBackend.h"

#include "core/Debug.h"
#include "core/World.h"
#include "input/InputSystem.h"
#include "render/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The enumerations carry SDL's own numbers, so the translators below pass them on without a table.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
// The digit row runs from 1 to 9 and then 0, so Digit0 is the end of the run, not its start. A
// number that drifts from SDL's at a checked point stops the build instead of silently remapping a
// key.
static_assert(static_cast<int>(Key::Digit1) == SDL_SCANCODE_1 && static_cast<int>(Key::Digit0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::Enter) == SDL_SCANCODE_RETURN &&
              static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(Key::Backslash) == SDL_SCANCODE_BACKSLASH);
static_assert(static_cast<int>(Key::Semicolon) == SDL_SCANCODE_SEMICOLON);
static_assert(static_cast<int>(Key::CapsLock) == SDL_SCANCODE_CAPSLOCK);
static_assert(static_cast<int>(Key::F1) == SDL_SCANCODE_F1 && static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::Insert) == SDL_SCANCODE_INSERT &&
              static_cast<int>(Key::UpArrow) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::LeftCtrl) == SDL_SCANCODE_LCTRL &&
              static_cast<int>(Key::LeftAlt) == SDL_SCANCODE_LALT);
static_assert(static_cast<int>(Key::RightCtrl) == SDL_SCANCODE_RCTRL &&
              static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);
static_assert(static_cast<int>(MouseButton::Left) == SDL_BUTTON_LEFT &&
              static_cast<int>(MouseButton::Middle) == SDL_BUTTON_MIDDLE &&
              static_cast<int>(MouseButton::Right) == SDL_BUTTON_RIGHT);
// SDL names the face buttons by letter: A is the bottom one and Y the top one.
static_assert(static_cast<int>(GamepadButton::South) == SDL_CONTROLLER_BUTTON_A &&
              static_cast<int>(GamepadButton::North) == SDL_CONTROLLER_BUTTON_Y &&
              static_cast<int>(GamepadButton::Select) == SDL_CONTROLLER_BUTTON_BACK &&
              static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
              static_cast<int>(GamepadButton::LeftStickPress) == SDL_CONTROLLER_BUTTON_LEFTSTICK &&
              static_cast<int>(GamepadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
              static_cast<int>(GamepadButton::DpadUp) == SDL_CONTROLLER_BUTTON_DPAD_UP &&
              static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

namespace {

// Largest positive value of SDL's signed 16-bit axis; dividing by it makes full positive
// deflection exactly 1.0.
constexpr float STICK_RANGE = 32767.0f;

InputEvent OfType(InputEventType type) {
    InputEvent input;
    input.Type = type;
    return input;
}

// Works from the scancode, which names the key's physical place, so a binding stays in the same
// spot on any keyboard layout.
std::optional<InputEvent> FromKey(const SDL_KeyboardEvent& key) {
    const auto code = static_cast<Key>(key.keysym.scancode);
    // A held key makes SDL send repeated key-down events; dropping them leaves one KeyDown per
    // press. Codes outside KeyNames() are dropped too, so the cast above cannot pass on a value
    // the game has no name for.
    if (key.repeat || !KeyNames().Contains(code))
        return std::nullopt;
    InputEvent input = OfType(key.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp);
    input.Key = code;
    return input;
}

// The position comes from ScreenPoint rather than the event, since a held pointer does not stand
// where SDL reports it.
InputEvent FromMotion(const SDL_MouseMotionEvent&, glm::vec2 position) {
    InputEvent input = OfType(InputEventType::PointerMove);
    input.Position = position;
    return input;
}

InputEvent DeltaOf(const SDL_MouseMotionEvent& motion) {
    InputEvent input = OfType(InputEventType::PointerDelta);
    // Screen y grows downwards, the game's upwards.
    input.Delta = {static_cast<float>(motion.xrel), -static_cast<float>(motion.yrel)};
    return input;
}

std::optional<InputEvent> FromMouseButton(const SDL_MouseButtonEvent& button, glm::vec2 position) {
    const auto code = static_cast<MouseButton>(button.button);
    // SDL also reports touches as a made-up mouse with this id. The same fingers arrive as finger
    // events, so letting these through would count each tap twice.
    if (button.which == SDL_TOUCH_MOUSEID || !MouseButtonNames().Contains(code))
        return std::nullopt;
    InputEvent input =
        OfType(button.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp);
    input.MouseButton = code;
    input.Position = position;
    return input;
}

std::optional<InputEvent> FromWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID)
        return std::nullopt;
    // The wheel's signs are passed on as SDL gives them, unlike the y of motion, fingers and
    // sticks, which is turned over.
    InputEvent input = OfType(InputEventType::Scroll);
    input.Delta = {static_cast<float>(wheel.x), static_cast<float>(wheel.y)};
    return input;
}

/// `screen`: the window's size in pixels; SDL gives fingers in 0..1 from the top left.
InputEvent FromFinger(const SDL_TouchFingerEvent& finger, glm::vec2 screen) {
    // Only three finger event types reach this function, so whatever is neither down nor up is a
    // motion.
    InputEvent input = OfType(finger.type == SDL_FINGERDOWN ? InputEventType::TouchBegan
                              : finger.type == SDL_FINGERUP ? InputEventType::TouchEnded
                                                            : InputEventType::TouchMoved);
    input.TouchId = static_cast<int>(finger.fingerId);
    // For example, on a screen 800 pixels high a finger at y 0.25 lands at (1 - 0.25) * 800 = 600
    // pixels from the bottom.
    input.Position = {finger.x * screen.x, (1.0f - finger.y) * screen.y};
    return input;
}

std::optional<InputEvent> FromControllerButton(const SDL_ControllerButtonEvent& button) {
    const auto code = static_cast<GamepadButton>(button.button);
    if (!GamepadButtonNames().Contains(code))
        return std::nullopt;
    InputEvent input = OfType(InputEventType::GamepadButton);
    input.GamepadButton = code;
    // Press and release share one event type here, unlike keys and mouse buttons, so this flag is
    // what tells them apart.
    input.Pressed = button.type == SDL_CONTROLLERBUTTONDOWN;
    return input;
}

} // namespace

/// The game controllers plugged in, opened as they arrive and closed as they leave, and where their sticks stand
/// (SDL reports one axis at a time; the game reads a stick as one 2-vector).
struct WindowBackend::Gamepads {
    // Owns its controllers: each pointer in the list is open, and is closed exactly once, either
    // by Close or by the destructor.
    std::vector<SDL_GameController*> open;
    glm::vec2 left{0.0f};
    glm::vec2 right{0.0f};

    ~Gamepads() {
        for (SDL_GameController* controller : open)
            SDL_GameControllerClose(controller);
    }

    // Takes a device index, not an instance id. A controller that SDL cannot open is left out of
    // the list, so the list holds no null.
    void Open(int deviceIndex) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
            open.push_back(controller);
    }

    // Looks the controller up by instance id, which stays the same while it is plugged in. An id
    // that is not in the list changes nothing.
    void Close(SDL_JoystickID instance) {
        std::erase_if(open, [instance](SDL_GameController* controller) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instance)
                return false;
            // Closed before erase_if removes the entry, as the pointer is the only handle kept
            // here.
            SDL_GameControllerClose(controller);
            return true;
        });
    }

    /// The stick the axis belongs to, moved; nothing for the triggers.
    std::optional<InputEvent> FromAxis(const SDL_ControllerAxisEvent& axis) {
        // One event carries one axis, so the other half of the stick comes from the stored vector.
        // With left.x already at 0.5, a left y of -32767 becomes 1.0 and the event carries (0.5,
        // 1.0).
        const float value = static_cast<float>(axis.value) / STICK_RANGE;
        InputEvent input = OfType(InputEventType::GamepadStick);
        switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            left.x = value;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            left.y = -value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            right.x = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            right.y = -value;
            break;
        default:
            return std::nullopt;
        }
        // Only the four stick axes get past the switch, so an axis that is not on the left stick
        // must be on the right one.
        const bool leftStick = axis.axis == SDL_CONTROLLER_AXIS_LEFTX || axis.axis == SDL_CONTROLLER_AXIS_LEFTY;
        input.Stick = leftStick ? GamepadStick::Left : GamepadStick::Right;
        input.StickValue = leftStick ? left : right;
        return input;
    }
};

int WindowBackend::LoadGamepadMappings(const std::filesystem::path& file) {
    // Passing an error code keeps exists() from throwing; a path that cannot be examined then
    // counts as missing.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
        return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    // SDL answers a file it cannot read with a negative number. It is logged and turned into 0, so
    // callers can add up the results.
    if (added < 0) {
        Debug::LogError(fmt::format("Gamepad mappings in {} cannot be read: {}", file.string(), SDL_GetError()));
        return 0;
    }
    Debug::Log(fmt::format("{} gamepad mapping(s) from {}", added, file.string()));
    return added;
}

// Runs at every pump but calls SDL only when the wanted state changes, for instance when the
// window loses focus.
void WindowBackend::ApplyPointerLock() {
    const bool hold = _input.cursor().ShouldHoldPointer(_window.hasFocus());
    if (hold == _holdingPointer)
        return;
    // Recorded before SDL is asked, so a refused request is not repeated every frame; the other
    // flag keeps the message to one.
    _holdingPointer = hold;
    if (SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE) != 0 && !_reportedPointerLock) {
        // Some systems (SDL's off-screen driver) cannot hold the pointer; the game plays on with a free one.
        _reportedPointerLock = true;
        Debug::Log(fmt::format("The pointer cannot be held here: {}", SDL_GetError()));
    }
}

WindowBackend::WindowBackend(Window& window, InputSystem& input)
    : _window(window), _input(input), _gamepads(std::make_unique<Gamepads>()) {
    // Pads already plugged in are announced as device-added events once this subsystem is up, so
    // they are opened through Translate like later ones. A failure costs only the gamepads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("Gamepads are not available: ") + SDL_GetError());
}

// Defined here, where Gamepads is a complete type; the unique_ptr could not delete it from the
// header.
WindowBackend::~WindowBackend() = default;

bool WindowBackend::PumpEvents() {
    ApplyPointerLock();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        _window.HandleEvent(event);
        // Returns at once, leaving later events in SDL's queue. The window has already seen the
        // quit event.
        if (event.type == SDL_QUIT)
            return false;
        Translate(event);
    }
    return true;
}

// Turns window coordinates from the top left into pixels from the bottom left: at height 720, y 20
// becomes 700. While the pointer is held, x and y are ignored and a 1280 by 720 window gives (640,
// 360).
glm::vec2 WindowBackend::ScreenPoint(int x, int y) const {
    // A held pointer stands at the centre of the view, under the crosshair, for the interface.
    const glm::vec2 size(_window.size());
    return _holdingPointer ? size * 0.5f : glm::vec2(static_cast<float>(x), size.y - static_cast<float>(y));
}

void WindowBackend::Translate(const SDL_Event& event) {
    auto push = [this](const std::optional<InputEvent>& input) {
        if (input)
            _input.Push(*input);
    };
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // Focus is not input: it goes straight to the current world during the pump, without
        // waiting in the input queue.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            World::Current().SendApplicationFocus(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        push(FromKey(event.key));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        // One motion makes two events, the place first and the movement second. While the pointer
        // is held the place stays at the centre, and only the movement tells how the mouse was
        // moved.
        push(FromMotion(event.motion, ScreenPoint(event.motion.x, event.motion.y)));
        push(DeltaOf(event.motion));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        push(FromMouseButton(event.button, ScreenPoint(event.button.x, event.button.y)));
        break;
    case SDL_MOUSEWHEEL:
        push(FromWheel(event.wheel));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        push(FromFinger(event.tfinger, glm::vec2(_window.size())));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // In this event `which` is a device index, but in the removal event below it is an
        // instance id; Open and Close each expect their own kind.
        _gamepads->Open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        _gamepads->Close(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        push(FromControllerButton(event.cbutton));
        break;
    case SDL_CONTROLLERAXISMOTION:
        push(_gamepads->FromAxis(event.caxis));
        break;
    default:
        break;
    }
}

// Call it once a frame: every call restarts the measurement, so a second one would return almost
// nothing. A long stall is returned in full.
double WindowBackend::FrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier frame to measure from and answers with a sixtieth of a second.
    const double seconds = _started ? std::chrono::duration<double>(now - _lastFrame).count() : 1.0 / 60.0;
    _lastFrame = now;
    _started = true;
    return seconds;
}

} // namespace Engine
