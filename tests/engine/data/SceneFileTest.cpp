/*
 * Loads a scene, record files and project settings through the data layer and compares the
 * resulting live objects with the values expected from those files. FormatRound loads its scene
 * anew for each test and keeps pointers to the main objects, which the tests then inspect or act
 * on. Records and ProjectAssets are other names for DataFixture, so tests that do not need that
 * scene run in suites of their own.
 */
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/AssetDatabase.h"
#include "data/ProjectSettings.h"
#include "data/Resources.h"
#include "engine/data/DataFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using DataTest::Lamp;
using DataTest::Probe;
using DataTest::ProbeRecord;
using DataTest::StrongLamp;

using Records = DataFixture;
using ProjectAssets = DataFixture;

namespace {

class FormatRound : public DataFixture {
protected:
    // The scene loads in the constructor, where gtest's ASSERT macros cannot be used because they
    // return a value-less result from the function; hence EXPECT. The base class is already
    // constructed, so world and log are ready.
    FormatRound() {
        EXPECT_TRUE(world.LoadSceneNow("FormatRound"));
        EXPECT_EQ(log.ErrorCount(), 0);
        hall = Root("Hall");
        numbered = Root("Numbered");
        strong = Root("Strong");
        EXPECT_TRUE(hall && numbered && strong);
        // Children are taken by position, so the order of Hall's children in the scene file
        // matters: the first is lamp, the second lamp2.
        lamp = &hall->transform().GetChild(0).gameObject();
        lamp2 = &hall->transform().GetChild(1).gameObject();
        probe = hall->GetComponent<Probe>();
    }

    GameObject* hall = nullptr;
    GameObject* numbered = nullptr;
    GameObject* strong = nullptr;
    GameObject* lamp = nullptr;
    GameObject* lamp2 = nullptr;
    Probe* probe = nullptr;
};

} // namespace

