/*
 * Drives the aim panel and the item inspection view of the game's own player template through
 * clicks, drags and a change of language. The fixture spawns that player before each test and
 * looks the panels up in it. The tests pass callbacks or scene events to a panel, press its
 * buttons by name, and then read the counters, the shown texts and the item's transform. Both
 * tests end by requiring an error-free log.
 */
#include "game/Logic/Interactive/InteractionWorld.h"

#include "Interaction/ItemPicker.h"
#include "StaticData/ItemData.h"
#include "UI/UsableInfoPanel.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace {

/// The game's own aim panel and inspection view, as the player template nests them, on the game's string tables.
class GameTemplates : public InteractionWorld {
protected:
    GameTemplates() : InteractionWorld(QR_ASSETS_DIR, "data/catalogues.json#1") {}

    void SetUp() override { SpawnGamePlayer(); }

    UI::UsableInfoPanel& Panel() { return *player->GetComponentInChildren<UI::UsableInfoPanel>(); }
    ItemPicker& Picker() { return *player->GetComponentInChildren<ItemPicker>(); }
    bool Shown(const std::string& name) { return Find(name).activeInHierarchy(); }
};

} // namespace

TEST_F(GameTemplates, TheAimPanelShowsTheNameInTheChosenLanguageAndItsButtonUses) {
    int uses = 0;
    EXPECT_FALSE(Shown("UsablePanel"));
    Panel().ShowPanel("Door_Name", [&uses] { ++uses; });
    EXPECT_TRUE(Shown("UsablePanel"));
    EXPECT_EQ(TextOf("NameText"), "Door");
    EXPECT_TRUE(Click("UseButton"));
    EXPECT_EQ(uses, 1);

    // The panel stays open across the switch and ShowPanel is not called again, so the name and
    // the button label have to follow the language by themselves.
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"ru"});
    EXPECT_EQ(TextOf("NameText"), "Дверь");
    EXPECT_EQ(Child(Find("UseButton"), "Label").GetComponent<Engine::Text>()->text(), "Использовать");

    Panel().HidePanel();
    EXPECT_FALSE(Shown("UsablePanel"));
    // Adding 10 instead of 1 tells the two callbacks apart: 1 + 10 gives 11, while a first
    // callback still on the button would make it 12.
    Panel().ShowPanel("LightSwitch_Name", [&uses] { uses += 10; });
    EXPECT_EQ(TextOf("NameText"), "Выключатель");
    EXPECT_TRUE(Click("UseButton"));
    EXPECT_EQ(uses, 11) << "hiding took the first object's use off the button";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(GameTemplates, TheInspectionViewShowsTheItemTurnsItByDragAndEndsWithEitherButton) {
    auto* key = Engine::AssetDatabase::Load<StaticData::ItemData>("data/items.json#1");
    ASSERT_NE(key, nullptr);
    Engine::GameObject& item = Engine::GameObject::Create("RoomKey");
    const glm::vec3 position{1.0f, 0.8f, 2.0f};
    // A turn other than zero, so that putting the item back can be told from merely clearing its
    // rotation.
    const glm::quat rotation = Engine::Transform::FromEuler({0.0f, 30.0f, 0.0f});
    item.transform().SetPositionAndRotation(position, rotation);
    Engine::SceneEvent<> added;
    Engine::SceneEvent<> dropped;
    int addedCount = 0;
    int droppedCount = 0;
    added.AddListener([&addedCount] { ++addedCount; });
    dropped.AddListener([&droppedCount] { ++droppedCount; });

    EXPECT_FALSE(Shown("InspectionView"));
    Picker().TakeItem(item, key, added, dropped);
    EXPECT_TRUE(Shown("InspectionView"));
    EXPECT_EQ(TextOf("ItemName"), "Room key");
    EXPECT_NE(TextOf("ItemDescription").find("brass key"), std::string::npos);

    Engine::EventSystem& events = *Engine::EventSystem::current();
    events.PointerDown({960.0f, 540.0f});
    events.PointerMove({990.0f, 540.0f});
    events.PointerUp({990.0f, 540.0f});
    // One degree per pixel: 990 - 960 = 30. The expected rotation holds the drag alone, without
    // the 30 degrees the item had in the scene, so the inspection starts from an unturned item.
    const glm::quat turned = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(item.transform().rotation(), turned)), 1.0f, 1e-5f)
        << "a 30 pixel drag to the right turns the item 30 degrees about the world's up axis";

    ASSERT_TRUE(Click("DropButton"));
    EXPECT_EQ(item.transform().position(), position);
    EXPECT_NEAR(std::abs(glm::dot(item.transform().rotation(), rotation)), 1.0f, 1e-5f);
    EXPECT_EQ(droppedCount, 1);
    EXPECT_FALSE(Shown("InspectionView"));

    // Taking the same item again with the same events shows that a drop leaves nothing behind:
    // this round raises only the added event, and the dropped count stays at 1.
    Picker().TakeItem(item, key, added, dropped);
    ASSERT_TRUE(Click("PutToInventoryButton"));
    EXPECT_EQ(addedCount, 1);
    ASSERT_EQ(inventory->Inventory.size(), 1u);
    // The inventory lists the very ItemData object that was passed in, not a copy.
    EXPECT_EQ(inventory->Inventory[0], key);
    EXPECT_FALSE(Shown("InspectionView"));
    EXPECT_EQ(droppedCount, 1);
    EXPECT_EQ(log.ErrorCount(), 0);
}
