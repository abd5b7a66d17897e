/*
 * Checks the distance, direction and blend arithmetic of SpatialAudio without playing a sound.
 * Attenuation is tested on plain numbers, while Pan and Evaluate also need a listener Transform,
 * which comes from a GameObject in a TestWorld. The expected values are worked out by hand, and
 * the tables print a label or the inputs of a row that fails.
 */
#include "audio/SpatialAudio.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct FallOff {
    AudioRolloffMode mode;
    float distance;
    float gain;
};

// Logarithmic gain is minDistance / distance, so 2 / 8 = 0.25, and it stays at 2 / 10 = 0.2 past
// maxDistance. Linear gain is (10 - distance) / (10 - 2), so 0.5 at 6 m, and it reaches zero at
// maxDistance. Both are held at 1 inside minDistance.
TEST(SpatialAudio, VolumeFallsOffWithDistance) {
    // minDistance 2, maxDistance 10.
    const FallOff table[] = {
        {AudioRolloffMode::Logarithmic, 0.0f, 1.0f},  {AudioRolloffMode::Logarithmic, 2.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 4.0f, 0.5f},  {AudioRolloffMode::Logarithmic, 8.0f, 0.25f},
        {AudioRolloffMode::Logarithmic, 10.0f, 0.2f}, {AudioRolloffMode::Logarithmic, 50.0f, 0.2f},
        {AudioRolloffMode::Linear, 1.0f, 1.0f},       {AudioRolloffMode::Linear, 2.0f, 1.0f},
        {AudioRolloffMode::Linear, 6.0f, 0.5f},       {AudioRolloffMode::Linear, 8.0f, 0.25f},
        {AudioRolloffMode::Linear, 10.0f, 0.0f},      {AudioRolloffMode::Linear, 50.0f, 0.0f},
    };
    for (const FallOff& row : table)
        EXPECT_NEAR(SpatialAudio::Attenuation(row.distance, 2.0f, 10.0f, row.mode), row.gain, 1e-5f)
            << (row.mode == AudioRolloffMode::Linear ? "linear" : "logarithmic") << " at " << row.distance << " m";
}

struct Heard {
    const char* label;
    float listenerYaw;
    glm::vec3 sound;
    float pan;
};

// Pan is the share of the horizontal direction that points to the listener's right. An offset of
// (2, 0, 2) gives 2 / sqrt(8) = 0.70711. Straight above and exactly at the listener there is no
// horizontal direction, and the result has to be 0 rather than NaN.
TEST(SpatialAudio, PanFollowsWhereTheListenerFaces) {
    TestWorld world;
    Transform& listener = GameObject::Create("Ears").transform();
    listener.SetPosition({1.0f, 1.6f, 1.0f});
    const Heard table[] = {
        {"right", 0.0f, {4.0f, 1.6f, 1.0f}, 1.0f},
        {"left", 0.0f, {-3.0f, 1.6f, 1.0f}, -1.0f},
        {"ahead", 0.0f, {1.0f, 1.6f, 9.0f}, 0.0f},
        {"behind", 0.0f, {1.0f, 1.6f, -9.0f}, 0.0f},
        {"above", 0.0f, {1.0f, 5.0f, 1.0f}, 0.0f},
        {"ahead and to the right", 0.0f, {3.0f, 1.6f, 3.0f}, 0.70711f},
        {"ahead, listener turned right", 90.0f, {1.0f, 1.6f, 9.0f}, -1.0f},
        {"right, listener turned right", 90.0f, {4.0f, 1.6f, 1.0f}, 0.0f},
        {"right, listener turned round", 180.0f, {4.0f, 1.6f, 1.0f}, -1.0f},
        {"at the listener", 0.0f, {1.0f, 1.6f, 1.0f}, 0.0f},
    };
    for (const Heard& row : table) {
        // A yaw of 90 turns the listener from +z to +x, so a sound further along +z is then on the
        // left.
        listener.SetEulerAngles({0.0f, row.listenerYaw, 0.0f});
        EXPECT_NEAR(SpatialAudio::Pan(listener, row.sound), row.pan, 1e-4f) << row.label;
    }
}

TEST(SpatialAudio, SpatialBlendMixesTwoDAndThreeD) {
    TestWorld world;
    Transform& listener = GameObject::Create("Ears").transform();
    const glm::vec3 right{8.0f, 0.0f, 0.0f}; // 8 m off: a quarter of the volume (minDistance 2)
    struct Row {
        float blend;
        float gain;
        float pan;
    };
    // Gain runs from the flat 1 to the attenuated 2 / 8 = 0.25, so a blend of 0.5 gives 0.625. Pan
    // grows from 0 to the full 1 in the same proportion.
    for (const Row& row : {Row{0.0f, 1.0f, 0.0f}, Row{0.5f, 0.625f, 0.5f}, Row{1.0f, 0.25f, 1.0f}}) {
        const SpatialAudio::Mix mix =
            SpatialAudio::Evaluate(right, row.blend, 2.0f, 100.0f, AudioRolloffMode::Logarithmic, &listener);
        EXPECT_NEAR(mix.Gain, row.gain, 1e-5f) << "blend " << row.blend;
        EXPECT_NEAR(mix.Pan, row.pan, 1e-5f) << "blend " << row.blend;
    }
    // Nobody listening: heard as if 2-D.
    const SpatialAudio::Mix unheard =
        SpatialAudio::Evaluate(right, 1.0f, 2.0f, 100.0f, AudioRolloffMode::Logarithmic, nullptr);
    EXPECT_FLOAT_EQ(unheard.Gain, 1.0f);
    EXPECT_FLOAT_EQ(unheard.Pan, 0.0f);
}

} // namespace
