/*
 * Exercises the ring of answer buttons: where the buttons lie, which one a drag, stick or key
 * points at, and when the choice is made. The tests offer made-up answers whose callbacks add
 * their index to `chosen`, then feed pointer events to the menu or set the player's input state
 * and tick. Pointing only moves the highlight; a choice needs the release of a drag or the use
 * key.
 */
#include "game/Dialogue/ConversationWorld.h"

#include "Dialogue/Answer.h"
#include "Player/PlayerInputState.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace {

/// The game's answer panel on the narrating player, with answers made up by the test; each records its choice.
class AnswerRing : public ConversationWorld {
protected:
    void SetUp() override {
        LoadScene("Room_1");
        SpawnTalkingPlayer();
    }
    void Offer(int count) {
        // Old buttons go first, so repeated offers within one test always start again at index 0.
        buttons->DestroyButtons();
        for (int i = 0; i < count; ++i)
            buttons->CreateButton(Answer{"Answer " + std::to_string(i), "", nullptr},
                                  [this, i] { chosen.push_back(i); });
        buttons->SetPanelVisibility(true);
    }
    static Engine::PointerEventData At(glm::vec2 position) {
        Engine::PointerEventData data;
        data.position = position;
        return data;
    }
    /// Presses at the centre of the screen, drags by `by` and lets go.
    void Drag(glm::vec2 by) {
        // The middle of a 1920 by 1080 screen.
        const glm::vec2 centre(960.0f, 540.0f);
        // The drag is measured from the press, so the three calls must come in this order; the
        // release is at the same point as the last drag.
        menu->OnPointerDown(At(centre));
        menu->OnDrag(At(centre + by));
        menu->OnPointerUp(At(centre + by));
    }
    glm::vec4 ColorOf(std::size_t index) {
        return buttons->Buttons().at(index)->gameObject().GetComponent<Engine::Image>()->color();
    }

    std::vector<int> chosen;
};

constexpr float EPS = 1e-5f;

} // namespace

TEST_F(AnswerRing, ButtonsStartAtTheTopAndGoClockwise) {
    // Button i of n points along (sin a, cos a) with a = i * 360 / n degrees. For n = 3 and i = 1
    // the angle is 120 degrees, which gives (0.866, -0.5), the lower right.
    const struct {
        int count;
        std::vector<glm::vec2> directions;
    } cases[] = {
        {1, {{0, 1}}},
        {2, {{0, 1}, {0, -1}}},
        {3, {{0, 1}, {0.8660254f, -0.5f}, {-0.8660254f, -0.5f}}},
        {4, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Offer(c.count);
        ASSERT_EQ(menu->Directions().size(), c.directions.size());
        for (std::size_t i = 0; i < c.directions.size(); ++i) {
            EXPECT_NEAR(menu->Directions()[i].x, c.directions[i].x, EPS) << i;
            EXPECT_NEAR(menu->Directions()[i].y, c.directions[i].y, EPS) << i;
            const glm::vec2 placed =
                buttons->Buttons()[i]->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition();
            EXPECT_NEAR(glm::length(placed), 200.0f, 1e-3f) << "on the panel's circle";
        }
    }
}

TEST_F(AnswerRing, ADragChoosesTheNearestButton) {
    // The drag is reduced to a direction and compared with each button's unit direction; the
    // smallest distance wins. (-50, -10) becomes about (-0.98, -0.20), which is 0.33 from button 2
    // and 1.55 from button 0. Length does not matter, so 5 pixels are enough.
    const struct {
        int count;
        glm::vec2 drag;
        int expected;
    } cases[] = {
        {3, {50, 0}, 1},    // about 0.518 from button 1, 1.414 from button 0
        {3, {-50, -10}, 2}, // lower left
        {3, {0, 80}, 0},    // straight up
        {2, {0, -5}, 1},    // two buttons: down is the second
        {4, {-30, 2}, 3},   // four: left is the last
        {4, {0, 0}, 0},     // no movement: every distance is 1, the first wins
        {4, {30, 30}, 0},   // exactly between top and right: the lower index
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " buttons, drag " << c.drag.x << "," << c.drag.y);
        Offer(c.count);
        chosen.clear();
        Drag(c.drag);
        // Comparing the whole list also proves that one drag makes exactly one choice.
        EXPECT_EQ(chosen, std::vector<int>{c.expected});
    }
}

TEST_F(AnswerRing, OnlyTheHighlightedButtonIsColouredAndAReleaseWithoutDragChoosesNothing) {
    Offer(3);
    const glm::vec2 centre(960.0f, 540.0f);
    menu->OnPointerDown(At(centre));
    menu->OnPointerUp(At(centre));
    EXPECT_TRUE(chosen.empty()) << "a plain release picks nothing; the button's own click does";
    menu->OnPointerDown(At(centre));
    // (40, -30) has the direction (0.8, -0.6), closest to button 1 at (0.866, -0.5); its mirror
    // image further down picks button 2.
    menu->OnDrag(At(centre + glm::vec2(40, -30)));
    // The highlight colour is read from the button itself, so the test does not depend on a
    // particular colour.
    const glm::vec4 active = ColorOf(1);
    EXPECT_NE(active, ColorOf(0));
    EXPECT_EQ(ColorOf(0), ColorOf(2));
    menu->OnDrag(At(centre + glm::vec2(-40, -30)));
    EXPECT_EQ(ColorOf(2), active) << "the highlight follows the drag";
    EXPECT_EQ(ColorOf(1), ColorOf(0));
    menu->OnPointerUp(At(centre + glm::vec2(-40, -30)));
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(ColorOf(2), ColorOf(0)) << "the chosen button loses its highlight";
}

TEST_F(AnswerRing, AStickOrTheKeysPointAndTheUseKeyChooses) {
    auto& input = player->AddComponent<Player::PlayerInputState>();
    // With three buttons, left (-1, 0) is 0.52 from button 2 and so picks the lower left. In the
    // last case the key alone would give button 1, so the expected 2 shows that the stick is used.
    const struct {
        const char* how;
        glm::vec2 look;
        glm::vec2 move;
        int expected;
    } cases[] = {
        {"right stick to the lower right", {0.7f, -0.5f}, {0, 0}, 1},
        {"left arrow", {0, 0}, {-1, 0}, 2},
        {"up arrow", {0, 0}, {0, 1}, 0},
        {"the stick wins over the keys", {-0.9f, -0.3f}, {1, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Offer(3);
        Tick();
        chosen.clear();
        input.look = c.look;
        input.move = c.move;
        Tick();
        EXPECT_TRUE(chosen.empty()) << "pointing alone chooses nothing";
        EXPECT_EQ(menu->CurrentIndex(), c.expected);
        // Set only after the pointing has been checked, so the choice can come from this press
        // alone.
        input.use = true;
        Tick();
        EXPECT_EQ(chosen, std::vector<int>{c.expected});
        // The flag is cleared by the menu, so one press cannot count again on a later frame.
        EXPECT_FALSE(input.use) << "the menu takes the press";
        // Stick and keys return to rest, so the next case begins without the old direction.
        input.look = input.move = glm::vec2(0.0f);
    }
}
