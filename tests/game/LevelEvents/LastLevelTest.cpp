/*
 * Plays the last level inside the whole game, starting from a stored record and walking with held
 * keys. One test walks into the exit and expects the menu and a reset progress; another walks off
 * the floor and expects the player back at the saved place or the start marker. Both wait on game
 * state instead of a fixed number of frames, then read the trace. A separate check reads the scene
 * files directly and wants a fall safety component in those with a start marker.
 */
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "LevelEvents/FallSafety.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "support/LogCapture.h"
#include "support/RealGame.h"
#include "support/SavedGames.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

namespace {

/// The last level, reached through Continue from a record that names it, and walked with the keyboard.
class LastLevel : public RealGame {
protected:
    void TearDown() override {
        // Keys are released before the base class takes the game down. The fall test also calls
        // this by hand before its first StartGame, so a missing world has to be accepted.
        if (world)
            for (Engine::Key key : {Engine::Key::W, Engine::Key::D})
                Input().QueueKey(key, false);
        RealGame::TearDown();
    }

    /// These walks are about the level's exit and floor, not the stranger: the record's difficulty lets it notice
    /// nobody, or it would catch the player on the way.
    void ContinueIn(const std::string& record) {
        nlohmann::json progress = nlohmann::json::parse(record);
        progress["GameProgress"]["Complexity"] = UnnoticingComplexity();
        // The record must be stored before the game starts, so that the menu's Continue finds it.
        StoreProgress(progress.dump());
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("ContinueButton"));
        WaitForScene("Room_2");
        auto* factory =
            Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>();
        ASSERT_TRUE(factory && factory->Player());
        // Points at the player of this run; each ContinueIn fetches it again, because a restarted
        // game has another one.
        _player = factory->Player().get();
    }

    /// Holds the key until `done` holds or 20 s of game time have passed; false if it never did.
    bool HoldUntil(Engine::Key key, const std::function<bool()>& done) {
        // `done` is asked after each tick and not before the first, so a condition that already
        // holds still costs one tick. The 1200 frames are 20 s at 60 frames a second. The extra
        // tick at the end lets the game take in the key's release.
        Input().QueueKey(key, true);
        bool reached = false;
        for (int frame = 0; frame < 1200 && !reached; ++frame) {
            Ticks(1);
            reached = done();
        }
        Input().QueueKey(key, false);
        Ticks(1);
        return reached;
    }

    std::vector<nlohmann::json> Traced(const std::string& event) const {
        std::vector<nlohmann::json> lines;
        for (const nlohmann::json& line : TraceLines())
            if (line["event"] == event)
                lines.push_back(line);
        return lines;
    }

    glm::vec3 Feet() const { return _player->transform().position(); }

    Engine::GameObject* _player = nullptr;
};

// Names the level but gives no position in it, so the player begins at the level's start.
const char* const IN_ROOM_2 = R"({"GameProgress":{"CurrentScene":"Room_2"}})";

// The trace writes a position as an array of three numbers, in the order x, y, z.
glm::vec3 Position(const nlohmann::json& xyz) {
    return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()};
}

} // namespace

