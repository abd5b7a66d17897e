/*
 * Checks which colour a themed button draws in each interaction state. The button works out its
 * state from its interactable flag, the selection and the pointer, and the theme's colour for that
 * state multiplies the own colours of the background and of the label below it. The tests change
 * one of these inputs and read shownColor at once, with no tick between.
 */
#include "ui/SelectableTheme.h"
#include "core/GameObject.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include "engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using Engine::SelectableTheme;
using State = Engine::SelectableTheme::State;

namespace {

// A themed button with a white background and a grey label, so the drawn colours read straight off the theme.
class UiSelectableTheme : public UiTestScene {
public:
    UiSelectableTheme() {
        theme.SetColor(State::Normal, {1.0f, 1.0f, 1.0f, 1.0f});
        theme.SetColor(State::Highlighted, {0.9f, 0.8f, 0.7f, 1.0f});
        theme.SetColor(State::Pressed, {0.6f, 0.6f, 0.6f, 1.0f});
        theme.SetColor(State::Disabled, {0.4f, 0.4f, 0.4f, 0.5f});
        // The canvas already exists at this point, because its member initializer runs before the
        // constructor body.
        button = &MakeButton(canvas, "Continue", 100.0f, 100.0f);
        // The button is given the address of the fixture's theme, so a colour a test changes later
        // shows without setting the theme again.
        button->SetTheme(&theme);
        background = button->gameObject().GetComponent<Engine::Image>();
        Engine::GameObject& labelObject = MakeElement(button->gameObject(), "Label", 0.0f, 0.0f, 200.0f, 80.0f);
        label = &labelObject.AddComponent<Engine::Text>();
        label->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    }

    // Leaves the pointer down on purpose; whoever calls this has to send the up, as the loop over
    // the cases does.
    void PressAndHold() { events->PointerDown({200.0f, 140.0f}); }

    SelectableTheme theme;
    Engine::GameObject& canvas = MakeCanvas("Canvas");
    Engine::Button* button = nullptr;
    Engine::Image* background = nullptr;
    Engine::Text* label = nullptr;
};

} // namespace

TEST_F(UiSelectableTheme, EachStateDrawsItsThemeColour) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as an argument. That is why the fixture's members are public: a test class
        // derived from it could not reach protected ones through a UiSelectableTheme reference.
        void (*arrange)(UiSelectableTheme&);
        State expected;
    };
    const Case cases[] = {
        {"untouched", [](UiSelectableTheme&) {}, State::Normal},
        {"not interactable", [](UiSelectableTheme& t) { t.button->SetInteractable(false); }, State::Disabled},
        {"selected by navigation", [](UiSelectableTheme& t) { t.button->Select(); }, State::Highlighted},
        {"held down", [](UiSelectableTheme& t) { t.PressAndHold(); }, State::Pressed},
        {"not interactable while selected",
         [](UiSelectableTheme& t) {
             t.button->Select();
             t.button->SetInteractable(false);
         },
         State::Disabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These three calls undo what the previous case left: the disabled flag, the held pointer
        // and the selection. Without them "held down" would still count in the case after it.
        button->SetInteractable(true);
        events->PointerUp({200.0f, 140.0f});
        events->SetSelectedGameObject(nullptr);
        c.arrange(*this);
        EXPECT_EQ(button->currentState(), c.expected);
        EXPECT_EQ(background->shownColor(), theme.ColorOf(c.expected));
        // The label is tinted too: highlighted gives 0.5 × (0.9, 0.8, 0.7) = (0.45, 0.4, 0.35),
        // and disabled also halves its alpha.
        EXPECT_EQ(label->shownColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) * theme.ColorOf(c.expected));
    }
}

TEST_F(UiSelectableTheme, TurningInteractionBackOnRestoresTheNormalColour) {
    button->SetInteractable(false);
    // Has to hold before going on: the normal tint is white like the background itself, so the
    // last check would also pass if disabling had no effect.
    ASSERT_EQ(background->shownColor(), theme.ColorOf(State::Disabled));
    button->SetInteractable(true);
    EXPECT_EQ(background->shownColor(), theme.ColorOf(State::Normal));
}

TEST_F(UiSelectableTheme, ACanvasGroupThatForbidsInteractionShowsDisabled) {
    // The group sits on the canvas above the button, whose own interactable flag stays on.
    canvas.AddComponent<Engine::CanvasGroup>().SetInteractable(false);
    EXPECT_EQ(background->shownColor(), theme.ColorOf(State::Disabled));
}

TEST_F(UiSelectableTheme, WithoutAThemeGraphicsKeepTheirOwnColour) {
    button->SetTheme(nullptr);
    button->SetInteractable(false);
    EXPECT_EQ(background->shownColor(), background->color());
    EXPECT_EQ(label->shownColor(), label->color());
}

TEST_F(UiSelectableTheme, BrighteningTintsAreClampedToFullColour) {
    theme.SetColor(State::Highlighted, {2.0f, 2.0f, 2.0f, 1.0f});
    button->Select();
    // The tint of 2 is used in full: grey 0.5 × 2 gives 1 in each channel, while a tint cut to 1
    // beforehand would leave the label at 0.5.
    EXPECT_EQ(label->shownColor(), glm::vec4(1.0f));
}
