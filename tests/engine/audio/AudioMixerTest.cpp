/*
 * Checks the mixer's conversion from decibels to gain, the exposed volume parameters that drive
 * the group gains, and the answers for unknown names. The tests share the one mixer returned by
 * AudioMixer::Main(), so the fixture clears both parameters after each test.
 */
#include "audio/AudioMixer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class AudioMixing : public ::testing::Test {
protected:
    AudioMixer& mixer = AudioMixer::Main();
    LogCapture log;

    void TearDown() override {
        mixer.ClearFloat("Music");
        mixer.ClearFloat("Sounds");
    }
};

TEST_F(AudioMixing, DecibelsBecomeGains) {
    // The gain is 10^(dB/20), so -20 gives 0.1. At -80 and below it is cut to exactly zero, where
    // the formula alone would still give 0.0001.
    const std::pair<float, float> table[] = {
        {0.0f, 1.0f},    {-6.0206f, 0.5f},     {-20.0f, 0.1f}, {-40.0f, 0.01f},
        {6.0206f, 2.0f}, {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f}, {-120.0f, 0.0f},
    };
    // The tolerance is a thousandth of the gain, plus a tiny constant so that rows with zero gain
    // have some slack too.
    for (const auto& [decibels, gain] : table)
        EXPECT_NEAR(AudioMixer::DecibelsToGain(decibels), gain, gain * 1e-3f + 1e-7f) << decibels << " dB";
}

TEST_F(AudioMixing, ExposedParametersSetTheirGroupsGain) {
    EXPECT_TRUE(mixer.SetFloat("Music", -20.0f));
    float value = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Music", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Sounds"), 1.0f);

    // The bottom of the settings slider is silence, and nothing goes below it.
    EXPECT_TRUE(mixer.SetFloat("Sounds", -200.0f));
    EXPECT_TRUE(mixer.GetFloat("Sounds", value));
    EXPECT_FLOAT_EQ(value, AudioMixer::SILENT_DECIBELS);
    EXPECT_EQ(mixer.GroupGain("Sounds"), 0.0f);

    EXPECT_TRUE(mixer.ClearFloat("Music"));
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1.0f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AudioMixing, UnknownNamesAreRefusedAndUnknownGroupsPlayThroughMaster) {
    float value = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("Whispers", -10.0f));
    EXPECT_TRUE(log.HasError("Whispers"));
    EXPECT_FALSE(mixer.GetFloat("Whispers", value));
    // A failed GetFloat leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(value, 7.0f);

    // With Music silent, an unknown group that wrongly fell back to it would show up as a gain of
    // zero.
    mixer.SetFloat("Music", -80.0f);
    EXPECT_TRUE(mixer.HasGroup("Master"));
    EXPECT_FALSE(mixer.HasGroup("Whispers"));
    EXPECT_FLOAT_EQ(mixer.GroupGain("Whispers"), mixer.GroupGain("Master"));
    EXPECT_FLOAT_EQ(mixer.GroupGain(""), 1.0f);
}

} // namespace
