/*
 * Loads the embedded JSON into an action asset, caches raw pointers to its maps and actions, and
 * routes their notifications to one receiver interface per map. The asset owns everything the
 * pointers refer to, so Dispose clears them together with it. SetCallbacks on either map view
 * pairs a list of actions with a table of interface methods, and Rebind connects the two by index.
 */
#include "Player/PlayerInputActions.h"

#include "Player/PlayerInputActionsJson.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace Player {

namespace {

using Engine::InputAction;

template <typename Interface> using Handler = void (Interface::*)(const InputAction::CallbackContext&);

} // namespace

std::string_view PlayerInputActions::EmbeddedJson() {
    // The explicit size spares a search for the terminating zero and leaves that zero out of the
    // text.
    return std::string_view(PLAYER_INPUT_ACTIONS_JSON, PLAYER_INPUT_ACTIONS_JSON_SIZE);
}

PlayerInputActions::PlayerInputActions() {
    std::string error;
    _asset = Engine::InputActionAsset::FromJson(EmbeddedJson(), "input/PlayerInputActions.json", error);
    if (!_asset)
        throw std::invalid_argument("The compiled-in input actions cannot be read:\n" + error);
    // Player
    _playerMap = _asset->FindActionMap("Player", true);
    m_Player_Move = _playerMap->FindAction("Move", true);
    m_Player_Look = _playerMap->FindAction("Look", true);
    m_Player_Jump = _playerMap->FindAction("Jump", true);
    m_Player_Use = _playerMap->FindAction("Use", true);
    m_Player_SitOrStand = _playerMap->FindAction("SitOrStand", true);
    m_Player_Touch0 = _playerMap->FindAction("Touch0", true);
    m_Player_Touch0Delta = _playerMap->FindAction("Touch0Delta", true);
    m_Player_Touch1Delta = _playerMap->FindAction("Touch1Delta", true);
    m_Player_Touch = _playerMap->FindAction("Touch", true);
    // UI
    _uiMap = _asset->FindActionMap("UI", true);
    m_UI_Point = _uiMap->FindAction("Point", true);
    m_UI_Click = _uiMap->FindAction("Click", true);
}

PlayerInputActions::~PlayerInputActions() {
    Dispose();
}

// The cached pointers lead into the asset, so they are nulled once it is gone; later access then
// throws through Checked. The tokens are dropped without Remove because the actions they were
// registered with no longer exist. A second call, such as the destructor's after an explicit
// Dispose, finds nothing left to release.
void PlayerInputActions::Dispose() {
    _asset.reset();
    _playerMap = _uiMap = nullptr;
    _playerCallbackInterface = nullptr;
    _uiCallbackInterface = nullptr;
    _playerReceiver.tokens.clear();
    _uiReceiver.tokens.clear();
    for (InputAction** action :
         {&m_Player_Move, &m_Player_Look, &m_Player_Jump, &m_Player_Use, &m_Player_SitOrStand, &m_Player_Touch0,
          &m_Player_Touch0Delta, &m_Player_Touch1Delta, &m_Player_Touch, &m_UI_Point, &m_UI_Click})
        *action = nullptr;
}

void PlayerInputActions::ThrowDisposed() {
    throw std::logic_error("PlayerInputActions was disposed; its actions are gone");
}

const Engine::InputControlScheme& PlayerInputActions::Scheme(int& index, std::string_view schemeName) {
    // The index is a reference to the wrapper's own member, so a successful search is done once
    // per scheme. A result of -1 stays uncached and is searched for again next time.
    if (index == -1)
        index = Definition().FindControlSchemeIndex(schemeName);
    if (index < 0)
        throw std::out_of_range(fmt::format("The input actions have no control scheme '{}'", schemeName));
    return Definition().controlSchemes()[static_cast<std::size_t>(index)];
}

// Token row i belongs to action i, so each call for a given receiver must pass the actions in the
// same order. Within a row the order is started, performed, canceled, for adding and removing
// alike.
template <typename Handle>
void PlayerInputActions::Rebind(const std::vector<InputAction*>& actions, Receiver& receiver, bool hasNew,
                                Handle&& handle) {
    for (std::size_t i = 0; i < receiver.tokens.size() && i < actions.size(); ++i) {
        actions[i]->started.Remove(receiver.tokens[i][0]);
        actions[i]->performed.Remove(receiver.tokens[i][1]);
        actions[i]->canceled.Remove(receiver.tokens[i][2]);
    }
    // Cleared even when there is no new receiver, so the old tokens cannot be removed a second
    // time.
    receiver.tokens.clear();
    if (!hasNew)
        return;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Each handler keeps its own copy of the index, which later selects the interface method.
        // The same handler serves all three phases, so the receiver has to tell them apart from
        // the context.
        auto call = [handle, i](const InputAction::CallbackContext& context) { handle(i, context); };
        receiver.tokens.push_back(
            {actions[i]->started.Add(call), actions[i]->performed.Add(call), actions[i]->canceled.Add(call)});
    }
}

void PlayerInputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    // The order must match the actions list below: index 2, for example, is Jump there and OnJump
    // here. A mismatch would still compile but deliver input to the wrong method.
    static constexpr Handler<IPlayerActions> HANDLERS[] = {
        &IPlayerActions::OnMove,        &IPlayerActions::OnLook,        &IPlayerActions::OnJump,
        &IPlayerActions::OnUse,         &IPlayerActions::OnSitOrStand,  &IPlayerActions::OnTouch0,
        &IPlayerActions::OnTouch0Delta, &IPlayerActions::OnTouch1Delta, &IPlayerActions::OnTouch,
    };
    const std::vector<InputAction*> actions{&Move(),   &Look(),        &Jump(),        &Use(),  &SitOrStand(),
                                            &Touch0(), &Touch0Delta(), &Touch1Delta(), &Touch()};
    // The handlers hold the bare instance pointer, so the receiver must outlive its registration.
    // With null no handler is added, and the pointer is never followed.
    Rebind(
        actions, _wrapper._playerReceiver, instance != nullptr,
        [instance](std::size_t i, const InputAction::CallbackContext& context) { (instance->*HANDLERS[i])(context); });
    _wrapper._playerCallbackInterface = instance;
}

void PlayerInputActions::UIActions::SetCallbacks(IUIActions* instance) const {
    // Index 0 is Point and 1 is Click, as in the list below. The UI map has its own Receiver, so
    // replacing its callbacks leaves the player's in place.
    static constexpr Handler<IUIActions> HANDLERS[] = {&IUIActions::OnPoint, &IUIActions::OnClick};
    const std::vector<InputAction*> actions{&Point(), &Click()};
    Rebind(
        actions, _wrapper._uiReceiver, instance != nullptr,
        [instance](std::size_t i, const InputAction::CallbackContext& context) { (instance->*HANDLERS[i])(context); });
    _wrapper._uiCallbackInterface = instance;
}

} // namespace Player
