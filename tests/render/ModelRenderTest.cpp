#include "RenderScene.h"

#include "animation/AnimationSystem.h"
#include "animation/AnimationTypes.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/InstallAnimation.h"
#include "data/EngineTypes.h"
#include "data/JsonDocument.h"
#include "data/ModelAsset.h"
#include "data/ModelMeshFilter.h"
#include "data/ModelNodes.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "render/RenderTypes.h"
#include "support/LogCapture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

/// Models drawn in a real window: the game's stranger and props, with the world's animation module.
class ModelOnScreen : public RenderScene {
protected:
    // The types are registered before the base set-up, and the animation system is looked up after
    // it. InstallAnimation runs only when the lookup finds nothing, so a world that already has
    // the system does not get a second one.
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterAnimationTypes(TypeRegistry::Instance());
        RegisterRenderTypes(TypeRegistry::Instance());
        RenderScene::SetUp();
        AssetDatabase::Clear();
        animation = world.Find<AnimationSystem>();
        if (!animation)
            animation = &InstallAnimation(world);
    }
    void TearDown() override {
        // The base tear-down goes first, while the loaded models still exist: components hold
        // plain pointers to them, and clearing the assets earlier would leave those pointers
        // dangling during it.
        RenderScene::TearDown();
        AssetDatabase::Clear();
    }

    // The model's path serves as the object's name too. The model has to be set before Build,
    // which works from it. A failed load is recorded with EXPECT because ASSERT can only be used
    // in a function that returns void, so the test goes on after it.
    GameObject& Place(const std::string& model, const glm::vec3& position) {
        GameObject& object = GameObject::Create(model);
        object.transform().SetPosition(position);
        auto& nodes = object.AddComponent<ModelNodes>();
        nodes.model = AssetDatabase::Load<ModelAsset>(model);
        EXPECT_NE(nodes.model, nullptr) << model;
        nodes.Build();
        return object;
    }

    /// A glowing white wall behind the subject, so that its outline shows whatever its colours.
    void Backdrop(float z) {
        // The base colour is black and the emission full white, so the wall's brightness does not
        // depend on the lamps a test sets. The unit box is scaled to 8 by 6 around height 1, which
        // covers y from -2 to 4.
        MeshRenderer& wall = MakeMesh("box", {0, 1, z}, {0, 0, 0, 1}, {8, 6, 0.1f});
        wall.material().SetEmission({1, 1, 1, 1});
    }

    // Borrowed from the world and set in SetUp. Tests call Step on it themselves, so the time that
    // passes between two pictures is exact.
    AnimationSystem* animation = nullptr;
};

/// A 2 m square in the XY plane facing -Z, u growing along +X, with one material and one picture.
std::unique_ptr<ModelAsset> SquareModel(const std::string& path, const ModelMaterial& material, ModelImage image) {
    // The model is handed to the caller and is not entered in the AssetDatabase, so
    // AssetDatabase::Clear does not free it. The path set here is only a label, the one an error
    // about the model can name.
    auto model = std::make_unique<ModelAsset>();
    model->SetAssetPath(path);
    ModelMesh::Primitive square;
    square.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    square.normals.assign(4, glm::vec3(0, 0, -1));
    // v is 0 along the top edge and 1 along the bottom, so the picture's first row lies at y = 1
    // and the picture stands upright.
    square.uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // Both triangles wind to agree with the -Z normals. For the first, the edges (0, 2, 0) and (2,
    // 2, 0) have the cross product (0, 0, -4). Reversed indices would turn the square's face away
    // from a camera at negative z.
    square.indices = {0, 1, 2, 0, 2, 3};
    square.material = 0;
    model->meshes.push_back({"Square", {square}});
    model->materials.push_back(material);
    model->images.push_back(std::move(image));
    return model;
}

/// A picture encoded as a PNG file would hold it.
std::vector<std::uint8_t> PngOf(const Bitmap& picture) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quietrooms-model-picture-" + std::to_string(::getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(picture.SavePng(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

/// A picture of one colour.
std::vector<std::uint8_t> PngOf(glm::u8vec4 color) {
    return PngOf(Bitmap(4, 4, color));
}

