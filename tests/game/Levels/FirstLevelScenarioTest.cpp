#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Logic/Interactive/ClosedDoor.h"
#include "Logic/Interactive/Door.h"
#include "Player/FirstPersonController.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "physics/CharacterController.h"
#include "support/LogCapture.h"
#include "support/RealGame.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using Engine::InputSystem;
using Infrastructure::Services::ServiceLocator;
using Logic::Interactive::ClosedDoor;
using Logic::Interactive::Door;

namespace {

constexpr float PI = 3.14159265f;
// The look binding scales pointer pixels by 0.05 into degrees.
constexpr float PIXELS_PER_DEGREE = 20.0f;
// Ten seconds of game time: far more than any single step of the walk needs.
constexpr int FRAME_LIMIT = 600;

float Degrees(float radians) {
    return radians * 180.0f / PI;
}

/// Wraps to -180..180.
float Wrapped(float degrees) {
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

/// The new game played through Room_1 by keyboard and mouse alone: through the first door, the key from the table,
/// the locked door unlocked and opened, and back into the checkpoint, which stores the spent key.
class FirstLevelScenario : public RealGame {
protected:
    void SetUp() override {
        RealGame::SetUp();
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("NewGameButton"));
        WaitForScene("Room_1");
        Engine::Ref<Engine::GameObject> player =
            ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>()->Player();
        ASSERT_TRUE(player);
        _player = player.get();
        _controller = _player->GetComponent<Player::FirstPersonController>();
        ASSERT_TRUE(_controller);
        Engine::Transform* root = _player->transform().Find("PlayerCameraRoot");
        ASSERT_TRUE(root);
        _camera = root->Find("MainCamera");
        ASSERT_TRUE(_camera);
    }

    void TearDown() override {
        for (Engine::Key key : {Engine::Key::W, Engine::Key::F})
            Input().QueueKey(key, false);
        RealGame::TearDown();
    }

    glm::vec3 Feet() const { return _player->transform().position(); }

    /// The mouse movement that turns the view a fraction of the way from its heading to `target`; zero when
    /// the view is within `tolerance` degrees on both axes.
    glm::vec2 TurnToward(const glm::vec3& target, float tolerance, float fraction) const {
        const glm::vec3 forward = _camera->forward();
        const glm::vec3 wanted = glm::normalize(target - _camera->position());
        const float yawError =
            Wrapped(Degrees(std::atan2(wanted.x, wanted.z)) - Degrees(std::atan2(forward.x, forward.z)));
        const float pitchError = Degrees(std::asin(std::clamp(wanted.y, -1.0f, 1.0f))) -
                                 Degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
        if (std::abs(yawError) <= tolerance && std::abs(pitchError) <= tolerance)
            return {0.0f, 0.0f};
        // At most 15 degrees a frame, as a brisk flick of the mouse.
        const float scale = fraction * PIXELS_PER_DEGREE / std::max(_controller->RotationSpeed, 0.1f);
        return glm::clamp(glm::vec2(yawError, pitchError) * scale, glm::vec2(-300.0f), glm::vec2(300.0f));
    }

    /// Moves the mouse until the view points at `target`; false if it never settles.
    bool LookAt(const glm::vec3& target, float tolerance = 1.0f) {
        for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
            const glm::vec2 delta = TurnToward(target, tolerance, 0.5f);
            if (delta == glm::vec2(0.0f))
                return true;
            Input().QueuePointerDelta(delta);
            Ticks(1);
        }
        return false;
    }

    /// Holds W and steers with the mouse until the feet are within `radius` of `destination` (height ignored),
    /// then lets go and waits for the player to stand still. False if the way is blocked.
    bool WalkTo(float x, float z, float radius = 0.25f) {
        const auto distance = [&] { return glm::length(glm::vec2(Feet().x - x, Feet().z - z)); };
        bool arrived = distance() <= radius;
        if (!arrived) {
            LookAt({x, Feet().y + 1.7f, z}, 2.0f);
            Input().QueueKey(Engine::Key::W, true);
            for (int frame = 0; frame < FRAME_LIMIT && !arrived; ++frame) {
                Input().QueuePointerDelta(TurnToward({x, _camera->position().y, z}, 0.5f, 0.5f));
                Ticks(1);
                arrived = distance() <= radius;
            }
            Input().QueueKey(Engine::Key::W, false);
        }
        Ticks(20);
        return arrived;
    }

    /// Looks at `target` until the look ray reports it aimed, then presses and releases Use.
    bool UseAt(const glm::vec3& target, const std::string& objectName) {
        if (!LookAt(target, 0.5f))
            return false;
        Ticks(2);
        if (!Aimed(objectName))
            return false;
        PressUse();
        return true;
    }

    void PressUse() {
        Input().QueueKey(Engine::Key::F, true);
        Ticks(1);
        Input().QueueKey(Engine::Key::F, false);
        Ticks(1);
    }

