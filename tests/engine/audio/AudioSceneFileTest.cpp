/*
 * Loads a scene file with audio sources in it and checks that the fields, the start on awake and
 * the wired events all arrive in the running world. The fixture registers the types, sets the
 * asset root and the scene builder, and only then loads the hall, since building the scene relies
 * on all three. The tests find the objects by name or by component and use them without ticking
 * the world.
 */
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioTypes.h"
#include "core/GameObject.h"
#include "core/SceneEvent.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// A level switch whose press the scene file wires to audio sources.
class AudioTestSwitch : public Behaviour {
public:
    // Described under the name "OnPress", so the scene file can fill in who is called.
    SceneEvent<> OnPress;
    static void Describe(TypeBuilder<AudioTestSwitch>& type) { type.Field("OnPress", &AudioTestSwitch::OnPress); }
};

// A hall from tests/fixtures/audio: a looping 3-D radio, a bell without a clip, and a switch.
class AudioSceneFile : public ::testing::Test {
protected:
    AudioSceneFile() {
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterAudioTypes(TypeRegistry::Instance());
        // The test's own component has to be registered under its name before the scene that uses
        // it is loaded.
        TypeRegistry::Instance().Register<AudioTestSwitch>("AudioTestSwitch");
        AssetDatabase::SetRoot(std::filesystem::path(QR_FIXTURES_DIR) / "audio");
        world.SetSceneBuilder([](Scene& scene) { return SceneFiles::Build(scene); });
        EXPECT_TRUE(world.LoadSceneNow("Hall"));
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    ~AudioSceneFile() override {}

    // Searches the scene's root objects, not their children, and takes the first with that name.
    // It returns a reference, so the object must have an AudioSource; a name that is not found
    // throws, which gtest reports as a failure of the test.
    AudioSource& SourceOn(const char* name) {
        for (const auto& root : world.activeScene().rootObjects())
            if (root->name() == name)
                return *root->GetComponent<AudioSource>();
        throw std::runtime_error(std::string("no object ") + name);
    }

    // Declared before the world and so destroyed after it.
    LogCapture log;
    TestWorld world;

private:
};

TEST_F(AudioSceneFile, SourcesReadEveryFieldAndPlayOnAwake) {
    AudioSource& radio = SourceOn("Radio");
    ASSERT_TRUE(radio.clip());
    EXPECT_EQ(radio.clip()->name(), "hum");
    EXPECT_NEAR(radio.clip()->length(), 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(radio.volume(), 0.4f);
    EXPECT_TRUE(radio.loop());
    EXPECT_EQ(radio.outputAudioMixerGroup(), "Music");
    EXPECT_FLOAT_EQ(radio.spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(radio.minDistance(), 2.0f);
    EXPECT_FLOAT_EQ(radio.maxDistance(), 20.0f);
    EXPECT_EQ(radio.rolloffMode(), AudioRolloffMode::Linear);
    // Nothing has called Play() and no frame has passed: loading the scene started it.
    EXPECT_TRUE(radio.isPlaying());
    // A source with nothing to play stays quiet.
    EXPECT_FALSE(SourceOn("Bell").isPlaying());
}

TEST_F(AudioSceneFile, SceneEventsPlayOneShotsAndStopSources) {
    AudioSource& bell = SourceOn("Bell");
    // Presses the switch wherever it sits among the root objects. What follows from the press is
    // written in the scene file, not here.
    for (const auto& root : world.activeScene().rootObjects())
        if (AudioTestSwitch* press = root->GetComponent<AudioTestSwitch>())
            press->OnPress.Invoke();
    EXPECT_TRUE(bell.isPlaying());
    // A one-shot sounds beside the source's own clip and does not become it, so the bell plays and
    // still has none.
    EXPECT_EQ(bell.clip(), nullptr);
    EXPECT_FALSE(SourceOn("Radio").isPlaying());
}

} // namespace
