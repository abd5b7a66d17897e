/*
 * Checks how a clip turns a time into a value. The sampling tests call Sample on a single track,
 * while the later ones build a whole clip to check its looping and which tracks it keeps.
 */
#include "animation/AnimationClip.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using Interpolation = ModelAnimation::Interpolation;
using Path = ModelAnimation::Path;

namespace {

// The keys are unevenly spaced, but x is ten times the time at each of them, so a linear sample at
// 2 s must give 20.
AnimationClip::Track Translation(Interpolation interpolation) {
    return {"Bone", Path::Translation, interpolation, {0.0f, 1.0f, 3.0f}, {{0, 0, 0, 0}, {10, 0, 0, 0}, {30, 2, 0, 0}}};
}

// Track values keep w last, whereas glm's quaternion constructor takes it first; the rotation test
// turns the order back.
glm::vec4 Quat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

} // namespace

TEST(AnimationClipSampling, StepHoldsTheLastKeyAndLinearBlendsBetweenKeys) {
    struct Case {
        Interpolation interpolation;
        float time;
        float x;
    };
    // Step at 2.9 still gives 10 because the next key is at 3. Times before the first key or after
    // the last give that key's value: 0 at -1 and 30 at 5.
    const std::vector<Case> cases = {
        {Interpolation::Step, -1.0f, 0.0f},   {Interpolation::Step, 0.5f, 0.0f},
        {Interpolation::Step, 1.0f, 10.0f},   {Interpolation::Step, 2.9f, 10.0f},
        {Interpolation::Step, 5.0f, 30.0f},   {Interpolation::Linear, -1.0f, 0.0f},
        {Interpolation::Linear, 0.5f, 5.0f},  {Interpolation::Linear, 1.0f, 10.0f},
        {Interpolation::Linear, 2.0f, 20.0f}, {Interpolation::Linear, 5.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.interpolation == Interpolation::Step ? "step" : "linear") << " at "
                                        << c.time);
        EXPECT_NEAR(AnimationClip::Sample(Translation(c.interpolation), c.time).x, c.x, 1e-4f);
    }
}

TEST(AnimationClipSampling, RotationsTakeTheShorterWayRound) {
    // 170° and 190° (written as -170°, and with the sign of the quaternion flipped): the way between passes 180°,
    // never back through 0°.
    struct Case {
        const char* name;
        glm::quat to;
    };
    // Both entries are the same rotation, but only the first has a negative dot product with the
    // 170° key, about -0.98, and needs its sign turned for the short way. The negated one is
    // already on the near side.
    const std::vector<Case> cases = {{"-170 degrees", Yaw(-170.0f)}, {"same, negated", -Yaw(-170.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationClip::Track track{
            "Bone", Path::Rotation, Interpolation::Linear, {0.0f, 1.0f}, {Quat(Yaw(170.0f)), Quat(c.to)}};
        const glm::vec4 middle = AnimationClip::Sample(track, 0.5f);
        const glm::quat rotation(middle.w, middle.x, middle.y, middle.z);
        const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        // Halfway is 180°, where forward points along -Z; the long way round would pass 0° and
        // give +1.
        EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
        // A plain average of these two keys has a length of about 0.996, so this fails unless the
        // result is normalised.
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
    }
}

TEST(AnimationClipSampling, LoopingWrapsTimeAndClampedHoldsTheEnds) {
    const AnimationClip clip("Clip", {Translation(Interpolation::Linear)});
    // No length is passed in, so it comes from the last key at 3 s, and the cases below wrap at
    // that.
    ASSERT_FLOAT_EQ(clip.length(), 3.0f);
    struct Case {
        float time;
        bool loop;
        float local;
    };
    // Looping takes 4.5 to 1.5, an exact multiple such as 9 to the start, and -0.5 to 2.5, counted
    // back from the end. Clamping gives 3 and 0 outside the clip.
    const std::vector<Case> cases = {{1.0f, true, 1.0f},  {4.5f, true, 1.5f},  {9.0f, true, 0.0f},
                                     {-0.5f, true, 2.5f}, {4.5f, false, 3.0f}, {-1.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << (c.loop ? " looping" : " clamped"));
        EXPECT_NEAR(clip.LocalTime(c.time, c.loop), c.local, 1e-4f);
    }
}

TEST(AnimationClipSampling, TracksWithoutKeysAreLeftOut) {
    const AnimationClip clip("Clip",
                             {Translation(Interpolation::Step), {"Empty", Path::Scale, Interpolation::Linear, {}, {}}});
    EXPECT_EQ(clip.tracks().size(), 1u);
}
