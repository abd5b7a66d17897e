/*
 * Plays the game's own stranger model with its own controller file, so a change to either asset
 * can break these tests without any code changing. The fixture assembles the enemy from model
 * nodes, animator and aim rig; the tests then set the parameters that gameplay would set and check
 * which state is reached after some time. The rig has no weight until a test raises it, which
 * leaves the animation alone in charge of the pose before that.
 */
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/MultiAimConstraint.h"
#include "animation/RigBuilder.h"
#include "data/ModelAsset.h"
#include "data/ModelNodes.h"
#include "engine/animation/AnimationFixture.h"

#include <glm/gtc/quaternion.hpp>

using namespace Engine;

namespace {

/// The stranger as a level would place it: its model's nodes under the enemy object, the animator with its
/// controller from assets/animators, and a rig whose constraint turns the head towards a marker.
class Stranger : public AnimationFixture {
protected:
    // The order matters: Build() creates the objects for the model's nodes, and Bone() finds them
    // through the animator, so both must be in place before the head is looked up.
    Stranger() {
        GameObject& enemy = GameObject::Create("Enemy");
        auto& nodes = enemy.AddComponent<ModelNodes>();
        nodes.model = AssetDatabase::Load<ModelAsset>("models/stranger.glb");
        nodes.Build();
        animator = &enemy.AddComponent<Animator>();
        animator->controller = AssetDatabase::Load<AnimatorController>("animators/Stranger.json");
        head = Bone("Head");
        marker = &GameObject::Create("Marker").transform();
        marker->SetPosition({3, 1.9f, 3});
        GameObject& aim = GameObject::Create("Tracking");
        aim.transform().SetParent(&enemy.transform(), false);
        constraint = &aim.AddComponent<MultiAimConstraint>();
        constraint->constrainedObject = Ref<Transform>(head);
        constraint->weight = 0.0f;
        constraint->SetSourceObjects({{Ref<Transform>(marker), 1.0f}});
        enemy.AddComponent<RigBuilder>();
    }

    // Gives null when the node has no object, so callers check the result before using it.
    Transform* Bone(const char* name) {
        auto* nodes = animator->gameObject().GetComponent<ModelNodes>();
        GameObject* bone = nodes->NodeObject(nodes->model->FindNode(name));
        return bone ? &bone->transform() : nullptr;
    }

    // Sets parameters and nothing else; the state follows in later ticks.
    void Walk(float speed) {
        animator->SetBool("IsMoving", true);
        animator->SetFloat("Speed", speed);
    }

    Animator* animator = nullptr;
    Transform* head = nullptr;
    Transform* marker = nullptr;
    MultiAimConstraint* constraint = nullptr;
};

} // namespace

TEST_F(Stranger, SpeedAndMovingChooseIdleWalkAndRun) {
    // A constructor cannot use ASSERT, so what the fixture loaded and looked up is checked here.
    ASSERT_TRUE(animator->controller);
    ASSERT_TRUE(head);
    Tick();
    EXPECT_TRUE(animator->IsInState("Idle"));
    struct Step {
        bool moving;
        float speed;
        const char* state;
    };
    // A step starts in the state the one before it ended in, so the order decides which changes
    // are tried: Walk to Run and back, Walk to Idle, then Idle to Run and Run to Idle. The fourth
    // step keeps a walking speed, which shows that IsMoving being false is enough for Idle.
    const std::vector<Step> steps = {{true, 1.4f, "Walk"},  {true, 3.5f, "Run"}, {true, 1.4f, "Walk"},
                                     {false, 1.4f, "Idle"}, {true, 3.5f, "Run"}, {false, 0.0f, "Idle"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        animator->SetBool("IsMoving", step.moving);
        animator->SetFloat("Speed", step.speed);
        // Half a second leaves time for a transition to finish before the state is read.
        TickSeconds(0.5);
        EXPECT_TRUE(animator->IsInState(step.state)) << animator->currentStateName();
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Stranger, TriggersLeadToAttackAndLookAroundAndBack) {
    Tick();
    animator->SetTrigger("Attack");
    TickSeconds(0.2);
    EXPECT_TRUE(animator->IsInState("Attack"));
    // Attack finds its own way back to Idle, with no further trigger.
    TickSeconds(1.5);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetTrigger("LookAround");
    TickSeconds(1.0);
    EXPECT_TRUE(animator->IsInState("LookAround"));
    // Four seconds in all, and the state still holds: it is the trigger below that ends it.
    TickSeconds(3.0);
    EXPECT_TRUE(animator->IsInState("LookAround"));
    animator->SetTrigger("StopLookAround");
    TickSeconds(0.6);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->Play("Talk");
    EXPECT_TRUE(animator->IsInState("Talk"));
}

TEST_F(Stranger, TheWalkMovesTheLegsAndTheHeadTurnsToTheMarkerOnTopOfIt) {
    Walk(1.4f);
    TickSeconds(0.5);
    ASSERT_TRUE(animator->IsInState("Walk"));
    Transform* leg = Bone("LeftUpperLeg");
    ASSERT_TRUE(leg);
    const glm::quat first = leg->localRotation();
    TickSeconds(0.3);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign means nothing, since q and -q are the same rotation. Below 0.999 the leg has turned
    // by more than about 5 degrees.
    EXPECT_LT(std::abs(glm::dot(first, leg->localRotation())), 0.999f);

    constraint->weight = 1.0f;
    // One tick is enough for the full weight to show. A dot product above 0.9999 puts the head
    // within about 0.8 degrees of the marker.
    Tick();
    const glm::vec3 toMarker = glm::normalize(marker->position() - head->position());
    EXPECT_GT(glm::dot(head->forward(), toMarker), 0.9999f);
    TickSeconds(0.4);
    // The direction is worked out again because the walk may have moved the head in the meantime.
    EXPECT_GT(glm::dot(head->forward(), glm::normalize(marker->position() - head->position())), 0.9999f);
}
