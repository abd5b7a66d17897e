/*
 * Plays the real game from the menu into its first level and pauses it while the curtain still
 * fades. SetUp leaves each test with Room_1 active and the curtain up; one test then pauses by the
 * button, the other by the Escape key. With the time scale at 0 they check that the pause panel
 * takes clicks and that the fade still ends.
 */
#include "Curtain/CurtainLoader.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "input/InputSystem.h"
#include "support/RealGame.h"

namespace {

/// A new game paused while the curtain still fades over the first level.
class PauseDuringFade : public RealGame {
protected:
    void SetUp() override {
        RealGame::SetUp();
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("NewGameButton"));
        // Stops at the first frame with Room_1 active, since ticking on could let the fade finish
        // before the test pauses.
        for (int frame = 0; frame < 600 && world->activeScene().name() != "Room_1"; ++frame)
            Ticks(1);
        ASSERT_EQ(world->activeScene().name(), "Room_1");
        Ticks(1);
        ASSERT_TRUE(CurtainShown()) << "the level plays while the curtain fades";
    }

    bool CurtainShown() const {
        CurtainLoader* curtain = world->FindObjectOfType<CurtainLoader>(true);
        return curtain && curtain->gameObject().activeSelf();
    }

    void PressEscape() {
        // Press and release get a tick each, so the game sees them in separate frames and the key
        // is not left held.
        Input().QueueKey(Engine::Key::Escape, true);
        Ticks(1);
        Input().QueueKey(Engine::Key::Escape, false);
        Ticks(1);
    }
};

} // namespace

TEST_F(PauseDuringFade, ThePausePanelTakesClicksWhileTheGameIsPaused) {
    ASSERT_TRUE(Click("PauseButton")) << "the fading curtain lets the level's interface be used";
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    Ticks(30);
    EXPECT_TRUE(Click("ResumeButton"));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseDuringFade, TheFadeGoesOnWhileTheGameIsPaused) {
    PressEscape();
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    for (int frame = 0; frame < 600 && CurtainShown(); ++frame)
        Ticks(1);
    EXPECT_FALSE(CurtainShown()) << "the curtain is gone although game time stands still";
    EXPECT_TRUE(Click("ResumeButton"));
}
