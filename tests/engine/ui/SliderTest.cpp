/*
 * Checks a slider both as a value and as something drawn and dragged. The fixture builds the track
 * with its fill and handle, wires both to the slider and collects reported values in changes, so
 * tests can tell a silent change from a reported one. Pointer tests go through the event system
 * and turn x into a value along the handle's area: (x - 110) / 380 of the range. Tests call Range
 * first to fix the limits and then place the value without notice, so changes starts out empty.
 */
#include "UiTestScene.h"

#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::GameObject;
using Engine::MoveDirection;
using Engine::RectTransform;
using Engine::Slider;

// A 400 × 40 slider at (100, 100) whose handle moves in an area inset by 10 on each side: x 110..490.
class UiSlider : public UiTestScene {
protected:
    UiSlider() {
        canvas = &MakeCanvas("Canvas");
        GameObject& object = MakePanel(*canvas, "Volume", 100, 100, 400, 40);
        slider = &object.AddComponent<Slider>();
        GameObject& fillArea = Stretched(object, "Fill Area", 0);
        fill = Stretched(fillArea, "Fill", 0).GetComponent<RectTransform>();
        GameObject& handleArea = Stretched(object, "Handle Slide Area", 20);
        GameObject& handleObject = Stretched(handleArea, "Handle", 0);
        handleObject.AddComponent<Engine::Image>();
        handle = handleObject.GetComponent<RectTransform>();
        // The handle is 20 wide, so at value 50 of 0 to 100 it covers x 290 to 310.
        handle->SetSizeDelta({20, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Added last, so that nothing the setup does is noted as a change.
        slider->onValueChanged().AddListener([this](float value) { changes.push_back(value); });
    }

    // Fills the parent but for inset, which is the total taken from the width. With the pivot in
    // the middle it is split evenly: 20 leaves 10 free on each side. Setting just the upper anchor
    // is enough because the lower one is at the parent's corner.
    GameObject& Stretched(GameObject& parent, const std::string& name, float inset) {
        GameObject& object = MakeElement(parent, name, 0, 0, 0, 0);
        auto& rect = *object.GetComponent<RectTransform>();
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({-inset, 0});
        return object;
    }

    void Range(float min, float max, bool whole) {
        // Rounding is off while the limits move, so a case with fractions or a new range is not
        // rounded by the setting of the case before.
        slider->SetWholeNumbers(false);
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
        slider->SetWholeNumbers(whole);
        // Moving a limit can clamp the value and report it, which is no part of what the tests
        // count.
        changes.clear();
    }

    GameObject* canvas = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(UiSlider, ValuesAreClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    const std::vector<Case> cases = {
        {0, 1, false, 0.25f, 0.25f},     {0, 1, false, 1.5f, 1.0f},   {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f},       {0, 10, true, 3.6f, 4.0f},   {0, 10, true, 12.0f, 10.0f},
        {-80, 0, false, -20.0f, -20.0f}, {-80, 0, true, -0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] whole " << c.whole << " <- " << c.input);
        Range(c.min, c.max, c.whole);
        // Starts from a known value without a report. An input that ends up at the minimum again,
        // such as -3 in 0 to 1, must then report nothing.
        slider->SetValueWithoutNotify(c.min);
        slider->SetValue(c.input);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        const std::vector<float> expectedChanges =
            c.expected == c.min ? std::vector<float>{} : std::vector<float>{c.expected};
        EXPECT_EQ(changes, expectedChanges);
    }
}

TEST_F(UiSlider, ValueChangedIsRaisedOnlyForRealChanges) {
    Range(0, 1, false);
    slider->SetValueWithoutNotify(0);
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    // Changes the value but not the list. The next call goes from 0.7 to the clamped 1 and is
    // therefore reported.
    slider->SetValueWithoutNotify(0.7f);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    slider->SetValue(5.0f);
    slider->SetValue(2.0f); // clamps to the same 1
    // Lowering the limit below the value of 1 pulls it down to 0.5, and that counts as a real
    // change.
    slider->SetMaxValue(0.5f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.5f}));
}

TEST_F(UiSlider, PressingAndDraggingAlongTheTrackSetsTheValue) {
    Range(0, 100, false);
    slider->SetValueWithoutNotify(0);
    events->PointerDown({205, 120});    // a quarter along the handle's area
    // The 3.8 pixels since the press are a hundredth of the 380 wide area, so the value goes from
    // 25 to 26.
    events->PointerMove({208.8f, 120}); // sliders follow the pointer without a drag threshold
    events->PointerMove({300, 125});
    events->PointerMove({900, 125}); // past the end
    events->PointerUp({900, 125});
    // Stops the test if the count is off, since the lines below index the list. Four entries for
    // four positions also means that the up adds none.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[0], 25.0f, 1e-3f);
    EXPECT_NEAR(changes[1], 26.0f, 1e-3f);
    EXPECT_NEAR(changes[2], 50.0f, 1e-3f);
    EXPECT_NEAR(changes[3], 100.0f, 1e-3f);
}

TEST_F(UiSlider, GrabbingTheHandleDoesNotMakeItJump) {
    Range(0, 100, false);
    slider->SetValueWithoutNotify(50);
    EXPECT_NEAR(handle->screenRect().center().x, 300.0f, 1e-3f);
    events->PointerDown({305, 120}); // on the handle, 5 px right of its centre
    EXPECT_TRUE(changes.empty());
    // The 5 pixels between pointer and centre are kept through the drag: the centre goes to 338,
    // and (338 - 110) / 380 is 0.6.
    events->PointerMove({343, 120});
    EXPECT_NEAR(slider->value(), 60.0f, 1e-3f);
}

TEST_F(UiSlider, FillAndHandleShowTheValueInEveryDirection) {
    struct Case {
        Slider::Direction direction;
        float pressX;
        float expectedValue;
        float fillLow, fillHigh; // fill anchors along x
    };
    // The same press at a quarter of the area means 25 from the left but 75 from the right. The
    // fill then runs from the low end to the handle: 0 to 0.25, or 0.25 to 1 when reversed.
    const std::vector<Case> cases = {
        {Slider::Direction::LeftToRight, 205, 25, 0.0f, 0.25f},
        {Slider::Direction::RightToLeft, 205, 75, 0.25f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Range(0, 100, false);
        slider->SetDirection(c.direction);
        // At 0 the handle is centred at x 110 or, reversed, at 490. Both are clear of the press at
        // 205, which therefore sets the value instead of grabbing the handle.
        slider->SetValueWithoutNotify(0);
        events->PointerDown({c.pressX, 120});
        events->PointerUp({c.pressX, 120});
        EXPECT_NEAR(slider->value(), c.expectedValue, 1e-3f);
        EXPECT_NEAR(fill->anchorMin().x, c.fillLow, 1e-5f);
        EXPECT_NEAR(fill->anchorMax().x, c.fillHigh, 1e-5f);
        EXPECT_NEAR(handle->screenRect().center().x, c.pressX, 1e-3f);
    }
}

TEST_F(UiSlider, NonInteractableSliderIgnoresThePointer) {
    Range(0, 100, false);
    slider->SetValueWithoutNotify(0);
    // Switched off before the press, so neither the press nor the drag after it may move the value
    // from 0.
    slider->SetInteractable(false);
    events->PointerDown({205, 120});
    events->PointerMove({300, 120});
    events->PointerUp({300, 120});
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(UiSlider, SideStepsMoveTheValueOtherStepsNavigate) {
    Engine::Button& above = MakeButton(*canvas, "Above", 200, 400);
    Range(0, 20, false);
    slider->SetValueWithoutNotify(10);
    events->SetSelectedGameObject(&slider->gameObject());

    EXPECT_TRUE(events->Navigate(MoveDirection::Right));
    EXPECT_FLOAT_EQ(slider->value(), 12.0f); // a tenth of the range
    // With whole numbers the step is 1 instead of a tenth of the range, so Left goes from 12 to
    // 11.
    slider->SetWholeNumbers(true);
    EXPECT_TRUE(events->Navigate(MoveDirection::Left));
    EXPECT_FLOAT_EQ(slider->value(), 11.0f);
    EXPECT_EQ(events->currentSelectedGameObject(), &slider->gameObject());

    // Up runs across a horizontal slider, so it leaves the value to the side steps and moves the
    // selection to the button above.
    EXPECT_TRUE(events->Navigate(MoveDirection::Up));
    EXPECT_EQ(events->currentSelectedGameObject(), &above.gameObject());
}
