/*
 * Checks the tables that pair the enum values of keys, mouse buttons, gamepad buttons and sticks
 * with their text names. One test sends whole tables through a shared template helper, one pins
 * the two lookup rules on chosen names, and one asks live device objects for the names the tables
 * hold. The loops read the tables themselves, so an entry added later is covered without a change
 * here. The case rules rest on the listed names alone.
 */
#include "input/Gamepad.h"
#include "input/GamepadButton.h"
#include "input/GamepadStick.h"
#include "input/Key.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "input/MouseButton.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Engine;

namespace {

/// Every name of the table finds its value and back, and no two values share a name.
template <typename E> void ExpectRoundTrip(const NameTable<E>& table, const char* what) {
    // Inserting into a set reports false in .second when the element is already there, so a
    // duplicate fails at the entry that repeats it, and the trace names that entry.
    std::set<std::string> names;
    std::set<int> values;
    for (const NamedValue<E>& entry : table.entries()) {
        SCOPED_TRACE(std::string(what) + " '" + std::string(entry.name) + "'");
        EXPECT_FALSE(entry.name.empty());
        EXPECT_TRUE(names.insert(std::string(entry.name)).second) << "name used twice";
        EXPECT_TRUE(values.insert(static_cast<int>(entry.value)).second) << "value named twice";
        EXPECT_EQ(table.Find(entry.name), entry.value);
        EXPECT_EQ(table.NameOf(entry.value), entry.name);
    }
}

} // namespace

TEST(InputNameTables, EveryNameAndValueRoundTrip) {
    ExpectRoundTrip(KeyNames(), "key");
    ExpectRoundTrip(MouseButtonNames(), "mouse button");
    ExpectRoundTrip(GamepadButtonNames(), "gamepad button");
    ExpectRoundTrip(GamepadStickNames(), "gamepad stick");
    // ControlNames also lists anyKey, which stands for no single Key and so has no table entry.
    // That makes the table exactly one shorter.
    EXPECT_EQ(KeyNames().entries().size(), Keyboard::ControlNames().size() - 1) << "every key but anyKey";
}

TEST(InputNameTables, ScriptsMatchWithoutRegardToCaseAndControlPathsExactly) {
    struct Case {
        const char* name;
        std::optional<Key> ignoringCase;
        std::optional<Key> exact;
    };
    // "SPACE" gives Key::Space when case is ignored and nothing when it counts, while "w" is
    // spelled as in the table and passes both ways. "Up" fails both, since a part of "upArrow" is
    // no match.
    const Case cases[] = {
        {"W", Key::W, std::nullopt},
        {"w", Key::W, Key::W},
        {"SPACE", Key::Space, std::nullopt},
        {"upArrow", Key::UpArrow, Key::UpArrow},
        {"leftshift", Key::LeftShift, std::nullopt},
        {"Digit1", Key::Digit1, std::nullopt},
        {"Up", std::nullopt, std::nullopt},
        {"anyKey", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyNames().FindIgnoringCase(c.name), c.ignoringCase) << c.name;
        EXPECT_EQ(KeyNames().Find(c.name), c.exact) << c.name;
    }
    EXPECT_EQ(GamepadButtonNames().FindIgnoringCase("ButtonSouth"), GamepadButton::South);
    EXPECT_EQ(GamepadButtonNames().Find("dpad/up"), GamepadButton::DpadUp);
    EXPECT_EQ(MouseButtonNames().FindIgnoringCase("Right"), MouseButton::Right);
}

TEST(InputNameTables, TheDevicesNameTheirControlsFromTheTables) {
    Keyboard keyboard;
    Mouse mouse;
    Gamepad gamepad;
    InputValue value;
    for (const NamedValue<Key>& key : KeyNames().entries())
        EXPECT_TRUE(keyboard.IsWritable(key.name) && keyboard.Read(key.name, value)) << key.name;
    // The table's name for a mouse button lacks the suffix that its control carries, so the suffix
    // is joined on before asking the device. Sticks work the same way below.
    for (const NamedValue<MouseButton>& button : MouseButtonNames().entries())
        EXPECT_TRUE(mouse.IsWritable(std::string(button.name) + "Button")) << button.name;
    for (const NamedValue<GamepadButton>& button : GamepadButtonNames().entries())
        EXPECT_TRUE(gamepad.IsWritable(button.name)) << button.name;
    for (const NamedValue<GamepadStick>& stick : GamepadStickNames().entries())
        EXPECT_TRUE(gamepad.IsWritable(std::string(stick.name) + "Stick")) << stick.name;

    // A write by control name must land on the enum value that IsPressed reads, with no frame in
    // between. ASSERT ends the test on a refused write, as the check after it would then tell
    // nothing.
    ASSERT_TRUE(keyboard.Write("upArrow", InputValue::FromButton(true)));
    EXPECT_TRUE(keyboard.IsPressed(Key::UpArrow));
    ASSERT_TRUE(gamepad.Write("dpad/left", InputValue::FromButton(true)));
    EXPECT_TRUE(gamepad.IsPressed(GamepadButton::DpadLeft));
    ASSERT_TRUE(mouse.Write("middleButton", InputValue::FromButton(true)));
    EXPECT_TRUE(mouse.IsPressed(MouseButton::Middle));
}
