/*
 * Checks the data side of rendering by values and logged errors, without drawing a frame:
 * primitive meshes, camera and frustum geometry, picture halving, light selection, materials,
 * scene files, quality levels and text layout. The fixtures differ in where their data comes from:
 * objects made in code, a scene folder beside the tests, or the project's own assets. Tests of
 * broken input write their files to a temporary folder and point the asset root there before
 * loading. The expected numbers are worked out by hand or from font metrics, so they pin down
 * conventions such as axis directions, winding and rounding.
 */
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "render/Bitmap.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/Frustum.h"
#include "render/Light.h"
#include "render/LightSelector.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/PrimitiveMesh.h"
#include "render/QualitySettings.h"
#include "render/RenderSettings.h"
#include "render/RenderTypes.h"
#include "render/SpriteRenderer.h"
#include "render/TextLayout.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A sibling of the fixtures folder: tests/fixtures leads to tests/render/data. QR_FIXTURES_DIR
// must not end in a slash, or parent_path would only strip that slash.
std::filesystem::path RenderData() {
    return std::filesystem::path(QR_FIXTURES_DIR).parent_path() / "render" / "data";
}

/// A folder of its own under the system's temporary folder, removed afterwards.
class TemporaryFolder {
public:
    // The folder is named after the running test, so an object can only be made while a test runs,
    // and two alive in one test would share a folder. Clearing first removes what an interrupted
    // run left behind.
    TemporaryFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() / ("qr-render-" + std::string(test->name()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& path() const { return _path; }
    // The parent folders are made first because opening a stream does not create them. The stream
    // is a temporary, so the text is written out and the file closed by the end of the statement.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((_path / relative).parent_path());
        std::ofstream(_path / relative) << text;
    }

private:
    std::filesystem::path _path;
};

} // namespace

