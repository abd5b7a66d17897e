#include "animation/MultiAimConstraint.h"

#include "animation/Animator.h"
#include "animation/RigBuilder.h"
#include "engine/animation/AnimationFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

using namespace Engine;

namespace {

/// A body with a head 1.8 m up looking along +Z, a rig on the body and an aim constraint on a child of it that turns
/// the head towards a target 45° to the right.
class AimConstraint : public AnimationFixture {
protected:
    AimConstraint() {
        GameObject& body = GameObject::Create("Body");
        head = &GameObject::Create("Head").transform();
        head->SetParent(&body.transform(), false);
        head->SetLocalPosition({0, 1.8f, 0});
        GameObject& aim = GameObject::Create("HeadAim");
        aim.transform().SetParent(&body.transform(), false);
        target = &GameObject::Create("Target").transform();
        target->SetPosition({2, 1.8f, 2});
        other = &GameObject::Create("Other").transform();
        other->SetPosition({-2, 1.8f, 2});
        constraint = &aim.AddComponent<MultiAimConstraint>();
        constraint->constrainedObject = Ref<Transform>(head);
        constraint->SetSourceObjects({{Ref<Transform>(target), 1.0f}});
        rig = &body.AddComponent<RigBuilder>();
    }

    /// Degrees the head's forward has turned from +Z, to the right positive.
    float HeadYaw() const {
        const glm::vec3 forward = head->forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    Transform* head = nullptr;
    Transform* target = nullptr;
    Transform* other = nullptr;
    MultiAimConstraint* constraint = nullptr;
    RigBuilder* rig = nullptr;
};

} // namespace

TEST_F(AimConstraint, TheWeightBlendsTheTurnTowardsTheTarget) {
    struct Case {
        float weight;
        float maxLimit;
        float yaw;
    };
    const std::vector<Case> cases = {
        {0.0f, 180.0f, 0.0f}, {0.5f, 180.0f, 22.5f}, {1.0f, 180.0f, 45.0f}, {1.0f, 30.0f, 30.0f}, {0.5f, 30.0f, 15.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << ", limit " << c.maxLimit);
        constraint->weight = c.weight;
        constraint->maxLimit = c.maxLimit;
        // Several frames: the turn is the same every frame, it does not pile up.
        Tick(5);
        EXPECT_NEAR(HeadYaw(), c.yaw, 0.05f);
    }
}

TEST_F(AimConstraint, NewSourcesCountOnceTheRigIsBuiltAgain) {
    Tick();
    ASSERT_NEAR(HeadYaw(), 45.0f, 0.05f);
    constraint->SetSourceObjects({{Ref<Transform>(other), 1.0f}});
    Tick();
    EXPECT_NEAR(HeadYaw(), 45.0f, 0.05f);
    rig->Build();
    Tick();
    EXPECT_NEAR(HeadYaw(), -45.0f, 0.05f);

    // Two sources aim between them, by weight.
    constraint->SetSourceObjects({{Ref<Transform>(target), 1.0f}, {Ref<Transform>(other), 1.0f}});
    rig->Build();
    Tick();
    EXPECT_NEAR(HeadYaw(), 0.0f, 0.05f);
    // A source that is destroyed no longer counts.
    world.DestroyImmediate(other->gameObject());
    Tick();
    EXPECT_NEAR(HeadYaw(), 45.0f, 0.05f);
}

TEST_F(AimConstraint, TheAimComesOnTopOfTheAnimatedPose) {
    // A clip that holds the head turned 30° to the left and tipped down.
    auto controller = std::make_unique<AnimatorController>();
    controller->SetAssetPath("animators/Look.json");
    const glm::quat pose = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0));
    AnimatorController::State state;
    state.name = "Look";
    state.hash = Animator::StringToHash("Look");
    state.clip = AnimationClip("Look",
                               {{"Head",
                                 ModelAnimation::Path::Rotation,
                                 ModelAnimation::Interpolation::Linear,
                                 {0.0f},
                                 {{pose.x, pose.y, pose.z, pose.w}}}},
                               1.0f);
    controller->states.push_back(state);
    auto& animator = head->parent()->gameObject().AddComponent<Animator>();
    animator.controller = controller.get();

    constraint->weight = 0.0f;
    Tick();
    EXPECT_NEAR(HeadYaw(), -30.0f, 0.05f);
    constraint->weight = 1.0f;
    Tick(3);
    EXPECT_NEAR(HeadYaw(), 45.0f, 0.05f);
    constraint->weight = 0.5f;
    Tick(3);
    EXPECT_NEAR(HeadYaw(), 7.5f, 0.05f);
}
