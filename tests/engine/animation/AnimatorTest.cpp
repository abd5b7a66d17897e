/*
 * Checks how an Animator moves through a hand-built controller: default state, conditions,
 * triggers, exit times, cross-fades, direct Play calls, pausing and disabling. SmallController
 * builds the states and transitions, the AnimatorStates fixture puts them on a body with one child
 * bone, and the tests read the result back from the bone's position and the animator's state.
 * Parameters are set between ticks and take effect in the next Tick, when transitions are
 * evaluated, while Play switches at once. Expected positions follow from counting frames of 1/60 s
 * since the state was entered.
 */
#include "animation/Animator.h"

#include "animation/AnimatorController.h"
#include "engine/animation/AnimationFixture.h"

#include <memory>

using namespace Engine;
using Interpolation = ModelAnimation::Interpolation;
using Path = ModelAnimation::Path;
using ConditionMode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

namespace {

// Pairs times and values by index, so both lists need the same length. Each value lands in
// component `axis` of its key and the others stay zero: axis 1 with value 5 gives the key (0, 5,
// 0, 0).
AnimationClip::Track Move(Path path, int axis, std::vector<float> times, std::vector<float> values) {
    AnimationClip::Track track{"Bone", path, Interpolation::Linear, std::move(times), {}};
    for (float value : values) {
        glm::vec4 key(0.0f);
        key[axis] = value;
        track.values.push_back(key);
    }
    return track;
}

/// Three states on one bone: "Slide" moves it along x from 0 to 1 each second, "Far" holds it at x = 10, "Hop"
/// lifts it to y = 5 over half a second, once. Speed > 1 goes to Far, Speed < 1 fades back over half a second;
/// Moving goes to Far half-way through a Slide loop; the Hop trigger goes to Hop from anywhere, and Hop ends at
/// its end.
std::unique_ptr<AnimatorController> SmallController() {
    auto controller = std::make_unique<AnimatorController>();
    controller->SetAssetPath("animators/Small.json");
    // The order here fixes the parameter indexes that the transition conditions use below: Speed
    // 0, Moving 1, Hop 2.
    for (auto [name, type] : {std::pair{"Speed", Type::Float}, {"Moving", Type::Bool}, {"Hop", Type::Trigger}})
        controller->parameters.push_back({name, Animator::StringToHash(name), type, 0.0f});
    const auto state = [](const char* name, AnimationClip clip, bool loop) {
        AnimatorController::State made;
        made.name = name;
        made.hash = Animator::StringToHash(name);
        made.clip = std::move(clip);
        made.loop = loop;
        return made;
    };
    controller->states.push_back(
        state("Slide", AnimationClip("Slide", {Move(Path::Translation, 0, {0, 1}, {0, 1})}), true));
    // A single key at time 0 spans no time, so this clip is given its length of 1 second
    // explicitly.
    controller->states.push_back(
        state("Far", AnimationClip("Far", {Move(Path::Translation, 0, {0}, {10})}, 1.0f), true));
    controller->states.push_back(
        state("Hop", AnimationClip("Hop", {Move(Path::Translation, 1, {0, 0.5f}, {0, 5})}), false));
    // Transitions refer to parameters and states by index, so these numbers must follow the order
    // of the push_back calls above.
    const int speed = 0, moving = 1, hop = 2, slide = 0, far = 1, hopState = 2;
    controller->states[slide].transitions.push_back(
        {far, {{speed, ConditionMode::Greater, 1.0f}}, false, 1.0f, 0.0f, false});
    // With the exit time switched on at 0.5, a true Moving is not enough: the transition also
    // waits until Slide is half-way through its clip.
    controller->states[slide].transitions.push_back(
        {far, {{moving, ConditionMode::If, 0.0f}}, true, 0.5f, 0.0f, false});
    controller->states[far].transitions.push_back(
        {slide, {{speed, ConditionMode::Less, 1.0f}}, false, 1.0f, 0.5f, false});
    // No conditions, so the exit time of 1.0 alone takes Hop back to Slide once its clip has
    // ended.
    controller->states[hopState].transitions.push_back({slide, {}, true, 1.0f, 0.0f, false});
    controller->anyStateTransitions.push_back({hopState, {{hop, ConditionMode::If, 0.0f}}, false, 1.0f, 0.0f, false});
    return controller;
}

class AnimatorStates : public AnimationFixture {
protected:
    AnimatorStates() : controller(SmallController()) {
        GameObject& body = GameObject::Create("Body");
        // The tracks address their target by the name "Bone", so the child has to carry that name.
        bone = &GameObject::Create("Bone").transform();
        bone->SetParent(&body.transform(), false);
        animator = &body.AddComponent<Animator>();
        animator->controller = controller.get();
    }

    float X() const { return bone->localPosition().x; }

    std::unique_ptr<AnimatorController> controller;
    Transform* bone = nullptr;
    Animator* animator = nullptr;
};

// Slide moves one unit a second, so a single frame is worth 1/60 in x and in normalized time; the
// small extra absorbs rounding.
constexpr float ONE_FRAME = 1.0f / 60.0f + 1e-4f;

} // namespace