TEST(PrimitiveMeshes, EveryShapeFacesOutwardAtItsDocumentedSize) {
    struct Case {
        const char* name;
        glm::vec3 extents;
    };
    // Extents are half sizes around the origin: the box is 1 wide on each axis, the plane 10 by
    // 10, the cylinder and capsule 2 tall and 1 across.
    const Case cases[] = {
        {"box", {0.5f, 0.5f, 0.5f}},    {"plane", {5.0f, 0.0f, 5.0f}},    {"quad", {0.5f, 0.5f, 0.0f}},
        {"sphere", {0.5f, 0.5f, 0.5f}}, {"cylinder", {0.5f, 1.0f, 0.5f}}, {"capsule", {0.5f, 1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh* mesh = PrimitiveMesh::Find(c.name);
        ASSERT_NE(mesh, nullptr);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->boundsMax()[axis], c.extents[axis], 1e-4f);
            EXPECT_NEAR(mesh->boundsMin()[axis], -c.extents[axis], 1e-4f);
        }
        ASSERT_FALSE(mesh->indices().empty());
        ASSERT_EQ(mesh->indices().size() % 3, 0u);
        // Wrong triangles are counted and reported once for each shape, not one message per
        // triangle.
        int inward = 0;
        for (std::size_t i = 0; i < mesh->indices().size(); i += 3) {
            const Mesh::Vertex& a = mesh->vertices()[mesh->indices()[i]];
            const Mesh::Vertex& b = mesh->vertices()[mesh->indices()[i + 1]];
            const Mesh::Vertex& c2 = mesh->vertices()[mesh->indices()[i + 2]];
            // Clockwise seen from outside: the winding's normal agrees with the surface normals, and on these
            // convex shapes points away from the centre.
            const glm::vec3 face = glm::cross(b.position - a.position, c2.position - a.position);
            const glm::vec3 centroid = (a.position + b.position + c2.position) / 3.0f;
            // The plane and the quad pass through the origin, so the vector to a triangle's centre
            // lies in the surface and its dot product with the normal is 0. They are judged by
            // their vertex normals alone. For the other shapes a result of exactly 0 counts as
            // wrong, which also catches triangles without area.
            const bool flat = c.extents.y == 0.0f || c.extents.z == 0.0f;
            if (glm::dot(face, a.normal + b.normal + c2.normal) <= 0.0f || (!flat && glm::dot(face, centroid) <= 0.0f))
                ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
    EXPECT_EQ(PrimitiveMesh::Find("cube"), nullptr);
}

// A camera without rotation looks along +Z, so a quad it can see has its normal along -Z. Both
// shapes are flat, so the first vertex speaks for the whole.
TEST(PrimitiveMeshes, PlaneFacesUpAndQuadFacesAnUnturnedCamera) {
    EXPECT_EQ(PrimitiveMesh::Find("plane")->vertices().front().normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(PrimitiveMesh::Find("quad")->vertices().front().normal, glm::vec3(0, 0, -1));
}

// GameObject::Create is given no world, so the fixture keeps one alive for the length of each
// test.
class RenderComponents : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(RenderComponents, CameraPlacesPointsOnTheScreenLikeTheWorldLooks) {
    GameObject& object = GameObject::Create("Camera");
    object.transform().SetPosition({0, 1, 0});
    Camera& camera = object.AddComponent<Camera>();
    const glm::vec2 screen(640, 360);

    // The point is level with the camera and 5 m ahead: x and y are the middle of a 640 by 360
    // screen, and z is the distance in metres, not a depth between 0 and 1.
    const glm::vec3 ahead = camera.WorldToScreenPoint({0, 1, 5}, screen);
    EXPECT_NEAR(ahead.x, 320.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 180.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 1, 5}, screen).x, 320.0f); // +X is right
    EXPECT_GT(camera.WorldToScreenPoint({0, 2, 5}, screen).y, 180.0f); // +Y is up, from the lower-left
    EXPECT_LT(camera.WorldToScreenPoint({0, 1, -5}, screen).z, 0.0f);  // behind

    // Turned to look along +X, a point on +X is straight ahead.
    object.transform().SetEulerAngles({0, 90, 0});
    const glm::vec3 turned = camera.WorldToScreenPoint({5, 1, 0}, screen);
    EXPECT_NEAR(turned.x, 320.0f, 1e-2f);
    EXPECT_NEAR(turned.z, 5.0f, 1e-4f);
}

TEST_F(RenderComponents, FrustumKeepsWhatTheCameraCanSee) {
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetFarClipPlane(50.0f);
    const Frustum frustum(camera.viewProjectionMatrix(16.0f / 9.0f));
    // The spheres are chosen by their edges as well as their centres: the one at z = -0.4 reaches
    // forward to 0.1, while the one at 60 comes no nearer than 59.5, still past the far plane at
    // 50.
    EXPECT_TRUE(frustum.Intersects({0, 0, 10}, 0.5f));
    EXPECT_TRUE(frustum.Intersects({0, 0, -0.4f}, 0.5f)); // reaches over the near plane
    EXPECT_FALSE(frustum.Intersects({0, 0, -3}, 0.5f));   // behind
    EXPECT_FALSE(frustum.Intersects({0, 0, 60}, 0.5f));   // beyond the far plane
    EXPECT_FALSE(frustum.Intersects({30, 0, 10}, 0.5f));  // far off to the right
}

TEST_F(RenderComponents, FrustumsOverlapOnlyWhereTheirSpacesMeet) {
    // A light's view as the shadow maps make it: 90° wide, 10 m deep, from `eye` along `forward`.
    const auto view = [](glm::vec3 eye, glm::vec3 forward) {
        // The up vector must not be parallel to the viewing direction, or lookAt has no sideways
        // axis to build on. Views along Y therefore take Z as up.
        const glm::vec3 up = std::abs(forward.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        return Frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.1f, 10.0f) *
                       glm::lookAtLH(eye, eye + forward, up));
    };
    struct Case {
        const char* what;
        glm::vec3 eye;
        glm::vec3 forward;
        bool overlaps;
    };
    // The view called ahead runs from z 0.1 to 10 and is as wide to each side as it is deep.
    // Facing it from z = 12, the other reaches back to z = 2, so they share the stretch from 2 to
    // 10. From y = 30 looking down, the other ends at y = 20, while ahead never rises above 10.
    // Starting at z = 25 and looking on leaves a gap of 15 m.
    const std::vector<Case> cases = {
        {"facing each other", {0, 0, 12}, {0, 0, -1}, true},
        {"side by side, both ahead", {2, 0, 0}, {0, 0, 1}, true},
        {"back to back", {0, 0, -0.5f}, {0, 0, -1}, false},
        {"beyond the far end", {0, 0, 25}, {0, 0, 1}, false},
        {"looking up from beside", {0, -3, 5}, {0, 1, 0}, true},
        {"looking down from far above", {0, 30, 5}, {0, -1, 0}, false},
    };
    const Frustum ahead = view({0, 0, 0}, {0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Frustum other = view(c.eye, c.forward);
        // Asked both ways round, because the answer must not depend on which frustum is asked
        // about the other.
        EXPECT_EQ(ahead.Overlaps(other), c.overlaps);
        EXPECT_EQ(other.Overlaps(ahead), c.overlaps);
    }
}

TEST(BitmapHalfSize, ColourIsAveragedAsLightAndNumbersAsNumbers) {
    // Black beside white: as light that is half as bright, which a display shows at 188, not 128.
    Bitmap checker(2, 2);
    checker.Set(0, 0, {0, 0, 0, 0});
    checker.Set(1, 0, {255, 255, 255, 255});
    checker.Set(0, 1, {0, 0, 0, 0});
    checker.Set(1, 1, {255, 255, 255, 255});
    const Bitmap colour = checker.HalfSize(true);
    ASSERT_EQ(colour.width(), 1);
    ASSERT_EQ(colour.height(), 1);
    // Half the light is 0.5 linear, and the sRGB curve turns that into 0.735, or 188 of 255. Alpha
    // is no light: it is averaged as a plain number, 127.5 rounded up to 128, even in a colour
    // picture.
    EXPECT_EQ(colour.At(0, 0), glm::u8vec4(188, 188, 188, 128));
    // Without the conversion all four channels are plain averages, as data such as directions
    // would need.
    EXPECT_EQ(checker.HalfSize(false).At(0, 0), glm::u8vec4(128, 128, 128, 128));

    struct Size {
        int width, height, halfWidth, halfHeight;
    };
    // Sides are halved rounding down but never below one pixel: 5 by 3 becomes 2 by 1, and 1 by 4
    // becomes 1 by 2.
    for (const Size& size : std::vector<Size>{{256, 256, 128, 128}, {5, 3, 2, 1}, {1, 4, 1, 2}, {1, 1, 1, 1}}) {
        const Bitmap half = Bitmap(size.width, size.height, {10, 20, 30, 40}).HalfSize(true);
        EXPECT_EQ(half.width(), size.halfWidth);
        EXPECT_EQ(half.height(), size.halfHeight);
        // A picture of one colour keeps it at every size.
        EXPECT_EQ(half.At(0, 0), glm::u8vec4(10, 20, 30, 40));
    }
}

TEST_F(RenderComponents, MainCameraIsTheEnabledOneWithTheTag) {
    // The untagged camera is made first, so taking whichever camera comes first would fail here.
    GameObject& plain = GameObject::Create("Plain");
    plain.AddComponent<Camera>();
    GameObject& tagged = GameObject::Create("Tagged");
    tagged.SetTag(Camera::MAIN_CAMERA_TAG);
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    main.SetEnabled(false);
    // With the tagged camera disabled there is no main camera at all. The untagged one does not
    // step in.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderComponents, LightSelectorKeepsTheStrongestLightsThatReach) {
    const auto light = [](const char* name, glm::vec3 position, float intensity, float range) -> Light& {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        Light& made = object.AddComponent<Light>();
        made.SetIntensity(intensity);
        made.SetRange(range);
        return made;
    };
    const Light& near = light("Near", {0, 0, 1}, 1.0f, 10.0f);
    const Light& far = light("Far", {0, 0, 8}, 1.0f, 10.0f);
    const Light& bright = light("Bright", {0, 0, 4}, 5.0f, 10.0f);
    const Light& outOfRange = light("OutOfRange", {0, 0, 20}, 100.0f, 5.0f);
    const Light& off = light("Off", {0, 0, 1}, 0.0f, 10.0f);
    // Near enough and strong enough to be chosen: only its direction rules it out.
    Light& spotAway = light("SpotAway", {0, 0, 2}, 5.0f, 10.0f);
    spotAway.SetType(Light::Type::Spot);
    spotAway.transform().LookAt({0, 0, 10}); // the object is at the origin, behind the cone
    Light& spotAt = light("SpotAt", {0, 0, 6}, 5.0f, 10.0f);
    spotAt.SetType(Light::Type::Spot);
    spotAt.transform().LookAt({0, 0, 0});

    const std::vector<const Light*> all = {&near, &far, &bright, &outOfRange, &off, &spotAway, &spotAt};
    const LitBounds small = LitBounds::Sphere({0, 0, 0}, 0.5f);
    // Strongest first, with intensity weighing more than closeness: the spot of intensity 5 at 6 m
    // comes before the light of intensity 1 at 1 m. Plain inverse-square fading would have ranked
    // them the other way, about 0.14 against 1.
    EXPECT_EQ(LightSelector::Select(all, small, 8), (std::vector<const Light*>{&bright, &spotAt, &near, &far}));
    // A lower limit cuts the same ranking short and does not change its order.
    EXPECT_EQ(LightSelector::Select(all, small, 2), (std::vector<const Light*>{&bright, &spotAt}));
    EXPECT_TRUE(LightSelector::Select(all, small, 0).empty());
    // A big object reaches into a light's range with its edge.
    EXPECT_EQ(LightSelector::Select({&outOfRange}, LitBounds::Sphere({0, 0, 10}, 6.0f), 8).size(), 1u);
}

TEST_F(RenderComponents, LightSelectorMeasuresAFlatObjectByItsBoxNotItsSphere) {
    GameObject& lamp = GameObject::Create("Lamp");
    lamp.transform().SetPosition({0, 4, 0});
    Light& light = lamp.AddComponent<Light>();
    light.SetRange(3.0f);
    // A floor 16 m wide and 0.2 m thick: its sphere reaches 11 m up, past the lamp, its top only 0.1 m.
    const LitBounds floor{{0, 0, 0}, 11.32f, {8.0f, 0.1f, 8.0f}};
    // The lamp hangs 3.9 m above the floor's top, beyond its range of 3 m. Measured by the sphere
    // it would count as reaching.
    EXPECT_TRUE(LightSelector::Select({&light}, floor, 8).empty());
    lamp.transform().SetPosition({0, 2, 0});
    // Now 1.9 m above the top, and within range.
    EXPECT_EQ(LightSelector::Select({&light}, floor, 8).size(), 1u);
    // Past the floor's edge, the distance counts from its corner.
    lamp.transform().SetPosition({11, 0.5f, 11});
    // The nearest corner is at (8, 0.1, 8), so the distance is the root of 9 + 0.16 + 9, about 4.3
    // m. Each axis taken alone is no more than 3 m away, so comparing axis by axis would wrongly
    // let the lamp through.
    EXPECT_TRUE(LightSelector::Select({&light}, floor, 8).empty());
    lamp.transform().SetPosition({9.5f, 0.5f, 8.5f});
    // Here the offsets from the corner are 1.5, 0.4 and 0.5 m, about 1.6 m together.
    EXPECT_EQ(LightSelector::Select({&light}, floor, 8).size(), 1u);
}

TEST_F(RenderComponents, OwnMaterialCopyLeavesTheSharedOneAlone) {
    Material shared;
    shared.SetColor({0.2f, 0.3f, 0.4f, 1.0f});
    shared.SetFloat(Material::DISSOLVE_PARAMETER, 0.0f);
    MeshRenderer& first = GameObject::Create("First").AddComponent<MeshRenderer>();
    MeshRenderer& second = GameObject::Create("Second").AddComponent<MeshRenderer>();
    first.SetSharedMaterial(&shared);
    second.SetSharedMaterial(&shared);
    EXPECT_EQ(first.drawnMaterial(), &shared);

    // Asking for material() gives this renderer a copy of the shared record, which it draws with
    // from then on. Reading drawnMaterial() or sharedMaterial() is the way to look without making
    // a copy.
    Material& own = first.material();
    own.SetFloat(Material::DISSOLVE_PARAMETER, 0.7f);
    EXPECT_EQ(&first.material(), &own); // made once
    EXPECT_EQ(first.drawnMaterial(), &own);
    EXPECT_EQ(own.color(), shared.color());
    EXPECT_FLOAT_EQ(own.GetFloat(Material::DISSOLVE_PARAMETER), 0.7f);
    EXPECT_FLOAT_EQ(shared.GetFloat(Material::DISSOLVE_PARAMETER), 0.0f);
    EXPECT_EQ(second.drawnMaterial(), &shared);
    // A parameter that was never set reads as 0 and is no error.
    EXPECT_FLOAT_EQ(shared.GetFloat("NeverSet"), 0.0f);

    // Setting the shared material also lets go of the renderer's own copy: with null nothing is
    // left to draw with, although a copy had been made.
    first.SetSharedMaterial(nullptr);
    EXPECT_EQ(first.drawnMaterial(), nullptr);
}

TEST_F(RenderComponents, UnknownMeshNameIsAnErrorNamingTheObject) {
    // Opened before the name is set, so the error is caught whether SetMesh or meshData reports
    // it.
    LogCapture log;
    MeshRenderer& renderer = GameObject::Create("Crate").AddComponent<MeshRenderer>();
    renderer.SetMesh("cube");
    EXPECT_EQ(renderer.meshData(), nullptr);
    EXPECT_TRUE(log.HasError("'Crate'"));
    EXPECT_TRUE(log.HasError("'cube'"));
    // A wrong name does no lasting harm: a known one set later works as usual.
    renderer.SetMesh("box");
    EXPECT_EQ(renderer.meshData(), PrimitiveMesh::Find("box"));
}

// Builds worlds from scene files in the tests' own data folder. Types are registered and the asset
// root is set before any scene loads, because a scene file names its components by type and its
// assets by path.
class RenderSceneFile : public ::testing::Test {
protected:
    RenderSceneFile() {
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterRenderTypes(TypeRegistry::Instance());
        AssetDatabase::SetRoot(RenderData());
        world.SetSceneBuilder([](Scene& scene) { return SceneFiles::Build(scene); });
    }
    ~RenderSceneFile() override {}

    // Looks through root objects only, not their children, and the object must carry a T, as the
    // result is dereferenced without a check. An unknown name throws, which fails the test with
    // that name.
    template <typename T> T& Find(const std::string& name) {
        for (const auto& root : world.activeScene().rootObjects())
            if (root->name() == name)
                return *root->GetComponent<T>();
        throw std::runtime_error("no object " + name);
    }

    TestWorld world;

private:
};

// The expected values repeat those in the Cellar scene and its material record, so a change there
// has to be made here as well.
TEST_F(RenderSceneFile, SceneDataSetsEveryRenderingField) {
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Cellar"));
    EXPECT_EQ(log.ErrorCount(), 0);

    const Camera& camera = Find<Camera>("Main Camera");
    EXPECT_EQ(Camera::main(), &camera);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 70.0f);
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.05f);
    EXPECT_FLOAT_EQ(camera.farClipPlane(), 80.0f);
    EXPECT_EQ(camera.backgroundColor(), glm::vec4(0.01f, 0.01f, 0.02f, 1.0f));
    EXPECT_FLOAT_EQ(camera.depth(), 2.0f);

    const RenderSettings* air = RenderSettings::Active();
    // An assertion that stops the test, since the pointer is dereferenced right below.
    ASSERT_NE(air, nullptr);
    EXPECT_TRUE(air->fog());
    EXPECT_EQ(air->fogMode(), RenderSettings::FogMode::Linear);
    EXPECT_FLOAT_EQ(air->fogDensity(), 0.2f);
    EXPECT_FLOAT_EQ(air->fogStartDistance(), 2.0f);
    EXPECT_FLOAT_EQ(air->fogEndDistance(), 30.0f);
    EXPECT_EQ(air->ambientLight(), glm::vec4(0.05f, 0.05f, 0.06f, 1.0f));

    const Light& lamp = Find<Light>("Lamp");
    EXPECT_EQ(lamp.type(), Light::Type::Spot);
    EXPECT_FLOAT_EQ(lamp.intensity(), 3.0f);
    EXPECT_FLOAT_EQ(lamp.range(), 8.0f);
    EXPECT_FLOAT_EQ(lamp.spotAngle(), 60.0f);
    EXPECT_FLOAT_EQ(lamp.innerSpotAngle(), 40.0f);

    const MeshRenderer& wall = Find<MeshRenderer>("Wall");
    EXPECT_EQ(wall.meshData(), PrimitiveMesh::Find("box"));
    const Material* material = wall.sharedMaterial();
    ASSERT_NE(material, nullptr);
    // The part after # is the record's id. Comparing addresses, not contents, shows that the scene
    // and a direct load get the same object.
    EXPECT_EQ(material, AssetDatabase::Load<Material>("data/materials.json#wall")); // one record, shared
    EXPECT_EQ(material->color(), glm::vec4(0.6f, 0.55f, 0.5f, 1.0f));
    EXPECT_EQ(material->texture(), "sprites/wallpaper.png");
    EXPECT_EQ(material->emission(), glm::vec4(0.1f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(material->GetFloat(Material::DISSOLVE_PARAMETER), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("Wetness"), 0.5f);

    const SpriteRenderer& note = Find<SpriteRenderer>("Note");
    EXPECT_EQ(note.sprite(), "sprites/note.png");
    EXPECT_EQ(note.color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    EXPECT_EQ(note.size(), glm::vec2(0.2f, 0.3f));
    EXPECT_TRUE(note.faceCamera());
}

TEST_F(RenderSceneFile, MaterialParameterThatIsNoNumberIsAnErrorWithItsPlace) {
    TemporaryFolder folder;
    folder.Write("data/materials.json", R"({"records": [{"id": 1, "type": "Material",
        "floats": {"Vector1_8AFAEEB4": "half"}}]})");
    // Replaces the root that the fixture set, so the load below finds the file just written.
    AssetDatabase::SetRoot(folder.path());
    LogCapture log;
    // One bad parameter rejects the whole material: the caller gets null, not a material with that
    // value left out.
    EXPECT_EQ(AssetDatabase::Load<Material>("data/materials.json#1"), nullptr);
    // The place counts records from 0, while the reference used the id: record #1 is /records/0.
    EXPECT_TRUE(log.HasError("/records/0/floats/Vector1_8AFAEEB4"));
    EXPECT_TRUE(log.HasError("'Vector1_8AFAEEB4' needs a number"));
}

