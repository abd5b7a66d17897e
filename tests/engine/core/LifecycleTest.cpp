/*
 * Pins down when the engine calls a component's lifecycle methods and what the hierarchy,
 * references and clock do around them. Recording behaviours write each call as "Object.Method"
 * into one shared log, and the tests compare that log after ticking the world. Some calls happen
 * at once, when a component is added or an object switched on or off; Start, the updates and
 * deferred destruction happen inside a tick. The log is therefore often cleared between steps, so
 * that each list holds just the calls of one step.
 */
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"
#include "support/CallLog.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

constexpr double LIFECYCLE_FRAME = 1.0 / 60.0;

using Calls = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    CallLog log; // outlives the world, whose teardown still reports OnDestroy
    TestWorld world;

    // Returns a live component on a new object. The parent is set before the component is added,
    // so the component wakes in its final place in the hierarchy.
    RecordingBehaviour& Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        if (parent)
            object.SetParent(parent);
        return object.AddComponent<RecordingBehaviour>(&log);
    }
};

// Fails on every update, but counts first, so the counter shows how often it was called and not
// how often it succeeded.
class ThrowingBehaviour : public Behaviour {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

} // namespace

TEST_F(Lifecycle, CallsRunInOrderAcrossTheFirstFramesAndDestroy) {
    RecordingBehaviour& behaviour = Make("A");
    // Both run inside AddComponent, before any tick. Start waits for the first frame.
    EXPECT_EQ(log.calls, (Calls{"A.Awake", "A.OnEnable"}));
    log.Clear();
    world.Tick(LIFECYCLE_FRAME);
    EXPECT_EQ(log.calls, (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
    log.Clear();
    world.Destroy(behaviour.gameObject());
    world.Tick(LIFECYCLE_FRAME);
    // Destroy only marks the object: it still gets a whole frame of updates, and is disabled and
    // destroyed after them.
    EXPECT_EQ(log.calls, (Calls{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingDoesNotAwakeAgain) {
    RecordingBehaviour& parent = Make("Parent");
    Make("Child", &parent.gameObject());
    world.Tick(LIFECYCLE_FRAME);
    log.Clear();
    parent.gameObject().SetActive(false);
    // Sent immediately by SetActive, parent before child, without a tick.
    EXPECT_EQ(log.calls, (Calls{"Parent.OnDisable", "Child.OnDisable"}));
    world.Tick(LIFECYCLE_FRAME);
    log.Clear();
    parent.gameObject().SetActive(true);
    world.Tick(LIFECYCLE_FRAME);
    // Neither Awake nor Start is repeated. All updates run before the first late update, so a
    // LateUpdate can rely on the other object's Update of that frame.
    EXPECT_EQ(log.calls, (Calls{"Parent.OnEnable", "Child.OnEnable", "Parent.Update", "Child.Update",
                                "Parent.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakesWhenFirstActivatedAndStartsOnce) {
    // Built by hand because GameObject::Create makes an active object in the world, and adding the
    // component there would wake it at once.
    auto object = std::make_unique<GameObject>("Late");
    object->SetActive(false);
    object->AddComponent<RecordingBehaviour>(&log);
    GameObject& added = world.activeScene().AddRootObject(std::move(object));
    world.Tick(LIFECYCLE_FRAME);
    EXPECT_TRUE(log.calls.empty());
    added.SetActive(true);
    world.Tick(LIFECYCLE_FRAME);
    // Switching off and on between two frames gives OnDisable and OnEnable straight away, but no
    // second Start.
    added.SetActive(false);
    added.SetActive(true);
    world.Tick(LIFECYCLE_FRAME);
    EXPECT_EQ(log.calls, (Calls{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update", "Late.LateUpdate",
                                "Late.OnDisable", "Late.OnEnable", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotStartedUntilEnabled) {
    GameObject& object = GameObject::Create("D");
    auto component = std::make_unique<RecordingBehaviour>(&log);
    // Disabled before it is added, so the component has not been enabled at the moment it joins
    // the object.
    component->SetEnabled(false);
    // The overload taking a ready-made component returns a more general type; the cast is valid
    // because the component was created as a RecordingBehaviour just above.
    auto& behaviour = static_cast<RecordingBehaviour&>(object.AddComponent(std::move(component)));
    world.Tick(LIFECYCLE_FRAME);
    // Awake depends on the object being active, not on the component being enabled; OnEnable,
    // Start and the updates wait for the latter.
    EXPECT_EQ(log.calls, (Calls{"D.Awake"}));
    behaviour.SetEnabled(true);
    world.Tick(LIFECYCLE_FRAME);
    EXPECT_EQ(log.calls, (Calls{"D.Awake", "D.OnEnable", "D.Start", "D.Update", "D.LateUpdate"}));
}

TEST_F(Lifecycle, AnExceptionStopsOnlyThatCallAndIsLoggedWithTypeAndPath) {
    LogCapture capture;
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Thrower");
    child.SetParent(&root);
    auto& thrower = child.AddComponent<ThrowingBehaviour>();
    RecordingBehaviour& other = Make("Other");
    world.Tick(LIFECYCLE_FRAME);
    world.Tick(LIFECYCLE_FRAME);
    // Two calls in two frames show that a behaviour is not switched off for throwing, and the
    // other object's count shows that the rest of the frame still ran.
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(other.updates, 2);
    EXPECT_TRUE(capture.HasError("Root/Thrower"));
    EXPECT_TRUE(capture.HasError("ThrowingBehaviour"));
    EXPECT_TRUE(capture.HasError("boom"));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenTestFalse) {
    RecordingBehaviour& behaviour = Make("Doomed");
    // References that notice when their target is destroyed, one to the object and one to its
    // component.
    Ref<GameObject> object(behaviour.gameObject());
    Ref<RecordingBehaviour> component(behaviour);
    world.Destroy(behaviour.gameObject());
    // Still valid, since the destruction has only been requested.
    EXPECT_TRUE(object);
    world.Tick(LIFECYCLE_FRAME);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    // After destruction get() gives null for callers that check, while access through the arrow
    // throws instead of touching freed memory.
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_THROW(component->updates++, MissingReferenceError);
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenAndDestroyingTwiceIsHarmless) {
    RecordingBehaviour& parent = Make("P");
    RecordingBehaviour& child = Make("C", &parent.gameObject());
    Ref<RecordingBehaviour> childRef(child);
    world.Destroy(parent.gameObject());
    // A second request in the same frame, before the first is carried out. The child's single
    // OnDestroy shows the tree is taken down once.
    world.Destroy(parent.gameObject());
    world.Tick(LIFECYCLE_FRAME);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "C.OnDestroy"), 1);
    EXPECT_TRUE(world.activeScene().rootObjects().empty());
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    RecordingBehaviour& behaviour = Make("Keeps");
    GameObject& object = behaviour.gameObject();
    world.Destroy(behaviour);
    world.Tick(LIFECYCLE_FRAME);
    // Only the component goes; the object and its Transform stay, so the reference to the object
    // may still be used after the tick.
    EXPECT_EQ(object.GetComponent<RecordingBehaviour>(), nullptr);
    EXPECT_NE(object.GetComponent<Transform>(), nullptr);
}

TEST_F(Lifecycle, FindObjectsOfTypeWalksLoadedScenesThenPersistentInHierarchyOrder) {
    RecordingBehaviour& a = Make("A");
    RecordingBehaviour& b = Make("B", &a.gameObject());
    RecordingBehaviour& c = Make("C");
    RecordingBehaviour& kept = Make("Kept");
    world.DontDestroyOnLoad(kept.gameObject());
    // Created after Kept but inactive, so it is left out of the first search and found only when
    // inactive objects are asked for, making five.
    RecordingBehaviour& hidden = Make("Hidden");
    hidden.gameObject().SetActive(false);
    std::vector<RecordingBehaviour*> expected{&a, &b, &c, &kept};
    EXPECT_EQ(world.FindObjectsOfType<RecordingBehaviour>(), expected);
    EXPECT_EQ(world.FindObjectsOfType<RecordingBehaviour>(true).size(), 5u);
}

TEST_F(Lifecycle, FindWithTagSkipsInactiveObjects) {
    // Carries the same tag and is created first, so a search that ignored the active state could
    // return it instead.
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetTag("Player");
    hidden.SetActive(false);
    GameObject& shown = GameObject::Create("Shown");
    shown.SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), &shown);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

TEST_F(Lifecycle, LookupsFindComponentsInChildrenAndParents) {
    RecordingBehaviour& root = Make("Root");
    GameObject& middle = GameObject::Create("Middle");
    middle.SetParent(&root.gameObject());
    RecordingBehaviour& leaf = Make("Leaf", &middle);
    // Both directions begin at the object itself, so Root finds its own component. Middle has none
    // and passes the search on to its child or its parent.
    EXPECT_EQ(root.gameObject().GetComponentInChildren<RecordingBehaviour>(), &root);
    EXPECT_EQ(middle.GetComponentInChildren<RecordingBehaviour>(), &leaf);
    EXPECT_EQ(middle.GetComponentInParent<RecordingBehaviour>(), &root);
    // An inactive child is skipped unless the caller passes true; its path is unaffected.
    leaf.gameObject().SetActive(false);
    EXPECT_EQ(middle.GetComponentInChildren<RecordingBehaviour>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<RecordingBehaviour>(true), &leaf);
    EXPECT_EQ(leaf.gameObject().Path(), "Root/Middle/Leaf");
}

TEST_F(Lifecycle, ReparentingUnderADescendantIsRefused) {
    LogCapture capture;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    child.SetParent(&parent);
    // Would close a loop in which each is the other's parent. The call is refused, the existing
    // link is kept and an error is logged.
    parent.SetParent(&child);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(capture.HasError("descendant"));
}

TEST_F(Lifecycle, TimeScalesDeltaClampsLongFramesAndCountsFrames) {
    world.Tick(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    Time::SetTimeScale(0.5f);
    world.Tick(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // A frame is cut to at most 1/3 s. The time scale is still 0.5, so this one adds 1/6 s to the
    // scaled clock.
    world.Tick(5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(Time::frameCount(), 3u);
    // The sum of the three scaled frames, 0.1 + 0.05 + 0.1667, or about 0.317 s.
    EXPECT_NEAR(Time::time(), 0.1 + 0.05 + 1.0 / 6.0, 1e-6);
}

TEST_F(Lifecycle, AddChildBringsADetachedTreeAliveUnderALiveParent) {
    GameObject& parent = GameObject::Create("Parent");
    auto child = std::make_unique<GameObject>("Child");
    child->AddComponent<RecordingBehaviour>(&log);
    GameObject& added = parent.AddChild(std::move(child));
    EXPECT_EQ(added.parent(), &parent);
    EXPECT_TRUE(added.activeInHierarchy());
    // Joining a live parent wakes the new child inside AddChild, with no tick needed.
    EXPECT_EQ(log.calls, (Calls{"Child.Awake", "Child.OnEnable"}));
}

TEST_F(Lifecycle, SetParentOfAnObjectHeldOutsideTheWorldIsRefused) {
    LogCapture capture;
    GameObject& parent = GameObject::Create("Parent");
    // A local variable, owned by this function and not by the world. The hierarchy takes over its
    // objects as unique pointers, which SetParent could not obtain here, so the error points to
    // AddChild.
    GameObject loose("Loose");
    loose.SetParent(&parent);
    EXPECT_EQ(loose.parent(), nullptr);
    EXPECT_TRUE(parent.children().empty());
    EXPECT_TRUE(capture.HasError("AddChild"));
}
