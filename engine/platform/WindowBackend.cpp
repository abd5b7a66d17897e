#include "platform/WindowBackend.h"

#include "core/Debug.h"
#include "core/World.h"
#include "input/Cursor.h"
#include "platform/InputForwarder.h"
#include "render/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <string>
#include <vector>

namespace Engine {

namespace {

// The interface names keys as a player reads them; SDL calls the enter key "Return".
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    return name == "Return" ? "Enter" : name;
}

const char* ButtonName(std::uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return "left";
    case SDL_BUTTON_RIGHT:
        return "right";
    default:
        return "middle";
    }
}

const char* GamepadButtonName(std::uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "buttonSouth";
    case SDL_CONTROLLER_BUTTON_B:
        return "buttonEast";
    case SDL_CONTROLLER_BUTTON_X:
        return "buttonWest";
    case SDL_CONTROLLER_BUTTON_Y:
        return "buttonNorth";
    case SDL_CONTROLLER_BUTTON_START:
        return "start";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "select";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "rightShoulder";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return "leftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return "rightStickPress";
    default:
        return nullptr;
    }
}

constexpr float STICK_RANGE = 32767.0f;

} // namespace

/// The game controllers plugged in, opened as they arrive and closed as they leave.
struct WindowBackend::Gamepads {
    std::vector<SDL_GameController*> open;
    glm::vec2 left{0.0f};
    glm::vec2 right{0.0f};

    ~Gamepads() {
        for (SDL_GameController* controller : open)
            SDL_GameControllerClose(controller);
    }

    void Close(SDL_JoystickID instance) {
        std::erase_if(open, [instance](SDL_GameController* controller) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instance)
                return false;
            SDL_GameControllerClose(controller);
            return true;
        });
    }
};

int WindowBackend::LoadGamepadMappings(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
        return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) {
        Debug::LogError(fmt::format("Gamepad mappings in {} cannot be read: {}", file.string(), SDL_GetError()));
        return 0;
    }
    Debug::Log(fmt::format("{} gamepad mapping(s) from {}", added, file.string()));
    return added;
}

void WindowBackend::ApplyPointerLock() {
    const bool hold = Cursor::ShouldHoldPointer(_window.hasFocus());
    if (hold == _holdingPointer)
        return;
    _holdingPointer = hold;
    if (SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE) != 0 && !_reportedPointerLock) {
        // Some systems (SDL's off-screen driver) cannot hold the pointer; the game plays on with a free one.
        _reportedPointerLock = true;
        Debug::Log(fmt::format("The pointer cannot be held here: {}", SDL_GetError()));
    }
}

WindowBackend::WindowBackend(Window& window) : _window(window), _gamepads(std::make_unique<Gamepads>()) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("Gamepads are not available: ") + SDL_GetError());
}

WindowBackend::~WindowBackend() = default;

bool WindowBackend::PumpEvents() {
    const int height = _window.size().y;
    // A held pointer stands at the centre of the view, under the crosshair, for the interface.
    auto screen = [this, height](float x, float y) {
        return _holdingPointer ? glm::vec2(_window.size()) * 0.5f : glm::vec2(x, static_cast<float>(height) - y);
    };
    auto send = [this](const InputEvent& input) {
        InputForwarder::Forward(input);
        _interface.Forward(input);
    };
    ApplyPointerLock();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        _window.HandleEvent(event);
        InputEvent input;
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                World::Current().SendApplicationFocus(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat)
                break;
            input.Type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            input.Key = KeyName(event.key.keysym.sym);
            send(input);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            input.Type = InputEventType::PointerMove;
            input.Position = screen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            send(input);
            input.Type = InputEventType::PointerDelta;
            input.Delta = {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)};
            InputForwarder::Forward(input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            input.Type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            input.Button = ButtonName(event.button.button);
            input.Position = screen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            send(input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            input.Type = event.type == SDL_FINGERDOWN ? InputEventType::TouchBegan
                         : event.type == SDL_FINGERUP ? InputEventType::TouchEnded
                                                      : InputEventType::TouchMoved;
            input.TouchId = static_cast<int>(event.tfinger.fingerId);
            input.Position = {event.tfinger.x * static_cast<float>(_window.size().x),
                              (1.0f - event.tfinger.y) * static_cast<float>(height)};
            send(input);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                _gamepads->open.push_back(controller);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            _gamepads->Close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = GamepadButtonName(event.cbutton.button)) {
                input.Type = InputEventType::GamepadButton;
                input.Button = name;
                input.Pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
                InputForwarder::Forward(input);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float value = static_cast<float>(event.caxis.value) / STICK_RANGE;
            glm::vec2* stick = nullptr;
            switch (event.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                (stick = &_gamepads->left)->x = value;
                break;
            case SDL_CONTROLLER_AXIS_LEFTY:
                (stick = &_gamepads->left)->y = -value;
                break;
            case SDL_CONTROLLER_AXIS_RIGHTX:
                (stick = &_gamepads->right)->x = value;
                break;
            case SDL_CONTROLLER_AXIS_RIGHTY:
                (stick = &_gamepads->right)->y = -value;
                break;
            default:
                break;
            }
            if (stick) {
                input.Type = InputEventType::GamepadStick;
                input.Stick = stick == &_gamepads->left ? "left" : "right";
                input.StickValue = *stick;
                InputForwarder::Forward(input);
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}

double WindowBackend::FrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = _started ? std::chrono::duration<double>(now - _lastFrame).count() : 1.0 / 60.0;
    _lastFrame = now;
    _started = true;
    return seconds;
}

} // namespace Engine