// Reads the project's own quality file, so the level names and the default level checked here have
// to follow that file.
class Quality : public ::testing::Test {
protected:
    Quality() { AssetDatabase::SetRoot(QR_ASSETS_DIR); }

    TestWorld world;
};

TEST_F(Quality, ProjectLevelsStartAtTheDefaultAndSwitchByIndex) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // Setting a level without a second argument takes its antialiasing along too, which the last
    // check in the loop relies on.
    for (int level = 0; level < 3; ++level) {
        QualitySettings::SetQualityLevel(level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
        EXPECT_EQ(QualitySettings::current().name, QualitySettings::names()[static_cast<std::size_t>(level)]);
        EXPECT_EQ(QualitySettings::antiAliasing(), QualitySettings::current().antiAliasing);
    }
    // Each level up gives at least as much.
    const auto& levels = QualitySettings::levels();
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].pixelLightCount, levels[i - 1].pixelLightCount);
        EXPECT_GE(levels[i].resolutionScale, levels[i - 1].resolutionScale);
        EXPECT_GE(levels[i].antiAliasing, levels[i - 1].antiAliasing);
    }
}

TEST_F(Quality, IndexOutsideTheListIsAnErrorAndKeepsTheLevel) {
    LogCapture log;
    // Level 2 differs from the default 1, so staying there shows that the level was kept and not
    // reset. With three levels, 3 is the first index past the end.
    QualitySettings::SetQualityLevel(2);
    QualitySettings::SetQualityLevel(3);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(log.HasError("SetQualityLevel(3)"));
    EXPECT_TRUE(log.HasError("SetQualityLevel(-1)"));
}