/// A dark grey picture whose left half (u below 0.5) is fully see-through.
std::vector<std::uint8_t> HalfCutPng() {
    Bitmap picture(4, 4, {60, 60, 60, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            picture.Set(x, y, {60, 60, 60, 0});
    return PngOf(picture);
}

// Walks the size of the first picture, so the second must be at least as large. Alpha is left out
// of the comparison.
int PixelsThatDiffer(const Bitmap& a, const Bitmap& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Widened to int before subtracting: in 8 bits, 10 - 20 would wrap to 246 and a small
            // change would look like a large one.
            const glm::ivec3 d = glm::abs(glm::ivec3(a.At(x, y)) - glm::ivec3(b.At(x, y)));
            // The three differences are summed, and the sum must pass 60. A change of 20 in each
            // channel gives 60 and is ignored, while 21 in each gives 63 and counts. Slight
            // shading changes therefore do not pass for movement.
            count += d.r + d.g + d.b > 60 ? 1 : 0;
        }
    return count;
}

// Dark means a channel sum below 480, an average under 160. The glowing wall at 255 a channel sums
// to 765 and stays out; a pixel of exactly 160 in each channel stays out too.
bool IsFigure(glm::u8vec4 pixel) {
    return pixel.r + pixel.g + pixel.b < 3 * 160;
}

} // namespace

TEST_F(ModelOnScreen, AWalkingStrangerChangesItsOutlineBetweenTwoTimes) {
    MakeCamera({0, 1.0f, 3.2f}, {0, 1.0f, 0});
    Backdrop(-1.5f);
    MakeLight({0.5f, 2.0f, 2.0f}, 2.0f, 8.0f);
    GameObject& stranger = Place("models/stranger.glb", {0, 0, 0});
    auto& animator = stranger.AddComponent<Animator>();
    animator.controller = AssetDatabase::Load<AnimatorController>("animators/Stranger.json");
    ASSERT_NE(animator.controller, nullptr);
    const ModelAnimation* walk = stranger.GetComponent<ModelNodes>()->model->FindAnimation("Walk");
    ASSERT_NE(walk, nullptr);
    // The pending starts run before Play, so that the walk is asked for on components that have
    // already started.
    world.RunPendingStarts();
    animator.Play("Walk");

    // A quarter and three quarters of the way through the step: the legs and arms swing the other way.
    animation->Step(walk->duration * 0.25f);
    const Bitmap first = Draw();
    // Step takes an amount of time, not a moment: half a duration on top of the first quarter
    // brings the walk to three quarters.
    animation->Step(walk->duration * 0.5f);
    const Bitmap second = Draw();

    const int figure = Count(first, IsFigure);
    EXPECT_GT(figure, 1500) << "the stranger stands in front of the wall";
    // The upper bound guards the count itself: a picture that came out dark all over would pass
    // the lower bound with ease.
    EXPECT_LT(figure, WIDTH * HEIGHT / 2);
    // The two silhouettes may differ by a quarter of the first: with 4000 pixels, anything from
    // 3000 to 5000 passes. A figure that vanished or walked out of view would not.
    EXPECT_NEAR(Count(second, IsFigure), figure, figure / 4) << "the same figure, in another pose";
    EXPECT_GT(PixelsThatDiffer(first, second), 400) << "the limbs moved on screen";
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 3) << "the wall, the coat and the pale skin";
}

// The stranger gets no Animator here, so the rotation set by hand is the one thing that changes
// between the two pictures. No lamp is needed, because the figure shows as a dark shape against
// the glowing wall.
TEST_F(ModelOnScreen, ARaisedArmBoneReachesThePictureThroughTheSkin) {
    // The pose reaches the picture only through the joint palette: the bones moved, the mesh object did not.
    MakeCamera({0, 1.0f, 3.2f}, {0, 1.0f, 0});
    Backdrop(-1.5f);
    GameObject& stranger = Place("models/stranger.glb", {0, 0, 0});
    const Bitmap rest = Draw();
    ModelNodes& nodes = *stranger.GetComponent<ModelNodes>();
    Transform& arm = nodes.NodeObject(nodes.model->FindNode("LeftUpperArm"))->transform();
    // The new turn is multiplied on the left, so it is applied after the arm's rest rotation and
    // about the parent's Z axis. In the other order it would turn about the arm's own, already
    // rotated axis.
    arm.SetLocalRotation(glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1)) * arm.localRotation());
    const Bitmap raised = Draw();
    EXPECT_GT(PixelsThatDiffer(rest, raised), 300) << "the raised arm shows";
}

