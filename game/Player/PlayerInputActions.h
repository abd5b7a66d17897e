#pragma once

#include "core/Event.h"
#include "input/InputAction.h"
#include "input/InputActionAsset.h"
#include "input/InputActionMap.h"
#include "input/InputBinding.h"
#include "input/InputControlScheme.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
class InputDevice;
}

namespace Player {

/// Typed access to the game's input actions (assets/input/PlayerInputActions.json, compiled into the game):
/// the maps "Player" and "UI", their actions and the five control schemes. Each wrapper builds its own action
/// definition, so its actions and their state are its own. A missing map or action makes construction throw
/// std::invalid_argument.
class PlayerInputActions {
public:
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnLook(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnJump(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnUse(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnSitOrStand(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnTouch0(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnTouch0Delta(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnTouch1Delta(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnTouch(const Engine::InputAction::CallbackContext& context) = 0;
    };

    class IUIActions {
    public:
        virtual ~IUIActions() = default;
        virtual void OnPoint(const Engine::InputAction::CallbackContext& context) = 0;
        virtual void OnClick(const Engine::InputAction::CallbackContext& context) = 0;
    };

    /// The "Player" map; a light view, usable as long as its wrapper lives and has not been disposed.
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInputActions& wrapper) : _wrapper(wrapper) {}
        Engine::InputAction& Move() const { return Checked(_wrapper.m_Player_Move); }
        Engine::InputAction& Look() const { return Checked(_wrapper.m_Player_Look); }
        Engine::InputAction& Jump() const { return Checked(_wrapper.m_Player_Jump); }
        Engine::InputAction& Use() const { return Checked(_wrapper.m_Player_Use); }
        Engine::InputAction& SitOrStand() const { return Checked(_wrapper.m_Player_SitOrStand); }
        Engine::InputAction& Touch0() const { return Checked(_wrapper.m_Player_Touch0); }
        Engine::InputAction& Touch0Delta() const { return Checked(_wrapper.m_Player_Touch0Delta); }
        Engine::InputAction& Touch1Delta() const { return Checked(_wrapper.m_Player_Touch1Delta); }
        Engine::InputAction& Touch() const { return Checked(_wrapper.m_Player_Touch); }
        Engine::InputActionMap& Get() const { return Checked(_wrapper._playerMap); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        /// Replaces the receiver of every action's started, performed and canceled notifications (null: none).
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        PlayerInputActions& _wrapper;
    };

    /// The "UI" map; see PlayerActions.
    class UIActions {
    public:
        explicit UIActions(PlayerInputActions& wrapper) : _wrapper(wrapper) {}
        Engine::InputAction& Point() const { return Checked(_wrapper.m_UI_Point); }
        Engine::InputAction& Click() const { return Checked(_wrapper.m_UI_Click); }
        Engine::InputActionMap& Get() const { return Checked(_wrapper._uiMap); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        void SetCallbacks(IUIActions* instance) const;

    private:
        PlayerInputActions& _wrapper;
    };

    PlayerInputActions();
    ~PlayerInputActions();
    PlayerInputActions(const PlayerInputActions&) = delete;
    PlayerInputActions& operator=(const PlayerInputActions&) = delete;

    /// The definition text compiled into the game.
    static std::string_view EmbeddedJson();

    /// The action definition; null once disposed.
    Engine::InputActionAsset* asset() const { return _asset.get(); }
    /// Destroys the action definition with its maps and actions; the wrapper is empty afterwards.
    void Dispose();

    const std::optional<Engine::InputBinding>& bindingMask() const { return Definition().bindingMask(); }
    void SetBindingMask(std::optional<Engine::InputBinding> mask) { Definition().SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<Engine::InputDevice*>>& devices() const { return Definition().devices(); }
    void SetDevices(std::optional<std::vector<Engine::InputDevice*>> devices) {
        Definition().SetDevices(std::move(devices));
    }
    const std::vector<Engine::InputControlScheme>& controlSchemes() const { return Definition().controlSchemes(); }

    bool Contains(const Engine::InputAction& action) const { return _asset && _asset->Contains(action); }
    /// Every action of both maps, in order.
    std::vector<Engine::InputAction*> GetEnumerator() const { return Definition().actions(); }
    void Enable() { Definition().Enable(); }
    void Disable() { Definition().Disable(); }

    PlayerActions Player() { return PlayerActions(*this); }
    UIActions UI() { return UIActions(*this); }

    const Engine::InputControlScheme& KeyboardMouseScheme() {
        return Scheme(m_KeyboardMouseSchemeIndex, "KeyboardMouse");
    }
    const Engine::InputControlScheme& GamepadScheme() { return Scheme(m_GamepadSchemeIndex, "Gamepad"); }
    const Engine::InputControlScheme& XboxControllerScheme() {
        return Scheme(m_XboxControllerSchemeIndex, "Xbox Controller");
    }
    const Engine::InputControlScheme& PS4ControllerScheme() {
        return Scheme(m_PS4ControllerSchemeIndex, "PS4 Controller");
    }
    const Engine::InputControlScheme& MobileScheme() { return Scheme(m_MobileSchemeIndex, "Mobile"); }

private:
    /// What is left after Dispose is an error to use: std::logic_error.
    template <typename T> static T& Checked(T* part) {
        if (!part)
            ThrowDisposed();
        return *part;
    }
    [[noreturn]] static void ThrowDisposed();
    Engine::InputActionAsset& Definition() const { return Checked(_asset.get()); }

    struct Receiver {
        std::vector<std::array<Engine::ListenerToken, 3>> tokens;
    };

    /// Looks the scheme up on first use and caches its index; throws std::out_of_range when there is none.
    const Engine::InputControlScheme& Scheme(int& index, std::string_view schemeName);
    /// Removes the current receiver's handlers from every action of `actions`, then adds `handle`'s, if any.
    template <typename Handle>
    static void Rebind(const std::vector<Engine::InputAction*>& actions, Receiver& receiver, bool hasNew,
                       Handle&& handle);

    std::unique_ptr<Engine::InputActionAsset> _asset;
    // Player
    Engine::InputActionMap* _playerMap = nullptr;
    IPlayerActions* _playerCallbackInterface = nullptr;
    Receiver _playerReceiver;
    Engine::InputAction* m_Player_Move = nullptr;
    Engine::InputAction* m_Player_Look = nullptr;
    Engine::InputAction* m_Player_Jump = nullptr;
    Engine::InputAction* m_Player_Use = nullptr;
    Engine::InputAction* m_Player_SitOrStand = nullptr;
    Engine::InputAction* m_Player_Touch0 = nullptr;
    Engine::InputAction* m_Player_Touch0Delta = nullptr;
    Engine::InputAction* m_Player_Touch1Delta = nullptr;
    Engine::InputAction* m_Player_Touch = nullptr;
    // UI
    Engine::InputActionMap* _uiMap = nullptr;
    IUIActions* _uiCallbackInterface = nullptr;
    Receiver _uiReceiver;
    Engine::InputAction* m_UI_Point = nullptr;
    Engine::InputAction* m_UI_Click = nullptr;

    int m_KeyboardMouseSchemeIndex = -1;
    int m_GamepadSchemeIndex = -1;
    int m_XboxControllerSchemeIndex = -1;
    int m_PS4ControllerSchemeIndex = -1;
    int m_MobileSchemeIndex = -1;
};

} // namespace Player