TEST_F(Quality, CheapChangeKeepsTheAntialiasingUntilAllowed) {
    QualitySettings::SetQualityLevel(2);
    const int high = QualitySettings::antiAliasing();
    // With false as the second argument the level and its light count change at once, but the
    // antialiasing in use stays. QualitySettings::antiAliasing() and current().antiAliasing can
    // therefore differ.
    QualitySettings::SetQualityLevel(0, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::current().pixelLightCount, QualitySettings::levels()[0].pixelLightCount);
    EXPECT_EQ(QualitySettings::antiAliasing(), high);
    // The level is 0 already, yet the call still has work to do: it brings the antialiasing up to
    // date.
    QualitySettings::SetQualityLevel(0, true);
    EXPECT_EQ(QualitySettings::antiAliasing(), QualitySettings::levels()[0].antiAliasing);
}

TEST_F(Quality, BrokenFilesLeaveADefaultLevelAndSayWhere) {
    struct Case {
        const char* text;
        const char* error;
        std::size_t levels;
    };
    // From no file at all, through text that breaks off and an empty list, to single bad values. A
    // file without usable levels yields one built-in level. A bad value costs only that value, so
    // the fourth case keeps both of its levels.
    const Case cases[] = {
        {nullptr, "project/quality.json", 1},
        {"{\"levels\": [", "project/quality.json", 1},
        {R"({"levels": []})", "/levels", 1},
        {R"({"levels": [{"name": "Low", "antiAliasing": 3}, {"name": "High"}], "defaultLevel": 1})",
         "/levels/0/antiAliasing", 2},
        {R"({"levels": [{"name": "Low", "resolutionScale": 0}], "defaultLevel": 4})", "/defaultLevel", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        TemporaryFolder folder;
        if (c.text)
            folder.Write("project/quality.json", c.text);
        AssetDatabase::SetRoot(folder.path());
        // Reload comes after the root has changed, so the levels are taken from this case's folder
        // and not from the one before.
        QualitySettings::Reload();
        LogCapture log;
        EXPECT_EQ(QualitySettings::levels().size(), c.levels);
        EXPECT_TRUE(log.HasError(c.error));
        // Whatever was wrong, what is left is usable.
        EXPECT_EQ(QualitySettings::current().antiAliasing, 0);
        // In the last case the only level asks for a scale of 0 and the default index 4 does not
        // exist: the first level is used, with its scale put back to 1.
        EXPECT_FLOAT_EQ(QualitySettings::current().resolutionScale, 1.0f);
    }
}

class TextLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = Font::Load(std::filesystem::path(QR_ASSETS_DIR) / "fonts/DejaVuSans.ttf", error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
        // without checking it.
        ASSERT_TRUE(font) << error;
    }

    // The distinct baselines, top line first: y grows upwards, so the ascending set is read
    // backwards. Pens at y 168, 168 and 130 give {168, 130}. Equal floats merge reliably because
    // pens sit on whole pixels, and a line without glyphs does not show up.
    std::vector<float> Baselines(const std::vector<TextLayout::PlacedGlyph>& glyphs) {
        std::set<float> rows;
        for (const auto& glyph : glyphs)
            rows.insert(glyph.pen.y);
        return {rows.rbegin(), rows.rend()};
    }

    std::unique_ptr<Font> font;
};