TEST_F(ModelOnScreen, APropIsDrawnInTheColoursOfItsPicture) {
    // The table's material is white and its wood picture brown: brown on screen can only come from the picture.
    MakeCamera({0, 1.6f, 2.2f}, {0, 0.5f, 0});
    MakeLight({0, 2.5f, 1.5f}, 3.0f, 8.0f);
    Place("models/props/table.glb", {0, 0, 0});
    const Bitmap picture = Draw();
    // A channel sum of 30 or less counts as empty background, so the share of brown below is
    // measured against the table alone and not the whole window.
    const auto drawn = [](glm::u8vec4 pixel) { return pixel.r + pixel.g + pixel.b > 30; };
    // Brown is a falling order of red, green and blue with small margins. (90, 60, 40) passes,
    // since 90 > 65 and 60 > 43, while a white material lit by a white lamp gives equal channels
    // and fails whatever its brightness.
    const auto brown = [](glm::u8vec4 pixel) {
        return pixel.r + pixel.g + pixel.b > 30 && pixel.r > pixel.g + 5 && pixel.g > pixel.b + 3;
    };
    const int table = Count(picture, drawn);
    EXPECT_GT(table, 5000) << "the table is in view";
    EXPECT_GT(Count(picture, brown), table * 8 / 10) << "drawn in its wood's colours";
    // The picture's grain: the wood is not one flat colour.
    int lightest = 0, darkest = 255 * 3;
    for (int y = HEIGHT / 2 - 30; y < HEIGHT / 2 + 30; ++y)
        for (int x = WIDTH / 2 - 60; x < WIDTH / 2 + 60; ++x)
            if (brown(picture.At(x, y))) {
                lightest = std::max(lightest, Brightness(picture.At(x, y)));
                darkest = std::min(darkest, Brightness(picture.At(x, y)));
            }
    // Without one brown pixel in the middle 120 by 60 block the difference would be 0 - 765, so an
    // empty block fails here as well.
    EXPECT_GT(lightest - darkest, 20);
}

TEST_F(ModelOnScreen, AnUnreadablePictureIsReportedAndTheSurfaceDrawnPlain) {
    // A square facing the camera whose only picture is not a picture.
    ModelMaterial material;
    // Black reflects no diffuse light, so the colour on screen comes from the emission, and the
    // centre pixel can be compared with an exact value.
    material.baseColorFactor = {0, 0, 0, 1};
    material.emissiveFactor = {0.5f, 0.5f, 0.5f};
    material.baseColorTexture.image = 0;
    // Five bytes are shorter than the eight-byte signature that opens a PNG file, so decoding has
    // to fail.
    auto model = SquareModel("models/broken_picture.glb", material, {"Scribble", "", "image/png", {1, 2, 3, 4, 5}});

    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject& square1 = GameObject::Create("Square");
    auto& filter = square1.AddComponent<ModelMeshFilter>();
    filter.model = model.get();
    filter.mesh = 0;
    GameObject& nothing = GameObject::Create("NoSuchMesh");
    auto& missing = nothing.AddComponent<ModelMeshFilter>();
    missing.model = model.get();
    // The model has one mesh, number 0, so 7 lies outside its list. This object must be skipped
    // without stopping the square from being drawn.
    missing.mesh = 7;

    // Opened before the first Draw, because the picture is decoded, and its error logged, while
    // drawing.
    LogCapture log;
    const Bitmap picture = Draw();
    EXPECT_TRUE(log.HasError("models/broken_picture.glb")) << "the error names the model";
    EXPECT_TRUE(log.HasError("'Scribble'")) << "and the picture";
    // A linear 0.5 goes through the sRGB curve once: 0.735 times 255 gives 188 in each channel,
    // and Near allows 2 either way. A second pass through the curve, or none, would miss that by
    // far.
    EXPECT_TRUE(Near(picture.At(WIDTH / 2, HEIGHT / 2), Display(glm::vec4(0.5f, 0.5f, 0.5f, 1))))
        << "the square glows in its own colour";
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1) << "a mesh the model does not have draws nothing";
    log.Clear();
    Draw();
    EXPECT_EQ(log.ErrorCount(), 0) << "reported once, not every frame";
}

