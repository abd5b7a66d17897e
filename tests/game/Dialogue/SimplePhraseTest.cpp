/*
 * Checks that a remark component in a scene built from JSON text shows its localised message
 * without logging an error. The fixture readies the player; the test then loads its own scene,
 * triggers the remark and advances the clock before reading the text.
 */
#include "game/Subtitles/NarrationWorld.h"

#include "Dialogue/SimplePhrase.h"
#include "data/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// The game's player in Room_1, ready to be spoken to.
class LevelRemark : public NarrationWorld {
protected:
    void SetUp() override {
        LoadScene("Room_1");
        SpawnNarratingPlayer();
        ReadProgress();
        ResetClock();
    }
};

} // namespace

TEST_F(LevelRemark, ASimplePhraseSpeaksThroughThePlayersShower) {
    std::string error;
    auto remark = Engine::JsonDocument::Parse(R"({"objects": [{"id": "remark", "name": "Remark", "components": [
      {"type": "SimplePhrase", "_message": {"Clip": "audio/voice/sample_intro_3.ogg", "MessageKey": "Game_Saved"}}]}]})",
                                              "test scene", error);
    ASSERT_TRUE(remark) << error;
    // The builder must be set before the load that uses it, and it captures the document by value.
    world.SetSceneBuilder([remark](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *remark); });
    ASSERT_TRUE(world.LoadSceneNow("Remarks"));
    Get<SimplePhrase>("Remark").SayPhrase();
    TickTo(0.55);
    EXPECT_EQ(MessageText(), "Saved");
    EXPECT_EQ(log.ErrorCount(), 0);
}
