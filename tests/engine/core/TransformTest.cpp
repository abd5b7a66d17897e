/*
 * Checks the axis conventions of transforms and the conversions between local and world space. Two
 * objects in a test world serve as parent and child; each test sets a pose and compares the
 * resulting directions or positions with values worked out by hand. Angles are in degrees
 * throughout.
 */
#include "core/Transform.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares each component with a small tolerance, since rotations through sines and cosines do not
// give exact zeros and ones.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Transforms : public ::testing::Test {
protected:
    TestWorld world;
    // The objects belong to the world, so these references are valid only while it lives.
    Transform& parent = GameObject::Create("Parent").transform();
    Transform& child = GameObject::Create("Child").transform();
};

} // namespace

TEST_F(Transforms, AxesFollowYawPitchAndRollConventions) {
    struct Case {
        glm::vec3 euler, forward, right, up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, // yaw right
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, // pitch down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, // roll left
    };
    for (const Case& c : cases) {
        // Replaces the whole rotation, so the cases do not build on each other.
        parent.SetEulerAngles(c.euler);
        ExpectNear(parent.forward(), c.forward);
        ExpectNear(parent.right(), c.right);
        ExpectNear(parent.up(), c.up);
    }
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{10, 20, 30}, {80, 350, 5}, {300, 45, 0}, {0, 180, 0}};
    for (const glm::vec3& euler : cases) {
        glm::quat rotation = Transform::FromEuler(euler);
        glm::quat back = Transform::FromEuler(Transform::ToEuler(rotation));
        // Compares rotations and not angles, as different angles can describe the same rotation.
        // The absolute value is needed because q and -q are the same rotation, with a dot product
        // of -1.
        EXPECT_NEAR(std::abs(glm::dot(rotation, back)), 1.0f, 1e-5f);
    }
}

TEST_F(Transforms, ChildWorldPoseComposesWithItsParentAndSurvivesReparenting) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 2});
    // The parent's yaw turns the local offset of 2 along z into 2 along x, and 10 + 2 = 12.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});

    // With true the world pose is kept and the local one recomputed; false, as used above, keeps
    // the local values.
    child.SetParent(nullptr, true);
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
}

TEST_F(Transforms, SettingWorldPositionUnderARotatedScaledParent) {
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 45, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent);
    // The setter must undo the parent's pose: (5, 5, 5) less (1, 2, 3) is (4, 3, 2), which turned
    // back by 45 degrees and halved gives about (0.71, 1.5, 2.12) as local position.
    child.SetPosition({5, 5, 5});
    ExpectNear(child.position(), {5, 5, 5});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
    parent.SetPosition({0, 1, 0});
    parent.LookAt(glm::vec3(3, 1, 3));
    ExpectNear(parent.forward(), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(parent.up(), {0, 1, 0});
    // The direction is parallel to the up axis, so a cross product of the two is zero and cannot
    // supply a right axis.
    parent.LookAt(glm::vec3(0, 5, 0)); // straight up: still a valid rotation
    ExpectNear(parent.forward(), {0, 1, 0});
}

TEST_F(Transforms, RotateInSelfAndWorldSpace) {
    parent.SetEulerAngles({0, 90, 0});
    // After the yaw the object's own right axis is world -z, and turning +x about that by 90
    // degrees gives -y.
    parent.Rotate(glm::vec3(1, 0, 0), 90.0f, Transform::Space::Self); // pitch about own right axis
    ExpectNear(parent.forward(), {0, -1, 0});
    parent.SetEulerAngles({0, 90, 0});
    // This overload takes Euler angles: 90 degrees on top of 90 make 180, which faces -z.
    parent.Rotate(glm::vec3(0, 90, 0), Transform::Space::World);
    ExpectNear(parent.forward(), {0, 0, -1});
}