TEST_F(ModelOnScreen, ASceneFilePlacesAWalkingStranger) {
    // The camera stands at z = 3.2 and is turned by 180 degrees, because an unturned one looks
    // along +Z and would have the stranger behind it.
    constexpr const char* SCENE = R"({"objects": [
      {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, 3.2], "rotation": [0, 180, 0],
       "components": [{"type": "Camera"}]},
      {"id": "wall", "name": "Wall", "position": [0, 1, -1.5], "scale": [8, 6, 0.1],
       "components": [{"type": "MeshRenderer", "mesh": "box"}]},
      {"id": "lamp", "name": "Lamp", "position": [0, 2, 2],
       "components": [{"type": "Light", "intensity": 3, "range": 10}]},
      {"id": "stranger", "name": "Stranger",
       "components": [{"type": "ModelNodes", "model": "models/stranger.glb"},
                      {"type": "Animator", "controller": "animators/Stranger.json"},
                      {"type": "RigBuilder"}]}
    ]})";
    std::string error;
    const auto document = JsonDocument::Parse(SCENE, "scenes/Walker.json", error);
    ASSERT_TRUE(document) << error;
    // The builder captures the parsed document by reference and reads it when the scene is loaded,
    // so the document must still be alive at that point. The check above has already made sure
    // there is one to dereference.
    world.SetSceneBuilder([&](Scene& scene) { return SceneFiles::Build(scene, *document); });
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Walker"));
    EXPECT_EQ(log.ErrorCount(), 0);
    Animator* animator = world.FindObjectOfType<Animator>();
    ASSERT_NE(animator, nullptr);
    // As the game's walking code sets it.
    animator->SetBool("IsMoving", true);
    animator->SetFloat("Speed", 1.4f);
    // Both parameters are set before the starts run and before any step, so the first step already
    // sees a moving stranger. No state is played by hand here: the controller has to reach the
    // walk from the parameters.
    world.RunPendingStarts();
    // Into the walk and past its cross-fade, then a part of a step further.
    animation->Step(1.0f);
    const Bitmap first = Draw();
    animation->Step(0.4f);
    const Bitmap second = Draw();
    // Asked after 1.4 seconds of animation with the parameters unchanged, so the walk must have
    // been entered and also kept.
    EXPECT_TRUE(animator->IsInState("Walk")) << animator->currentStateName();
    EXPECT_GT(Count(first, IsFigure), 1500) << "the stranger is drawn";
    EXPECT_GT(PixelsThatDiffer(first, second), 300) << "and walks";
}

TEST_F(ModelOnScreen, ANormalMapTurnsTheSurfaceTowardsTheLightItLeansTo) {
    // Every texel's normal leans towards the picture's +u, which is the world's +X here: a lamp on that side lights
    // the square, one on the other side barely does; without the map both light it alike.
    ModelMaterial material;
    material.normalTexture.image = 0;
    material.metallicFactor = 0.0f;
    auto leaning = SquareModel("models/leaning.glb", material, {"Lean", "", "image/png", PngOf({218, 128, 218, 255})});
    material.normalTexture.image = -1;
    auto flat = SquareModel("models/flat.glb", material, {});

    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject& square = GameObject::Create("Square");
    auto& filter = square.AddComponent<ModelMeshFilter>();
    filter.mesh = 0;
    Light& right = MakeLight({3, 0, -1}, 2.0f, 10.0f);
    Light& left = MakeLight({-3, 0, -1}, 2.0f, 10.0f);
    const auto litBy = [&](Light& on, const ModelAsset& model) {
        right.gameObject().SetActive(&on == &right);
        left.gameObject().SetActive(&on == &left);
        filter.model = &model;
        // A patch rather than one pixel, so that the film grain evens out.
        const Bitmap picture = Draw();
        int sum = 0;
        for (int y = HEIGHT / 2 - 4; y <= HEIGHT / 2 + 4; ++y)
            for (int x = WIDTH / 2 - 4; x <= WIDTH / 2 + 4; ++x)
                sum += Brightness(picture.At(x, y));
        return sum / 81;
    };
    EXPECT_GT(litBy(right, *leaning), 2 * litBy(left, *leaning) + 30);
    EXPECT_NEAR(litBy(right, *flat), litBy(left, *flat), 6);
}