    /// The last aim event of the trace names `objectName`.
    bool Aimed(const std::string& objectName) const {
        const std::vector<nlohmann::json> lines = TraceLines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if ((*line)["event"] == "aim_lost")
                return false;
            if ((*line)["event"] == "aimed")
                return (*line)["object"] == objectName;
        }
        return false;
    }

    int Count(const std::string& event, const std::string& field = "", const std::string& value = "") const {
        int count = 0;
        for (const nlohmann::json& line : TraceLines())
            count += line["event"] == event && (field.empty() || line[field] == value);
        return count;
    }

    Engine::GameObject& Find(const std::string& name) {
        Engine::GameObject* found = nullptr;
        for (const auto& root : world->activeScene().rootObjects())
            if (root->name() == name)
                found = root.get();
        if (!found)
            throw std::runtime_error("Room_1 has no object named " + name);
        return *found;
    }
    template <typename T> T& Get(const std::string& name) { return *Find(name).GetComponent<T>(); }

    Engine::GameObject* _player = nullptr;
    Player::FirstPersonController* _controller = nullptr;
    Engine::Transform* _camera = nullptr;
};

} // namespace

TEST_F(FirstLevelScenario, TheKeyFromTheTableOpensTheLockedDoorAndTheCheckpointStoresItSpent) {
    LogCapture log;
    const int savesAtStart = Count("game_saved");

    // The first door closes the hall; it opens to a plain use.
    ASSERT_TRUE(WalkTo(0.0f, 2.4f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({0.0f, 1.2f, 4.0f}, "Door"));
    EXPECT_EQ(Count("used", "object", "Door"), 1);
    EXPECT_EQ(Count("door_swing_started", "door", "Door"), 1);
    Seconds(1.0);
    EXPECT_TRUE(Get<Door>("Door").IsOpen());

    // Through the doorway and the checkpoint to the table.
    ASSERT_TRUE(WalkTo(0.0f, 5.0f)) << "the open doorway lets the player through";
    ASSERT_TRUE(WalkTo(2.8f, 7.0f)) << "at " << Feet().x << ", " << Feet().z;
    EXPECT_EQ(Count("game_saved"), savesAtStart + 1) << "crossing the checkpoint saves";

    ASSERT_TRUE(UseAt({2.8f, 0.8f, 8.0f}, "RoomKey"));
    EXPECT_EQ(Count("used", "object", "RoomKey"), 1);
    EXPECT_EQ(Count("item_inspected", "object", "RoomKey"), 1);
    ASSERT_TRUE(Click("PutToInventoryButton"));
    Ticks(2);
    EXPECT_FALSE(Find("RoomKey").activeSelf()) << "the key has left the table";
    EXPECT_EQ(Count("item_taken"), 1);

    // The locked door: the first use spends the key on the lock, the second swings it open.
    ASSERT_TRUE(WalkTo(0.0f, 10.5f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({0.0f, 1.2f, 12.0f}, "LockedDoor"));
    EXPECT_EQ(Count("lock_opened", "door", "LockedDoor"), 1);
    EXPECT_EQ(Count("item_used"), 1);
    EXPECT_EQ(Count("door_swing_started", "door", "LockedDoor"), 0) << "unlocking does not yet open it";

    // The opened lock takes itself off, and the door behind it answers the next press without a look away.
    Ticks(2);
    EXPECT_EQ(Find("LockedDoor").GetComponent<ClosedDoor>(), nullptr);
    ASSERT_TRUE(Aimed("LockedDoor")) << "the aim went on from the lock to the door";
    PressUse();
    EXPECT_EQ(Count("door_swing_started", "door", "LockedDoor"), 1);
    Seconds(1.5);
    EXPECT_TRUE(Get<Door>("LockedDoor").IsOpen());

    // Through the open door, then back into the checkpoint.
    ASSERT_TRUE(WalkTo(0.0f, 13.5f)) << "the unlocked door lets the player through; at " << Feet().z;
    const int savesBefore = Count("game_saved");
    ASSERT_TRUE(WalkTo(0.0f, 6.0f)) << "at " << Feet().x << ", " << Feet().z;
    EXPECT_EQ(Count("game_saved"), savesBefore + 1);
    EXPECT_EQ(world->activeScene().name(), "Room_1") << "the level exit was never reached";

    const nlohmann::json game = StoredProgress()["GameProgress"];
    EXPECT_EQ(game["CurrentScene"], "Room_1");
    const nlohmann::json& items = game["SavedItems"];
    const auto key =
        std::find_if(items.begin(), items.end(), [](const nlohmann::json& item) { return item["Id"] == 1; });
    ASSERT_NE(key, items.end()) << game.dump();
    EXPECT_EQ((*key)["ItemStatus"], 2) << "the key is stored as used";
    const nlohmann::json& levels = game["PositionOnLevels"];
    const auto room = std::find_if(levels.begin(), levels.end(),
                                   [](const nlohmann::json& level) { return level["LevelName"] == "Room_1"; });
    ASSERT_NE(room, levels.end()) << game.dump();
    const nlohmann::json& position = (*room)["Position"];
    EXPECT_NEAR(position["X"].get<float>(), 0.0f, 0.5f) << game.dump();
    EXPECT_NEAR(position["Z"].get<float>(), 6.0f, 1.5f) << "saved where the checkpoint was entered";
    EXPECT_NEAR(position["Y"].get<float>(), 0.0f, 0.2f) << "standing on the floor";
    EXPECT_EQ(log.ErrorCount(), 0);
}