TEST_F(FormatRound, ObjectsKeepTheirOrderHierarchyAndTransforms) {
    ASSERT_EQ(world.activeScene().rootObjects().size(), 3u);
    EXPECT_EQ(world.activeScene().rootObjects()[0].get(), hall);
    EXPECT_EQ(hall->tag(), "InitialPoint");
    EXPECT_EQ(hall->layer(), 9);
    EXPECT_EQ(numbered->layer(), 6);
    EXPECT_EQ(hall->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(hall->transform().localScale(), glm::vec3(2, 2, 2));
    // The angle is recovered from a stored rotation, so it is compared with a tolerance, unlike
    // the position and scale.
    EXPECT_NEAR(hall->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(lamp->name(), "Lamp");
    EXPECT_EQ(lamp->transform().GetChild(0).gameObject().name(), "Bulb");
    EXPECT_EQ(lamp->transform().GetChild(0).localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(lamp->activeInHierarchy());
    EXPECT_FALSE(lamp2->activeSelf());
    // The component's own switch is separate from its object's: here both lamp2 and its Lamp are
    // off.
    EXPECT_FALSE(lamp2->GetComponent<Lamp>()->enabled());
}

TEST_F(FormatRound, EveryFieldKindIsRead) {
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->Flag);
    EXPECT_EQ(probe->Count, 7);
    EXPECT_FLOAT_EQ(probe->Speed, 2.5f);
    EXPECT_EQ(probe->Label, "hall probe");
    EXPECT_EQ(probe->Offset2, glm::vec2(1, 2));
    EXPECT_EQ(probe->Offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(probe->Tint, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(probe->Turn, Transform::FromEuler({10, 20, 30}))), 1.0f, 1e-6f);
    EXPECT_EQ(probe->State, DataTest::Mood::Hunting);
    EXPECT_EQ(probe->Counts, (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(probe->Other);
    ASSERT_TRUE(probe->Prefab);
    // The same pointer is expected, since a template field and Resources::Load share one cached
    // Template.
    EXPECT_EQ(probe->Prefab, Resources::Load("Lamp"));
}

TEST_F(FormatRound, ReferencesResolveForwardBackwardAndByType) {
    // Hall's probe names objects defined after it; Lamp2 and Numbered name objects defined before them.
    EXPECT_EQ(probe->Target.get(), lamp);
    EXPECT_EQ(probe->FirstLamp.get(), lamp->GetComponent<Lamp>());
    EXPECT_EQ(probe->NamedLamp.get(), strong->GetComponent<StrongLamp>());
    EXPECT_EQ(probe->Anchor.get(), &lamp->transform().GetChild(0));
    ASSERT_EQ(probe->Lamps.size(), 3u);
    EXPECT_EQ(probe->Lamps[0].get(), lamp->GetComponent<Lamp>());
    EXPECT_EQ(probe->Lamps[1].get(), lamp2->GetComponent<Lamp>());
    EXPECT_EQ(probe->Lamps[2].get(), strong->GetComponent<Lamp>());
    EXPECT_EQ(lamp->GetComponent<Lamp>()->Owner.get(), hall);
    EXPECT_EQ(lamp->GetComponent<Lamp>()->Bulb.get(), &lamp->transform().GetChild(0).gameObject());
    EXPECT_EQ(lamp2->GetComponent<Lamp>()->Back.get(), probe);
    Probe* numberedProbe = numbered->GetComponent<Probe>();
    EXPECT_EQ(numberedProbe->Other.get(), probe);
    // An object's component may also refer to the object it sits on.
    EXPECT_EQ(numberedProbe->Target.get(), numbered);
}

TEST_F(FormatRound, DerivedTypesReadTheirBasesFields) {
    auto* strongLamp = strong->GetComponent<StrongLamp>();
    ASSERT_TRUE(strongLamp);
    EXPECT_EQ(strongLamp->Power, 9);
    EXPECT_FLOAT_EQ(strongLamp->Brightness, 3.0f);
}

TEST_F(FormatRound, FieldsAreInPlaceBeforeAwake) {
    // BrightnessAtAwake holds what Awake saw. If fields were filled in after Awake, it would not
    // match the value from the file.
    EXPECT_FLOAT_EQ(lamp->GetComponent<Lamp>()->BrightnessAtAwake, 0.75f);
    EXPECT_FLOAT_EQ(strong->GetComponent<Lamp>()->BrightnessAtAwake, 3.0f);
}

TEST_F(FormatRound, OneRecordIsOneObjectHoweverItIsReferred) {
    ASSERT_TRUE(probe->Record);
    ASSERT_EQ(probe->Records.size(), 2u);
    // Pointers are compared, not contents: two equal copies of a record would fail.
    EXPECT_EQ(probe->Records[0], probe->Record);
    EXPECT_EQ(numbered->GetComponent<Probe>()->Record, probe->Record);
    EXPECT_EQ(AssetDatabase::Load<ProbeRecord>("data/probes.json#1"), probe->Record);
    EXPECT_EQ(probe->Record->Value, 10);
    EXPECT_EQ(probe->Record->assetPath(), "data/probes.json#1");
    // Records name each other in a ring, inside their file and across files.
    ProbeRecord* second = probe->Records[1];
    // The ring runs from record 1 to the second and back, so loading has to cope with a record
    // that is reached again through its own Next.
    EXPECT_EQ(probe->Record->Next, second);
    EXPECT_EQ(second->Next, probe->Record);
    ProbeRecord* far = AssetDatabase::Load<ProbeRecord>("data/probes.json#far");
    ASSERT_TRUE(far && far->Next);
    EXPECT_EQ(far->Next->Label, "more");
    // The ring across files closes too: "far" leads to "more", which leads back to the same "far"
    // object.
    EXPECT_EQ(far->Next->Next, far);
}

TEST_F(FormatRound, SceneEventsCallTheDesignersMethods) {
    Lamp* first = lamp->GetComponent<Lamp>();
    Lamp* second = lamp2->GetComponent<Lamp>();
    Lamp* third = strong->GetComponent<Lamp>();

    probe->OnUsed.Invoke();
    // One event makes several calls: it toggles two lamps and switches on lamp2, which the scene
    // file leaves inactive.
    EXPECT_EQ(first->Toggles, 1);
    EXPECT_EQ(third->Toggles, 1);
    EXPECT_TRUE(lamp2->activeSelf());

    // Without "arg" a method receives the event's argument; with one, the constant.
    probe->OnLevel.Invoke(0.6f);
    EXPECT_FLOAT_EQ(first->Brightness, 0.6f);
    // This call carries a constant, so 0.25 arrives although the event was invoked with 0.6.
    EXPECT_FLOAT_EQ(second->Brightness, 0.25f);
    // The count is 2 because OnUsed toggled this lamp once above and OnLevel toggles it again.
    EXPECT_EQ(first->Toggles, 2);

    probe->OnSaid.Invoke("hello");
    EXPECT_EQ(first->Note, "hello");
    EXPECT_EQ(second->Note, "fixed");
    EXPECT_FALSE(third->enabled());
}

TEST_F(FormatRound, ACallToADestroyedTargetIsSkipped) {
    // The lamp is gone at once, before the event fires. Its call is dropped without an error, and
    // the call to Strong still runs.
    world.DestroyImmediate(*lamp);
    probe->OnUsed.Invoke();
    EXPECT_EQ(strong->GetComponent<Lamp>()->Toggles, 1);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Records, AFailedRecordFileIsNeverHandedOutHalfRead) {
    EXPECT_FALSE(AssetDatabase::Load<ProbeRecord>("data/broken_records.json#1"));
    EXPECT_TRUE(log.HasError("data/broken_records.json at /records/0/Value: expected a whole number"));
    // Clearing the log ensures that the next message comes from the second request, which must
    // also fail rather than return the partly read record.
    log.Clear();
    EXPECT_FALSE(AssetDatabase::Load<ProbeRecord>("data/broken_records.json#1"));
    EXPECT_TRUE(log.HasError("data/broken_records.json could not be loaded"));
}

TEST_F(ProjectAssets, TheProjectsLayersTagsAndSceneListRead) {
    // Switches from the fixture's assets to the project's own, so it has to come before the
    // settings are read.
    AssetDatabase::SetRoot(QR_ASSETS_DIR);
    EXPECT_EQ(ProjectSettings::NameToLayer("Interactive"), 9);
    EXPECT_EQ(ProjectSettings::LayerToName(2), "Ignore Raycast");
    // An empty name matches no layer and gives -1.
    EXPECT_EQ(ProjectSettings::NameToLayer(""), -1);
    EXPECT_TRUE(ProjectSettings::IsTagDefined("InitialPoint"));
    EXPECT_FALSE(ProjectSettings::IsTagDefined("Nonexistent"));
    SceneFiles::Install(world);
    EXPECT_EQ(world.sceneList().front(), "Initialization");
    EXPECT_EQ(log.ErrorCount(), 0);
}