// A cut-out material (glTF "MASK") leaves out the pixels below its alpha cut-off, in the picture and in the
// shadow it throws; the same square marked opaque is drawn whole and casts whole.
TEST_F(ModelOnScreen, ACutOutSquareShowsAndLetsLightThroughItsHoles) {
    ModelMaterial material;
    material.metallicFactor = 0.0f;
    material.baseColorTexture.image = 0;
    material.alphaMode = "MASK";
    material.alphaCutoff = 0.5f;
    auto cutOut = SquareModel("models/cut-out.glb", material, {"Half", "", "image/png", HalfCutPng()});
    material.alphaMode = "OPAQUE";
    auto whole = SquareModel("models/whole.glb", material, {"Half", "", "image/png", HalfCutPng()});
    GameObject& square = GameObject::Create("Square");
    auto& filter = square.AddComponent<ModelMeshFilter>();
    filter.mesh = 0;
    QualitySettings::SetQualityLevel(1);

    // In front of a glowing wall: the cut half shows the wall, the other half the square's dark grey.
    Camera& front = MakeCamera({0, 0, -3}, {0, 0, 0});
    Backdrop(1.0f);
    const auto halves = [&](const ModelAsset& model, Camera& camera, const glm::vec3& left, const glm::vec3& right) {
        filter.model = &model;
        const Bitmap picture = Draw();
        const auto at = [&](const glm::vec3& world) {
            const glm::vec3 screen = camera.WorldToScreenPoint(world, {WIDTH, HEIGHT});
            const glm::ivec2 pixel(static_cast<int>(screen.x), HEIGHT - 1 - static_cast<int>(screen.y));
            int sum = 0;
            for (int y = pixel.y - 3; y <= pixel.y + 3; ++y)
                for (int x = pixel.x - 3; x <= pixel.x + 3; ++x)
                    sum += Brightness(picture.At(x, y));
            return sum / 49;
        };
        return std::pair{at(left), at(right)};
    };
    const auto [holeSeen, solidSeen] = halves(*cutOut, front, {-0.5f, 0, 0}, {0.5f, 0, 0});
    EXPECT_GT(holeSeen, 600) << "the glowing wall through the hole";
    EXPECT_LT(solidSeen, 200);
    const auto [wholeLeft, wholeRight] = halves(*whole, front, {-0.5f, 0, 0}, {0.5f, 0, 0});
    EXPECT_LT(wholeLeft, 200);
    EXPECT_LT(wholeRight, 200);

    // A casting lamp before the square and a lit wall behind it, looked at from between the two.
    front.gameObject().SetActive(false);
    for (MeshRenderer* wall : world.FindObjectsOfType<MeshRenderer>())
        wall->gameObject().SetActive(false);
    MakeMesh("box", {0, 0, 2}, {0.7f, 0.7f, 0.7f, 1}, {8, 6, 0.1f});
    MakeLight({0, 0, -2}, 3.0f, 10.0f).SetShadows(true);
    Camera& between = MakeCamera({0, 0, 0.5f}, {0, 0, 2});
    // The square's halves, thrown from the lamp onto the wall's face.
    const glm::vec3 behindHole{-1.0f, 0, 1.95f};
    const glm::vec3 behindSolid{1.0f, 0, 1.95f};
    const auto [throughHole, behindSolidHalf] = halves(*cutOut, between, behindHole, behindSolid);
    EXPECT_GT(throughHole, 2 * behindSolidHalf + 30) << "light through the hole, shadow behind the solid half";
    const auto [wholeShadowLeft, wholeShadowRight] = halves(*whole, between, behindHole, behindSolid);
    EXPECT_NEAR(wholeShadowLeft, wholeShadowRight, 20) << "the whole square shadows both";
}