TEST_F(LastLevel, WalkingIntoItsExitLeadsBackToTheMenuWithTheGameReset) {
    LogCapture log;
    ContinueIn(IN_ROOM_2);
    // The condition holds as soon as the level is left, whatever scene follows. The message with
    // Feet() is evaluated only if the assertion fails, which means that the player's level is
    // still active.
    ASSERT_TRUE(HoldUntil(Engine::Key::W, [this] { return world->activeScene().name() != "Room_2"; }))
        << "the exit was never reached; the player is at " << Feet().z;
    WaitForScene("Menu");
    EXPECT_EQ(Traced("progress_reset").size(), 1u);
    EXPECT_EQ(StoredProgress()["GameProgress"]["CurrentScene"], "Room_1");
    EXPECT_TRUE(Traced("player_fell").empty());
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Runs one fall for each record. The second record holds a position for Room_1 only; (2, 0, 9)
// must not be used in Room_2, so the start marker is expected instead.
TEST_F(LastLevel, APlayerWhoFallsOffTheFloorIsPutBackWhereTheLastSaveLeftThem) {
    struct Case {
        const char* record;
        const char* where;
        bool atStart;
        glm::vec3 saved;
    };
    const Case cases[] = {
        {R"({"GameProgress":{"CurrentScene":"Room_2","PositionOnLevels":[{"LevelName":"Room_2","Position":{"X":1.5,"Y":0,"Z":3}}]}})",
         "the position saved in this level",
         false,
         {1.5f, 0.0f, 3.0f}},
        {R"({"GameProgress":{"CurrentScene":"Room_2","PositionOnLevels":[{"LevelName":"Room_1","Position":{"X":2,"Y":0,"Z":9}}]}})",
         "the start marker: no position saved here",
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case needs a freshly started game. The framework has already run SetUp and will run
        // TearDown at the end, so taking down first and setting up again keeps the calls paired.
        TearDown();
        SetUp();
        ContinueIn(c.record);
        Engine::GameObject* start = Engine::GameObject::FindWithTag("InitialPoint");
        ASSERT_TRUE(start);
        const glm::vec3 expected = c.atStart ? start->transform().position() : c.saved;
        ASSERT_TRUE(HoldUntil(Engine::Key::D, [this] { return !Traced("player_fell").empty(); }))
            << "never put back; the player is at " << Feet().x << ", " << Feet().y << ", " << Feet().z;
        // An entry is sure to exist, since the wait above ended on a non-empty list.
        const nlohmann::json fell = Traced("player_fell").front();
        EXPECT_EQ(fell["level"], "Room_2");
        EXPECT_LT(Position(fell["from"]).y, world->FindObjectOfType<FallSafety>()->fallHeight());
        // The traced target must match to a centimetre. The player's own position gets 0.3 m, as
        // the key is released only after the fall has been seen and a further tick passes.
        EXPECT_LT(glm::distance(Position(fell["position"]), expected), 0.01f);
        EXPECT_LT(glm::distance(Feet(), expected), 0.3f) << "standing there, not falling on";
        // A further second shows that the player stays up: no second fall is traced and the height
        // holds.
        Ticks(60);
        EXPECT_EQ(Traced("player_fell").size(), 1u);
        EXPECT_NEAR(Feet().y, expected.y, 0.1f);
    }
}

/// Whether any object of the scene data carries a component of that type or the tag.
bool SceneHolds(const nlohmann::json& node, const std::string& typeOrTag) {
    // Searches depth first through arrays and the values of objects, so a component is found at
    // whatever depth it is nested. Numbers, strings and other plain values end the search with
    // false.
    if (node.is_array())
        return std::any_of(node.begin(), node.end(),
                           [&typeOrTag](const nlohmann::json& value) { return SceneHolds(value, typeOrTag); });
    if (!node.is_object())
        return false;
    // `contains` has to come first, because reading a missing key from a const JSON object is not
    // allowed.
    for (const char* key : {"type", "tag"})
        if (node.contains(key) && node[key] == typeOrTag)
            return true;
    return std::any_of(node.begin(), node.end(),
                       [&typeOrTag](const nlohmann::json& value) { return SceneHolds(value, typeOrTag); });
}

TEST(LevelScenes, EveryLevelHasASafetyNet) {
    std::ifstream list(std::string(QR_ASSETS_DIR) + "/project/scenes.json");
    const nlohmann::json project = nlohmann::json::parse(list);
    int levels = 0;
    // `at` throws when the list is missing, so a wrong project file fails the test instead of
    // giving it nothing to check.
    for (const nlohmann::json& scene : project.at("scenes")) {
        std::ifstream file(std::string(QR_ASSETS_DIR) + "/scenes/" + scene.get<std::string>() + ".json");
        const nlohmann::json data = nlohmann::json::parse(file);
        // A level is a scene the player is put into: it has a start marker.
        if (!SceneHolds(data, "InitialPoint"))
            continue;
        ++levels;
        EXPECT_TRUE(SceneHolds(data, "FallSafety")) << scene;
    }
    // Without this the test would pass with no level examined, for instance if the start tag were
    // renamed.
    EXPECT_GE(levels, 2);
}
