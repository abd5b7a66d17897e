/*
 * Checks the inventory bar against the inventory it displays: the picture in each slot, the width
 * of the row, the message for a refused item, and what happens when the bar is hidden or
 * destroyed. The fixture owns four items, one more than the inventory holds, and adds them through
 * the inventory, never through the bar. The bar has to pick up each change by itself, and the
 * tests read the result from the slots' images, the layout rectangle or the trace.
 */
#include "game/UI/PlayerInterfaceWorld.h"

#include "Player/PlayerDie.h"
#include "StaticData/ItemData.h"
#include "UI/InventoryViewer.h"
#include "core/SceneEvent.h"
#include "data/Trace.h"
#include "ui/GridLayoutGroup.h"
#include "ui/RectTransform.h"

#include <memory>

namespace {

std::unique_ptr<StaticData::ItemData> Item(int id, const std::string& sprite) {
    auto item = std::make_unique<StaticData::ItemData>();
    item->Id = id;
    item->ItemSprite = sprite;
    return item;
}

class InventoryBarTest : public PlayerInterfaceWorld {
protected:
    UI::InventoryViewer& Bar() { return *player->GetComponentInChildren<UI::InventoryViewer>(true); }

    // Reads the image on the slot's first child. An index past the end or an empty slot pointer
    // gives a marker text that equals no sprite path, so a comparison fails with a readable
    // message instead of a crash.
    std::string Picture(int slot) {
        const auto& slots = Bar().Slots();
        if (slot >= static_cast<int>(slots.size()) || !slots[slot])
            return "(no slot)";
        return slots[slot]->transform().GetChild(0).gameObject().GetComponent<Engine::Image>()->sprite();
    }

    // The inventory receives a raw pointer while the fixture keeps ownership, so an item has to
    // stay alive as long as the inventory may still read it.
    void Add(const std::unique_ptr<StaticData::ItemData>& item) { Inventory().AddItem(item.get(), _added); }

    std::unique_ptr<StaticData::ItemData> key = Item(1, "sprites/items/room_key.png");
    std::unique_ptr<StaticData::ItemData> lamp = Item(2, "sprites/items/lamp.png");
    std::unique_ptr<StaticData::ItemData> coin = Item(3, "sprites/items/coin.png");
    std::unique_ptr<StaticData::ItemData> fuse = Item(4, "sprites/items/fuse.png");
    const std::string EMPTY = "sprites/ui/slot_empty.png";

private:
    Engine::SceneEvent<> _added;
};

} // namespace

TEST_F(InventoryBarTest, OneSlotPerPlaceEachShowingItsItemOrTheEmptyPicture) {
    ASSERT_EQ(Bar().Slots().size(), static_cast<std::size_t>(Inventory().MaxInventoryCount()));
    EXPECT_TRUE(Shown("InventoryBar")) << "the bar is on screen in play";
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Picture(slot), EMPTY);

    Add(key);
    Add(lamp);
    EXPECT_EQ(Picture(0), key->ItemSprite);
    EXPECT_EQ(Picture(1), lamp->ItemSprite);
    EXPECT_EQ(Picture(2), EMPTY);

    // Using the first of two items leaves one: the lamp moves from slot 1 to slot 0, and slot 1
    // has to be cleared.
    Inventory().UseItem(key.get());
    EXPECT_EQ(Picture(0), lamp->ItemSprite) << "the items move up as the inventory's list does";
    EXPECT_EQ(Picture(1), EMPTY) << "a slot freed by a change shows the empty picture again";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(InventoryBarTest, TheRowIsAsWideAsItsSlotsWithTheirSpacings) {
    struct Case {
        glm::vec2 cell;
        glm::vec2 spacing;
        float width;
    };
    const int capacity = Inventory().MaxInventoryCount();
    // The last number is the width per slot, cell plus horizontal spacing: 100 + 10 = 110, which
    // makes 330 for three slots. The vertical spacing of 4 in the second case must not count.
    for (const Case& c :
         {Case{{100, 100}, {10, 0}, 110.0f}, Case{{84, 84}, {10, 4}, 94.0f}, Case{{50, 60}, {0, 0}, 50.0f}}) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell.x << ", spacing " << c.spacing.x);
        Engine::GameObject& row = Engine::GameObject::Create("Row");
        row.SetParent(&Find("PlayerCanvas"), false);
        auto& area = row.AddComponent<Engine::RectTransform>();
        // The width of 10 is a wrong start that the viewer has to replace. The height of 84 must
        // survive, even with cells 100 or 60 high.
        area.SetSizeDelta({10.0f, 84.0f});
        auto& grid = row.AddComponent<Engine::GridLayoutGroup>();
        grid.SetCellSize(c.cell);
        grid.SetSpacing(c.spacing);
        auto& viewer = row.AddComponent<UI::InventoryViewer>();
        // The grid and the slot template have to be set before the tick, as the viewer builds its
        // slots from them during that frame.
        viewer.ButtonsParent = &grid;
        viewer.ButtonTemplate = Engine::Resources::Load("InventorySlot");
        Tick();
        EXPECT_EQ(viewer.Slots().size(), static_cast<std::size_t>(capacity));
        EXPECT_FLOAT_EQ(area.rect().width, c.width * static_cast<float>(capacity))
            << "the width keeps one spacing after the last slot";
        EXPECT_FLOAT_EQ(area.rect().height, 84.0f);
    }
}

TEST_F(InventoryBarTest, AFullInventoryShowsItsMessageOnceAndNothingWhileTheBarIsHidden) {
    std::vector<std::string> shown;
    const Engine::ListenerToken listening =
        Engine::Trace::written().Add([&shown](std::string_view event, std::string_view line) {
            // The trace carries other events too, so only shown messages are kept. The line is
            // stored as a string because a view need not stay valid after the call.
            if (event == "message_shown")
                shown.emplace_back(line);
        });
    Add(key);
    Add(lamp);
    Add(coin);
    Add(fuse);
    ASSERT_EQ(shown.size(), 1u) << "the fourth item is refused with one message";
    EXPECT_NE(shown[0].find("Inventory_Full"), std::string::npos) << shown[0];
    EXPECT_EQ(Picture(2), coin->ItemSprite);

    Find("InventoryBar").SetActive(false);
    Add(fuse);
    EXPECT_EQ(shown.size(), 1u) << "a hidden bar shows no message";
    Find("InventoryBar").SetActive(true);
    // A bar that subscribed again on activation without having unsubscribed would show two
    // messages here and bring the count to 3.
    Add(fuse);
    EXPECT_EQ(shown.size(), 2u) << "coming back on does not add a second listener";
    Engine::Trace::written().Remove(listening);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(InventoryBarTest, TheBarHidesWithTheDeathScreenAndLeavesTheInspectionViewItsListener) {
    Add(key);
    // Raising the event directly stands for a death, so no damage has to be dealt.
    player->GetComponent<Player::PlayerDie>()->OnPlayerDie.Invoke();
    EXPECT_TRUE(Shown("DeathScreen"));
    EXPECT_FALSE(Shown("InventoryBar"));

    // Taking the bar away leaves the other listeners of a full inventory (the inspection view's) in place.
    int others = 0;
    // Added before the bar is destroyed, so a bar that cleared the whole event on its way out
    // would take this listener along. The key is already held; lamp and coin fill the three
    // places, and the fuse is the one refusal.
    Inventory().OnInventoryFull.Add([&others] { ++others; });
    Engine::World::Current().Destroy(Find("InventoryBar"));
    Tick();
    Add(lamp);
    Add(coin);
    Add(fuse);
    EXPECT_EQ(others, 1);
}
