#include "LevelRoute.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "LevelEvents/NextLevel.h"
#include "Logic/CodeLock.h"
#include "UI/CodeLockPanel.h"
#include "support/LogCapture.h"

#include <glm/glm.hpp>

#include <string>

namespace {

/// An easy game saved upstairs and carried down to the cellar: the stranger on its walk, the boiler room's door,
/// the digits scratched by the boiler and the cupboard they open. The parameter is the code the lock upstairs
/// drew, empty for whatever it drew this time.
class BoilerRoomScenario : public LevelRoute, public ::testing::WithParamInterface<std::string> {
protected:
    void ChooseInMenu() override { ASSERT_TRUE(Click("EasyButton")); }
};

} // namespace

// The code saved upstairs shows by the boiler from the first visit; slipping in while the stranger walks the
// storage and shutting the door behind, the player dials it and takes the cellar key from the cupboard.
TEST_P(BoilerRoomScenario, TheDigitsByTheBoilerOpenTheCupboardWithTheCellarKey) {
    LogCapture log;
    auto& saves =
        *Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::ISaveLoadService>();
    saves.SaveProgress();
    std::string code = StoredProgress()["GameProgress"]["Code"];
    ASSERT_EQ(code.size(), 4u) << "the cabinet lock upstairs drew the game's code";
    if (!GetParam().empty())
        saves.Progress()->GameProgress.Code = code = GetParam();
    SCOPED_TRACE("code " + code);
    world->FindObjectOfType<NextLevel>()->LoadNextLevel("Room_2");
    WaitForScene("Room_2");
    TakePlayer();
    EXPECT_EQ(Digits(), code) << "the cellar's display shows the code saved upstairs";

    ASSERT_TRUE(StrangerNear("StrangerPoint2")) << "the stranger never walked into the storage";
    OpenAndPass("BoilerDoor", "CellarWallWest2", 1.0f);
    ASSERT_FALSE(HasFatalFailure());
    // The open leaf, in the middle of its length from the hinge.
    const Engine::Transform& leaf = Find("BoilerDoor").transform();
    ASSERT_TRUE(UseAt(leaf.position() + leaf.right() * 0.7f + glm::vec3(0.0f, 1.2f, 0.0f), "BoilerDoor"));
    ASSERT_TRUE(TickUntil({{"event", "door_swing_ended"}, {"door", "BoilerDoor"}, {"open", false}}))
        << "the door shuts behind the player";

    ASSERT_TRUE(WalkTo(InFrontOf("BoilerNote", 1.35f))) << Where();
    ASSERT_TRUE(UseAt(At("BoilerNote"), "BoilerNote"));
    ASSERT_TRUE(TickUntil({{"event", "note_taken"}, {"id", 6}}));
    ASSERT_TRUE(Click("CodeNoteCloseButton"));

    ASSERT_TRUE(WalkTo(InFrontOf("BoilerCodeLock", 1.35f))) << Where();
    ASSERT_TRUE(UseAt(At("BoilerCodeLock"), "BoilerCodeLock"));
    ASSERT_TRUE(Find("BoilerCodeLock").GetComponent<UI::CodeLockPanel>()->IsOpen());
    DialCode(code);
    ASSERT_TRUE(TickUntil({{"event", "code_lock_opened"}, {"lock", "BoilerCodeLock"}}, 10));
    Tap(Engine::Key::Escape, 2);
    ASSERT_TRUE(TickUntil({{"event", "door_swing_ended"}, {"door", "CabinetDoor"}, {"open", true}}));

    const glm::vec3 key = At("CellarKey");
    ASSERT_TRUE(WalkTo(InFrontOf("BoilerCodeLock", 1.35f) + glm::vec3(0.0f, 0.0f, key.z - At("BoilerCodeLock").z)))
        << Where();
    ASSERT_TRUE(UseAt(key, "CellarKey"));
    ASSERT_TRUE(Click("PutToInventoryButton"));
    ASSERT_TRUE(TickUntil({{"event", "item_taken"}, {"id", 2}}));
    EXPECT_EQ(Count("player_caught"), 0) << EnemyEvents();
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The drawn code, and the two ends of the draw: zeros, which the wheels rest on and must be turned away from and
// back, and nines, the longest to dial while the stranger walks.
INSTANTIATE_TEST_SUITE_P(Codes, BoilerRoomScenario, ::testing::Values("", "0000", "9999"),
                         [](const ::testing::TestParamInfo<std::string>& drawn) {
                             return drawn.param.empty() ? std::string("DrawnUpstairs") : "Code" + drawn.param;
                         });
