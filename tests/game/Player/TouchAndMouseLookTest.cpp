#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/MobileRotationTouchZone.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "input/TouchPhase.h"
#include "support/RealGame.h"
#include "ui/RectTransform.h"

#include <glm/glm.hpp>

using Engine::TouchPhase;

namespace {

/// The first level of a new game, looked around in by mouse and by a finger on the touch controls' look zone.
class TouchAndMouseLook : public RealGame {
protected:
    void SetUp() override {
        RealGame::SetUp();
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("NewGameButton"));
        WaitForScene("Room_1");
        auto* factory =
            Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>();
        ASSERT_TRUE(factory && factory->Player());
        _player = factory->Player().get();
    }

    float Yaw() const { return _player->transform().eulerAngles().y; }

    /// The yaw change of one frame in which the mouse moves sideways.
    float MouseTurn() {
        const float before = Yaw();
        Input().QueuePointerDelta({40.0f, 0.0f});
        Ticks(3);
        return Yaw() - before;
    }

    /// The yaw change of a finger dragged sideways over the look zone, then lifted.
    float FingerTurn() {
        auto* zone = world->FindObjectOfType<Player::MobileRotationTouchZone>();
        if (!zone) {
            ADD_FAILURE() << "the look zone is not shown";
            return 0.0f;
        }
        glm::vec2 finger = zone->gameObject().GetComponent<Engine::RectTransform>()->screenRect().center();
        Input().QueueTouch(0, TouchPhase::Began, finger);
        Ticks(1);
        const float before = Yaw();
        for (int frame = 0; frame < 5; ++frame) {
            finger.x += 40.0f;
            Input().QueueTouch(0, TouchPhase::Moved, finger);
            Ticks(1);
        }
        const float turned = Yaw() - before;
        Input().QueueTouch(0, TouchPhase::Ended, finger);
        Ticks(3);
        return turned;
    }

    Engine::GameObject* _player = nullptr;
};

} // namespace

TEST_F(TouchAndMouseLook, BothTurnTheViewInOneSession) {
    EXPECT_GT(MouseTurn(), 0.5f) << "the mouse turns the view before any touch";
    // A finger shows the touch controls; it takes the next touch for the zone to look.
    Input().QueueTouch(0, TouchPhase::Began, {50.0f, 900.0f});
    Ticks(1);
    Input().QueueTouch(0, TouchPhase::Ended, {50.0f, 900.0f});
    Ticks(2);
    EXPECT_GT(FingerTurn(), 0.5f) << "a finger on the look zone turns the view";
    EXPECT_GT(MouseTurn(), 0.5f) << "the mouse still turns the view after a touch";
    EXPECT_GT(FingerTurn(), 0.5f) << "and the finger after the mouse again";
}
