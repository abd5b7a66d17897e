/*
 * Checks how a template file becomes live objects. Resources::Load gives a Template by name,
 * Instantiate builds a copy of it in the active scene or under a parent, and the tests then look
 * at the copy's pose, fields and references. The nested cases check that values set by an outer
 * file win over the inner template's, and the last ones check what a failed load or build returns
 * and logs. The fixture's world receives the copies and its log collects the errors.
 */
#include "data/Template.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "engine/data/DataFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using DataTest::Lamp;
using DataTest::Probe;

using Templates = DataFixture;

namespace {

// Returns a reference to the child itself, so that its address can be compared with what a
// component's reference field points to.
GameObject& Child(const GameObject& object, std::size_t index) {
    return object.transform().GetChild(index).gameObject();
}

// Allows 1e-4 on each axis, because a position worked out through a parent can pick up rounding.
void ExpectPositionNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST_F(Templates, InstantiateTwiceGivesTwoIndependentLiveCopies) {
    Template* lampTemplate = Resources::Load("Lamp");
    ASSERT_TRUE(lampTemplate);
    GameObject* first = Instantiate(*lampTemplate);
    GameObject* second = Instantiate(*lampTemplate);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Two copies make exactly two roots: loading the template puts no object of its own into the
    // scene.
    EXPECT_EQ(world.activeScene().rootObjects().size(), 2u);
    // Each copy's inner references point into that copy.
    Lamp* firstLamp = first->GetComponent<Lamp>();
    Lamp* secondLamp = second->GetComponent<Lamp>();
    EXPECT_EQ(firstLamp->Bulb.get(), &Child(*first, 0));
    EXPECT_EQ(secondLamp->Bulb.get(), &Child(*second, 0));
    // Already 0.5 on waking, so the fields from the file are filled in before the component wakes.
    EXPECT_FLOAT_EQ(firstLamp->BrightnessAtAwake, 0.5f);
    firstLamp->Brightness = 5.0f;
    EXPECT_FLOAT_EQ(secondLamp->Brightness, 0.5f);
    // The template's own pose when none is given.
    EXPECT_EQ(first->transform().position(), glm::vec3(0, 1, 0));
    EXPECT_NEAR(first->transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Templates, InstantiateUnderAParentKeepsTheLocalPoseOrPlacesInTheWorld) {
    Template* lampTemplate = Resources::Load("Lamp");
    GameObject& holder = GameObject::Create("Holder");
    holder.transform().SetPosition({10, 0, 0});

    // With only a parent given, the template's pose counts as local: (0, 1, 0) under a holder at
    // (10, 0, 0) ends up at (10, 1, 0) in the world.
    GameObject* local = Instantiate(*lampTemplate, &holder.transform());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->parent(), &holder);
    ExpectPositionNear(local->transform().position(), {10, 1, 0});

    // A pose passed in is a world pose even with a parent, so the copy stands at (3, 4, 5) and not
    // at (13, 4, 5). The given 90 degrees replace the template's 45.
    GameObject* placed = Instantiate(*lampTemplate, {3, 4, 5}, Transform::FromEuler({0, 90, 0}), &holder.transform());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->parent(), &holder);
    ExpectPositionNear(placed->transform().position(), {3, 4, 5});
    EXPECT_NEAR(placed->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(placed->activeInHierarchy());

    // Under an inactive parent the copy waits, asleep, like any object there.
    holder.SetActive(false);
    GameObject* sleeping = Instantiate(*lampTemplate, &holder.transform());
    // The component exists, but still holds the -1 it has before waking; activating the holder
    // wakes it at once, without a frame in between.
    EXPECT_FLOAT_EQ(sleeping->GetComponent<Lamp>()->BrightnessAtAwake, -1.0f);
    holder.SetActive(true);
    EXPECT_FLOAT_EQ(sleeping->GetComponent<Lamp>()->BrightnessAtAwake, 0.5f);
}

TEST_F(Templates, ANestedTemplateTakesItsInstanceOverrides) {
    GameObject* room = Instantiate(*Resources::Load("Room"));
    ASSERT_TRUE(room);
    ASSERT_EQ(room->children().size(), 2u);
    GameObject& left = Child(*room, 0);
    GameObject& right = Child(*room, 1);
    EXPECT_EQ(left.name(), "LeftLamp");
    EXPECT_EQ(left.transform().localPosition(), glm::vec3(-2, 0, 0));
    // The instance's position replaces the template's root position, its rotation stays.
    EXPECT_NEAR(left.transform().localEulerAngles().y, 45.0f, 1e-3f);
    // 0.9 is the override; the right lamp below still shows the template's 0.5, so an override
    // stays with its own instance.
    EXPECT_FLOAT_EQ(left.GetComponent<Lamp>()->Brightness, 0.9f);
    // An override may also refer out of the nested template, here to the room that contains it.
    EXPECT_EQ(left.GetComponent<Lamp>()->Owner.get(), room);
    // Overrides reach objects inside the instance too: this lamp's child is renamed and switched
    // off.
    EXPECT_EQ(Child(left, 0).name(), "DeadBulb");
    EXPECT_FALSE(Child(left, 0).activeSelf());
    // The other instance is as the template made it.
    EXPECT_EQ(right.name(), "RightLamp");
    EXPECT_FLOAT_EQ(right.GetComponent<Lamp>()->Brightness, 0.5f);
    EXPECT_TRUE(Child(right, 0).activeSelf());
    EXPECT_EQ(right.GetComponent<Lamp>()->Bulb.get(), &Child(right, 0));
    // "#left" in the room's file is the instance's root.
    EXPECT_EQ(room->GetComponent<Probe>()->FirstLamp.get(), left.GetComponent<Lamp>());
    EXPECT_EQ(room->GetComponent<Probe>()->Target.get(), &right);
}

TEST_F(Templates, TemplatesNestSeveralLevelsDeepInAScene) {
    ASSERT_TRUE(world.LoadSceneNow("Houses"));
    GameObject* house = Root("House1");
    GameObject* watcher = Root("Watcher");
    ASSERT_TRUE(house && watcher);
    EXPECT_EQ(house->transform().position(), glm::vec3(10, 0, 0));
    GameObject& room = Child(*house, 0);
    EXPECT_EQ(room.name(), "Room");
    EXPECT_NEAR(room.transform().localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(room.GetComponent<Probe>()->Count, 3);
    EXPECT_FLOAT_EQ(room.GetComponent<Lamp>()->Brightness, 2.0f);
    EXPECT_EQ(Child(room, 1).name(), "FarLamp");
    // The 0.9 set one level further in survives the outer levels, which change only what they
    // name.
    EXPECT_FLOAT_EQ(Child(room, 0).GetComponent<Lamp>()->Brightness, 0.9f);
    // The scene's own objects can refer to an instance's root as well as to a component on it.
    EXPECT_EQ(watcher->GetComponent<Probe>()->Target.get(), house);
    EXPECT_EQ(watcher->GetComponent<Probe>()->FirstLamp.get(), house->GetComponent<Lamp>());
    EXPECT_FLOAT_EQ(house->GetComponent<Lamp>()->Brightness, 4.0f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Templates, ResourcesAreCachedAndAnUnknownOneIsALoggedError) {
    Template* first = Resources::Load("Lamp");
    EXPECT_TRUE(first);
    // The second load has to return the same pointer, not an equal copy.
    EXPECT_EQ(Resources::Load("Lamp"), first);
    EXPECT_EQ(first->assetPath(), "resources/Lamp.json");
    EXPECT_FALSE(Resources::Load("Nowhere"));
    EXPECT_TRUE(log.HasError("Resources.Load(\"Nowhere\")"));
}

TEST_F(Templates, ATemplateThatFailsLeavesNothingBehind) {
    // The counter is static and shared by the tests, so the result is compared with its value
    // before the call and not with zero.
    const int lampsBefore = Lamp::live;
    // Loading succeeds here; the wrong field type only shows while the copy is being built. That
    // gives two errors, one for the exact place in the file and one for the template as a whole.
    EXPECT_FALSE(Instantiate(*Resources::Load("BadField")));
    EXPECT_TRUE(log.HasError("resources/BadField.json at /root/components/0/Brightness: expected a number"));
    EXPECT_TRUE(log.HasError("Instantiate: the template resources/BadField.json could not be built"));
    EXPECT_TRUE(world.activeScene().rootObjects().empty());
    EXPECT_EQ(Lamp::live, lampsBefore);
}

TEST_F(Templates, ATemplateThatIncludesItselfIsAnError) {
    EXPECT_FALSE(Instantiate(*Resources::Load("LoopA")));
    // The message spells out the whole chain, from LoopA through LoopB back to LoopA, so the file
    // that closes the circle can be found.
    EXPECT_TRUE(log.HasError("the template resources/LoopA.json includes itself: resources/LoopA.json -> "
                             "resources/LoopB.json -> resources/LoopA.json"));
    EXPECT_TRUE(world.activeScene().rootObjects().empty());
}
