/*
 * Gives interface tests a live player whose keys they can press and whose screen they can read.
 * SetUp works in a fixed order: services and language, then the room, then the player, who is
 * handed to the factory before two frames run. Tests change state through the service accessors or
 * Press and read the result by object name with Shown and TextOf, or with ActiveChildren and
 * Selected. The language and time scale are set through static calls and outlive a single test, so
 * TearDown puts them back.
 */
#pragma once

#include "game/Player/PlayerWorld.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/Time.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizationSettings.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <string>
#include <vector>

/// The real player template, with its inventory bar and journal, in a bare room on a 1920 × 1080 screen, with the
/// start-up services registered and the factory knowing the player.
class PlayerInterfaceWorld : public PlayerWorld {
protected:
    void SetUp() override {
        // The services come first because the factory is fetched from the locator further down,
        // and the language is chosen before any interface text exists.
        RegisterPlayerServices();
        Engine::LocalizationDatabase::ClearCache();
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"en"});
        Engine::Canvas::SetScreenSize(1920, 1080);
        ASSERT_TRUE(LoadScene("EmptyRoom.json"));
        Engine::Template* prefab = Engine::Resources::Load("PlayerFPC");
        // A failed ASSERT leaves SetUp at once, so the lines after it can dereference the template
        // and use the player.
        ASSERT_TRUE(prefab);
        ASSERT_TRUE(TakePlayer(Engine::Instantiate(*prefab)));
        Services().GetService<Infrastructure::Factory::IGameFactory>()->SetPlayer(player);
        // Two frames let the new player's components start and settle before a test looks at them.
        Tick(2);
    }

    void TearDown() override {
        // A test may leave the game paused or in another language; the next one must begin at
        // normal speed and in English.
        Engine::Time::SetTimeScale(1.0f);
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"en"});
    }

    static Infrastructure::Services::ServiceLocator& Services() {
        return Infrastructure::Services::ServiceLocator::Container();
    }
    static Infrastructure::Services::PlayerInventory& Inventory() {
        return *Services().GetService<Infrastructure::Services::PlayerInventory>();
    }
    static Infrastructure::Services::NotesService& Notes() {
        return *Services().GetService<Infrastructure::Services::NotesService>();
    }
    static Infrastructure::Services::QuestService& Quests() {
        return *Services().GetService<Infrastructure::Services::QuestService>();
    }

    /// The object of that name in the player's hierarchy, active or not; a failure when there is none.
    Engine::GameObject& Find(const std::string& name) const {
        // A depth-first walk with an explicit stack. Children are pushed in order and popped from
        // the back, so the last sibling's branch is searched first; of two objects with the same
        // name, the one in the later branch is returned.
        std::vector<Engine::Transform*> open{&player->transform()};
        while (!open.empty()) {
            Engine::Transform* next = open.back();
            open.pop_back();
            if (next->gameObject().name() == name)
                return next->gameObject();
            for (std::size_t i = 0; i < next->childCount(); ++i)
                open.push_back(&next->GetChild(i));
        }
        // The failure does not stop the test, so the player is returned to give the caller a valid
        // reference.
        ADD_FAILURE() << "no object called " << name;
        return *player;
    }
    bool Shown(const std::string& name) const { return Find(name).activeInHierarchy(); }
    // Inactive children are searched too, so a hidden panel's text can be read. An object without
    // a Text gives the same empty string as one whose text is empty.
    std::string TextOf(const std::string& name) const {
        const auto* text = Find(name).GetComponentInChildren<Engine::Text>(true);
        return text ? text->text() : std::string();
    }

    /// The active children of an object, in order.
    static std::vector<Engine::GameObject*> ActiveChildren(Engine::GameObject& parent) {
        std::vector<Engine::GameObject*> children;
        for (std::size_t i = 0; i < parent.transform().childCount(); ++i)
            if (Engine::GameObject& child = parent.transform().GetChild(i).gameObject(); child.activeSelf())
                children.push_back(&child);
        return children;
    }

    /// A key pressed for one frame and let go.
    void Press(Engine::Key key) {
        // Press and release each get a frame of their own, so a second Press of the same key
        // counts as a new press. One call therefore moves the world on by two frames.
        inputSystem.QueueKey(key, true);
        Tick();
        inputSystem.QueueKey(key, false);
        Tick();
    }
    void Press(Engine::GamepadButton button) {
        inputSystem.QueueGamepadButton(button, true);
        Tick();
        inputSystem.QueueGamepadButton(button, false);
        Tick();
    }

    std::string Selected() const {
        const Engine::GameObject* selected = Engine::EventSystem::current()->currentSelectedGameObject();
        return selected ? selected->name() : std::string("(nothing)");
    }
};