TEST_F(TextLayouts, WrapsBetweenWordsAndBreaksAtNewlines) {
    const Rect wide{0, 0, 1000, 200};
    EXPECT_EQ(Baselines(TextLayout::Layout(*font, U"Новая игра", 32, wide, TextAnchor::UpperLeft)).size(), 1u);
    EXPECT_EQ(Baselines(TextLayout::Layout(*font, U"New\ngame", 32, wide, TextAnchor::UpperLeft)).size(), 2u);

    const float wordWidth = font->Advance(U'W', 32) * 4.0f;
    // One and a half words wide: a second word never fits beside the first, so three words make
    // three lines.
    const Rect narrow{0, 0, wordWidth * 1.5f, 400};
    const auto wrapped = TextLayout::Layout(*font, U"WWWW WWWW WWWW", 32, narrow, TextAnchor::UpperLeft);
    EXPECT_EQ(Baselines(wrapped).size(), 3u);
    EXPECT_EQ(wrapped.size(), 12u); // the spaces take no glyph
    // Checks where each glyph starts, not where its right edge ends.
    for (const auto& glyph : wrapped)
        EXPECT_LE(glyph.pen.x, narrow.xMax());

    // A word wider than the rectangle keeps its own line rather than break.
    const auto tooLong = TextLayout::Layout(*font, U"WWWWWWWWWWWW", 32, narrow, TextAnchor::UpperLeft);
    // Twelve letters are three words' width in a rectangle of one and a half. They stay on one
    // line, and none is dropped.
    EXPECT_EQ(Baselines(tooLong).size(), 1u);
    EXPECT_EQ(tooLong.size(), 12u);
}

