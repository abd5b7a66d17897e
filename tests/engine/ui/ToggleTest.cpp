/*
 * Checks toggles alone and in a group that keeps one of them on. Clicks and SetIsOn calls change a
 * toggle, the group switches off the others or refuses the change, and the listeners write what
 * was reported into changes. Tests compare the states of all three toggles as well as that list,
 * so both a wrong state and a missing, extra or misordered report are caught.
 */
#include "UiTestScene.h"

#include "ui/Image.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Toggle;
using Engine::ToggleGroup;

// Three toggles "Low", "Medium", "High" in one group, with "Low" on; each notes its changes as "<name>=<0|1>".
class UiToggle : public UiTestScene {
protected:
    UiToggle() {
        canvas = &MakeCanvas("Canvas");
        group = &canvas->AddComponent<ToggleGroup>();
        const char* names[] = {"Low", "Medium", "High"};
        for (int i = 0; i < 3; ++i) {
            GameObject& object = MakePanel(*canvas, names[i], 100.0f + i * 300.0f, 100.0f, 200.0f, 80.0f);
            Toggle& toggle = object.AddComponent<Toggle>();
            // Set before joining because a new toggle starts on: otherwise "Medium" and "High"
            // would enter the group as further toggles that are on.
            toggle.SetIsOnWithoutNotify(i == 0);
            toggle.SetGroup(group);
            // The listener outlives this pass of the loop, so it captures its own copy of the
            // name.
            const std::string name = names[i];
            toggle.onValueChanged().AddListener(
                [this, name](bool on) { changes.push_back(name + "=" + (on ? "1" : "0")); });
            toggles.push_back(&toggle);
        }
    }

    void ClickToggle(int index) {
        // The middle of the 200 × 80 panel: index 1 starts at x 400 and is clicked at (500, 140).
        const glm::vec2 at(200.0f + index * 300.0f, 140.0f);
        events->PointerDown(at);
        events->PointerUp(at);
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* toggle : toggles)
            states.push_back(toggle->isOn());
        return states;
    }

    GameObject* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(UiToggle, OneToggleOfTheGroupIsOnAtATime) {
    ClickToggle(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // The toggle that goes off reports before the one that comes on, whether the change comes from
    // a click or from code.
    EXPECT_EQ(changes, (std::vector<std::string>{"Low=0", "Medium=1"}));

    changes.clear();
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<std::string>{"Medium=0", "High=1"}));
}

TEST_F(UiToggle, LastToggleOnStaysOnUnlessSwitchingOffIsAllowed) {
    ClickToggle(0);
    // Neither the click above nor this call may leave the group without a toggle that is on. Both
    // are refused and nothing is reported.
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(changes.empty());

    group->SetAllowSwitchOff(true);
    ClickToggle(0);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"Low=0"}));
}

TEST_F(UiToggle, GroupStartsInAValidState) {
    struct Case {
        std::vector<bool> before;
        bool allowSwitchOff;
        std::vector<bool> after;
    };
    // With none on, the first member is switched on unless all off is allowed. With two on, the
    // earlier one stays and the later one goes off.
    const std::vector<Case> cases = {
        {{false, false, false}, false, {true, false, false}},
        {{false, false, false}, true, {false, false, false}},
        {{false, true, true}, false, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "allowSwitchOff " << c.allowSwitchOff);
        // Each case gets a world of its own, which takes the objects created below and ends with
        // the pass of the loop.
        Engine::World caseWorld;
        GameObject& groupObject = GameObject::Create("Group");
        ToggleGroup& caseGroup = groupObject.AddComponent<ToggleGroup>();
        caseGroup.SetAllowSwitchOff(c.allowSwitchOff);
        // Join while the group is off, as a scene file sets the fields, so nothing is corrected yet.
        caseGroup.SetEnabled(false);
        std::vector<Toggle*> members;
        for (bool on : c.before) {
            GameObject& object = GameObject::Create("Toggle");
            object.SetParent(&groupObject, false);
            Toggle& toggle = object.AddComponent<Toggle>();
            toggle.SetGroup(&caseGroup);
            toggle.SetIsOnWithoutNotify(on);
            members.push_back(&toggle);
        }
        // From here on the group may correct its members. The states are read after the pending
        // starts have run, so a correction made at either point counts.
        caseGroup.SetEnabled(true);
        caseWorld.RunPendingStarts();
        std::vector<bool> after;
        for (const Toggle* toggle : members)
            after.push_back(toggle->isOn());
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(UiToggle, ToggleWithoutGroupFlipsAndShowsItsMark) {
    GameObject& object = MakePanel(*canvas, "Subtitles", 100, 500, 200, 80);
    Toggle& toggle = object.AddComponent<Toggle>();
    GameObject& mark = MakePanel(object, "Checkmark", 0, 0, 40, 40);
    toggle.SetGraphic(mark.GetComponent<Engine::Image>());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.GetComponent<Engine::Image>()->enabled());

    // Inside the toggle at (100, 500) but outside the 40 × 40 mark in its corner, so the click
    // lands on the toggle's own panel.
    events->PointerDown({150, 560});
    events->PointerUp({150, 560});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.GetComponent<Engine::Image>()->enabled());
    events->SetSelectedGameObject(&object);
    // Submit goes to the selected object and flips the toggle back on, just as a click would.
    events->Submit();
    EXPECT_TRUE(toggle.isOn());
}
