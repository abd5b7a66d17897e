#pragma once

#include "Player/FirstPersonController.h"
#include "core/GameObject.h"
#include "support/RealGame.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class Transform;
}

/// A new game played by keyboard and mouse alone, as a player would: the view is turned by pointer movement, the
/// player walks by holding W and steers with the mouse, and uses what the look ray reports aimed.
class LevelPlaythrough : public RealGame {
protected:
    /// Ten seconds of game time: far more than any single step of a walk needs.
    static constexpr int FRAME_LIMIT = 600;

    /// Starts the game, picks New Game (or Continue) in the menu and waits for the level it opens.
    void SetUp() override;
    /// What the game finds stored as it starts (options, a saved game); nothing by default.
    virtual void StoreBeforeStart() {}
    /// What a test picks in the menu before New Game (a difficulty); nothing by default.
    virtual void ChooseInMenu() {}
    /// Whether the menu's Continue carries on the stored game, in the level its record names, instead of a new game.
    virtual bool ContinuesStoredGame() const { return false; }
    void TearDown() override;

    /// Takes hold of the player object the factory made (again after a restart).
    void TakePlayer();

    glm::vec3 Feet() const;
    /// Moves the mouse until the view points at `target`; false if it never settles within `tolerance` degrees.
    bool LookAt(const glm::vec3& target, float tolerance = 1.0f);
    /// Holds W and steers with the mouse until the feet are within `radius` of (x, z), height ignored, then lets go
    /// and waits for the player to stand still. False if the way is blocked.
    bool WalkTo(float x, float z, float radius = 0.25f);
    /// Presses a key for `frames` frames and lets it rest as long.
    void Tap(Engine::Key key, int frames = 1);
    /// Looks at `target` until the look ray reports `objectName` aimed, then presses and releases Use.
    bool UseAt(const glm::vec3& target, const std::string& objectName);
    /// Dials `code` on the open code-lock panel with the arrow keys, from wheels resting at 0.
    void DialCode(const std::string& code);

    /// The last aim event of the trace names `objectName`.
    bool Aimed(const std::string& objectName) const;
    /// Trace lines of that event, and with that field's value when one is given.
    int Count(const std::string& event, const std::string& field = "", const std::string& value = "") const;
    /// The first object of that name in the level, depth first; throws when there is none.
    Engine::GameObject& Find(const std::string& name);
    /// `node` or the first object of that name below it, depth first; null when there is none.
    static Engine::GameObject* Search(Engine::GameObject& node, const std::string& name);
    template <typename T> T& Get(const std::string& name) { return *Find(name).GetComponent<T>(); }

    Engine::GameObject* _player = nullptr;
    Player::FirstPersonController* _controller = nullptr;
    Engine::Transform* _camera = nullptr;

    /// The mouse movement that turns the view half the way from its heading to `target`; zero when the view is
    /// within `tolerance` degrees on both axes.
    glm::vec2 TurnToward(const glm::vec3& target, float tolerance) const;
};