TEST_F(TextLayouts, AlignmentPlacesTheBlockInTheRectangle) {
    const Rect rect{100, 50, 600, 300};
    const float width = font->Advance(U'H', 40) * 2.0f;
    const Font::Lines lines = font->LineMetrics(40);
    struct Case {
        TextAnchor anchor;
        float left;
        float baseline;
    };
    // The descender is negative, below the baseline, so the line is ascender minus descender high.
    // With 37 and -9 that is 46: around a centre of 200 the top is at 223 and the baseline at 186.
    const float middleBaseline = rect.center().y + (lines.ascender - lines.descender) * 0.5f - lines.ascender;
    // Upper anchors hang the ascender from the top edge, and lower ones rest the descender on the
    // bottom edge, which lifts the baseline above it. Horizontally the two advances of the text
    // are set against the left edge, the centre or the right edge.
    const Case cases[] = {
        {TextAnchor::UpperLeft, rect.xMin(), rect.yMax() - lines.ascender},
        {TextAnchor::UpperRight, rect.xMax() - width, rect.yMax() - lines.ascender},
        {TextAnchor::MiddleCenter, rect.center().x - width / 2, middleBaseline},
        {TextAnchor::MiddleLeft, rect.xMin(), middleBaseline},
        {TextAnchor::LowerCenter, rect.center().x - width / 2, rect.yMin() - lines.descender},
        {TextAnchor::LowerRight, rect.xMax() - width, rect.yMin() - lines.descender},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const auto glyphs = TextLayout::Layout(*font, U"HH", 40, rect, c.anchor);
        ASSERT_EQ(glyphs.size(), 2u);
        // One pixel of tolerance, because the exact position is rounded to a whole pixel.
        EXPECT_NEAR(glyphs[0].pen.x, c.left, 1.0f);
        EXPECT_NEAR(glyphs[0].pen.y, c.baseline, 1.0f);
        EXPECT_EQ(glyphs[0].pen, glm::round(glyphs[0].pen)); // whole pixels
    }
}