TEST_F(AnimatorStates, TheDefaultStatePlaysItsClipInGameTime) {
    TickSeconds(0.5);
    EXPECT_TRUE(animator->IsInState("Slide"));
    EXPECT_NEAR(X(), 0.5f, ONE_FRAME);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, ONE_FRAME);
    // 0.5 s and 0.75 s make 1.25 s, so the one-second loop has wrapped and is a quarter through
    // its second pass.
    TickSeconds(0.75);
    EXPECT_NEAR(X(), 0.25f, ONE_FRAME);
}

TEST_F(AnimatorStates, AFloatConditionSwitchesAndTheWayBackCrossFades) {
    Tick();
    animator->SetFloat("Speed", 2.0f);
    Tick();
    EXPECT_TRUE(animator->IsInState("Far"));
    EXPECT_FLOAT_EQ(X(), 10.0f);

    // The same parameter set by hash instead of by name; both forms must reach the same value.
    animator->SetFloat(Animator::StringToHash("Speed"), 0.0f);
    Tick();
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->nextStateName(), "Slide");
    // The tick above started the fade at zero progress, so these 15 frames are exactly 0.25 s of
    // both the fade and Slide's own clip.
    Tick(15);
    // A quarter second into a half-second fade: half of Far (10) and half of Slide a quarter through (0.25).
    EXPECT_NEAR(X(), 5.125f, 1e-3f);
    // The fade's 0.5 s are now over. Slide has been running since the fade began, so it stands at
    // 0.5 rather than at its start.
    Tick(15);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_TRUE(animator->IsInState("Slide"));
    EXPECT_NEAR(X(), 0.5f, ONE_FRAME);
}

TEST_F(AnimatorStates, ATriggerFiresOneTransitionAndIsUsedUpByIt) {
    const int hop = Animator::StringToHash("Hop");
    Tick();
    animator->SetTrigger(hop);
    EXPECT_TRUE(animator->IsTriggerSet(hop));
    Tick();
    EXPECT_TRUE(animator->IsInState("Hop"));
    EXPECT_FALSE(animator->IsTriggerSet(hop));

    // Hop does not lead to itself, so a second trigger waits, until reset.
    animator->SetTrigger("Hop");
    Tick();
    EXPECT_TRUE(animator->IsTriggerSet(hop));
    animator->ResetTrigger("Hop");
    EXPECT_FALSE(animator->IsTriggerSet(hop));
}

TEST_F(AnimatorStates, ExitTimesWaitForTheirPointInTheClip) {
    Tick();
    animator->SetTrigger("Hop");
    Tick();
    // 24 frames into a rise of 5 over half a second give y = 5 * 0.4 / 0.5 = 4. One frame is worth
    // about 0.17, which the tolerance covers.
    TickSeconds(0.4);
    EXPECT_TRUE(animator->IsInState("Hop"));
    EXPECT_NEAR(bone->localPosition().y, 4.0f, 0.2f);
    // Nine more frames reach 0.55 s, just past the end of the 0.5 s clip.
    TickSeconds(0.15);
    EXPECT_TRUE(animator->IsInState("Slide"));

    // Moving leads on only half-way through a Slide loop.
    animator->Play("Slide");
    // Play has put Slide back at its start, so the checks at 0.4 s and 0.55 s lie on either side
    // of the exit point at 0.5 s.
    animator->SetBool("Moving", true);
    TickSeconds(0.4);
    EXPECT_TRUE(animator->IsInState("Slide"));
    TickSeconds(0.15);
    EXPECT_TRUE(animator->IsInState("Far"));
}

TEST_F(AnimatorStates, PlaySwitchesAtOnceAndAnUnknownStateIsAnError) {
    animator->SetFloat("Speed", 2.0f);
    Tick();
    ASSERT_TRUE(animator->IsInState("Far"));
    animator->SetFloat("Speed", 0.0f);
    Tick(3);
    ASSERT_TRUE(animator->isInTransition());
    animator->Play("Hop");
    EXPECT_TRUE(animator->IsInState("Hop"));
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);

    animator->Play("Fly");
    EXPECT_TRUE(log.HasError("no state 'Fly'"));
    EXPECT_TRUE(animator->IsInState("Hop"));
    animator->SetFloat("Sped", 1.0f);
    // Repeating the unknown name adds no second message: the count of two below is one error for
    // Play and one for "Sped".
    animator->SetFloat("Sped", 2.0f);
    EXPECT_TRUE(log.HasError("Animator on Body: SetFloat: animators/Small.json has no parameter 'Sped'"));
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST_F(AnimatorStates, APausedGameHoldsThePose) {
    TickSeconds(0.3);
    const float x = X();
    const float time = animator->normalizedTime();
    Time::SetTimeScale(0.0f);
    Tick(30);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), time);
    Time::SetTimeScale(1.0f);
    // Six frames are 0.1 s. The 30 paused frames must not be caught up on, or x would jump by a
    // further half unit.
    Tick(6);
    EXPECT_NEAR(X(), x + 0.1f, 1e-3f);
}

TEST_F(AnimatorStates, ADisabledAnimatorStopsAndAnEnabledOneGoesOn) {
    TickSeconds(0.2);
    const float x = X();
    animator->SetEnabled(false);
    Tick(12);
    EXPECT_FLOAT_EQ(X(), x);
    animator->SetEnabled(true);
    // Play resumes from the held pose; the 12 frames spent disabled are not made up.
    Tick(6);
    EXPECT_NEAR(X(), x + 0.1f, 1e-3f);
}
