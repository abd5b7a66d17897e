#include "GameTypes.h"
#include "StaticData/DoorData.h"
#include "audio/AudioClip.h"
#include "data/AssetDatabase.h"
#include "data/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

class DoorCreaksTest : public ::testing::Test {
protected:
    DoorCreaksTest() {
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
    }
    ~DoorCreaksTest() override { Engine::AssetDatabase::Clear(); }

    LogCapture log;
    TestWorld world;
};

// The room door, the heavy locked door and the cabinet each creak in their own way, opening and closing apart.
TEST_F(DoorCreaksTest, EachKindOfDoorOpensAndClosesWithItsOwnSounds) {
    std::set<const Engine::AudioClip*> heard;
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        const auto* door = Engine::AssetDatabase::Load<StaticData::DoorData>("data/doors.json#" + std::to_string(id));
        ASSERT_TRUE(door);
        ASSERT_TRUE(door->OpenClip);
        ASSERT_TRUE(door->CloseClip);
        EXPECT_NE(door->OpenClip, door->CloseClip);
        // The creak runs on while the door turns, until it is nearly open.
        EXPECT_GT(door->OpenClip->length(), 0.9f * std::abs(door->MaxAngle) / door->RotationSpeed);
        heard.insert(door->OpenClip);
        heard.insert(door->CloseClip);
    }
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

} // namespace
