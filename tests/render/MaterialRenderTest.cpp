/*
 * Checks materials in two ways. Some tests draw a small scene, change one setting of the wall or
 * the quality level, draw again and compare pixels, so that only the changed setting can explain
 * the difference. The others draw nothing: they read the room materials' data and picture files,
 * or ask a texture cache directly and watch the log for errors. The asset folder and the quality
 * level are shared by the whole process, so changes to them reach beyond the object under test.
 */
#include "RenderScene.h"

#include "data/JsonDocument.h"
#include "data/TypeRegistry.h"
#include "render/RenderTypes.h"
#include "render/TextureCache.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Counts changes between dark and bright along one row. The sums 100, 400, 600, 400, 300 give two,
// at 600 and at 300, since 400 lies between the thresholds and changes nothing. The row is taken
// to start dark, so a bright first pixel counts as one.
int TransitionsAlongRow(const Bitmap& picture, int row) {
    int transitions = 0;
    bool bright = false;
    for (int x = 0; x < picture.width(); ++x) {
        const glm::u8vec4 pixel = picture.At(x, row);
        const int value = pixel.r + pixel.g + pixel.b;
        // Two thresholds apart, so that a soft edge counts once.
        if (!bright && value > 500) {
            bright = true;
            ++transitions;
        } else if (bright && value < 350) {
            bright = false;
            ++transitions;
        }
    }
    return transitions;
}

// The mean of the three channels' sum, so it runs from 0 to 765. The right and bottom bounds are
// left out of the area, which must not be empty because its size is the divisor.
double MeanOf(const Bitmap& picture, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += picture.At(x, y).r + picture.At(x, y).g + picture.At(x, y).b;
    return sum / ((x1 - x0) * (y1 - y0));
}

} // namespace

// A picture of one dark and one light stripe on an 8 m wall: with a tile size it repeats once a metre, without one
// it is stretched once over the side.
TEST_F(RenderScene, ATiledMaterialRepeatsAlongTheWallAtItsSizeInMetres) {
    QualitySettings::levels(); // read from the project before the asset folder changes
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qr-render-tiled";
    std::filesystem::create_directories(folder / "textures");
    // White all over, then columns 0 to 7 of 16 are blackened, so a tile has one dark and one
    // light half.
    Bitmap stripes(16, 16, {255, 255, 255, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            stripes.Set(x, y, {0, 0, 0, 255});
    std::string error;
    ASSERT_TRUE(stripes.SavePng(folder / "textures/stripes.png", error)) << error;
    AssetDatabase::SetRoot(folder);

    MakeCamera({0, 0, -4.5f}, {0, 0, 0});
    MakeLight({0, 0, -3}, 3.0f, 20.0f);
    MeshRenderer& wall = MakeMesh("box", {0, 0, 0}, {1, 1, 1, 1}, {8, 2, 0.2f});
    wall.material().SetTexture("textures/stripes.png");
    wall.material().SetTileSize(1.0f);
    const int tiled = TransitionsAlongRow(Draw(), HEIGHT / 2);
    // The scene stays the same between the two drawings, so only the tile size can change the
    // count.
    wall.material().SetTileSize(0.0f);
    const int stretched = TransitionsAlongRow(Draw(), HEIGHT / 2);

    // The root is put back before the folder is deleted, so that later tests find the project's
    // assets again.
    AssetDatabase::SetRoot(QR_ASSETS_DIR);
    std::filesystem::remove_all(folder);
    // Sixteen halves meet at 15 edges, and the wall's ends can add a few more. Stretched once, the
    // picture has a single edge in the middle, plus the ends.
    EXPECT_GE(tiled, 14); // eight stripes, each a dark and a light half
    EXPECT_LE(tiled, 19);
    EXPECT_LE(stretched, 3);
}

TEST_F(RenderScene, ANormalMappedWallShowsItsReliefOnlyWithItsMap) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    // The light stands far to the side and close to the wall, so it grazes the surface and small
    // tilts of the normal change the brightness strongly.
    MakeLight({-2.5f, 0, -0.6f}, 2.0f, 10.0f);
    MeshRenderer& wall = MakeMesh("box", {0, 0, 0}, {1, 1, 1, 1}, {6, 3, 0.2f});
    Material& material = wall.material();
    material.SetTileSize(0.8f);
    material.SetNormalMap("textures/tiles_normal.png");
    // Measures how far brightness varies over 120 pixels around the middle of one row.
    const auto spread = [&] {
        const Bitmap picture = Draw();
        // The tiles' grout turns away from the light on one side of each tile and towards it on the other.
        int darkest = 765, brightest = 0;
        for (int x = WIDTH / 2 - 60; x < WIDTH / 2 + 60; ++x) {
            const int value = Brightness(picture.At(x, HEIGHT / 2 + 7));
            darkest = std::min(darkest, value);
            brightest = std::max(brightest, value);
        }
        return brightest - darkest;
    };
    const int relief = spread();
    material.SetNormalMap("");
    const int flat = spread();
    // The flat wall is not even either, as the light falls off along it. The relief is therefore
    // measured against the flat wall's spread and not against a fixed number.
    EXPECT_GT(relief, flat + 60);
}

TEST_F(RenderScene, EveryRoomMaterialsPicturesAreThereAndSmallEnoughForAPhone) {
    RegisterRenderTypes(TypeRegistry::Instance());
    std::string error;
    auto document =
        JsonDocument::Load(AssetDatabase::FullPath("data/room_materials.json"), "data/room_materials.json", error);
    ASSERT_TRUE(document) << error;
    const DataValue records = document->Root().Member("records");
    // A set, so a picture shared by several materials is loaded and measured once. Fields that are
    // absent or not strings are skipped.
    std::set<std::string> pictures;
    for (std::size_t i = 0; i < records.size(); ++i)
        for (const char* field : {"texture", "normalMap", "roughnessMap"})
            if (const DataValue path = records[i].Member(field); path.isString())
                pictures.insert(path.AsString());
    // These materials must have all three maps and a tile size, while the size check below covers
    // the pictures of every record in the file.
    for (const char* id : {"plaster", "wallpaper", "woodFloor", "concrete", "tiles", "metal", "fabric"}) {
        SCOPED_TRACE(id);
        auto* material = AssetDatabase::Load<Material>(std::string("data/room_materials.json#") + id);
        ASSERT_TRUE(material);
        EXPECT_FALSE(material->texture().empty());
        EXPECT_FALSE(material->normalMap().empty());
        EXPECT_FALSE(material->roughnessMap().empty());
        EXPECT_GT(material->tileSize(), 0.0f);
    }
    for (const std::string& path : pictures) {
        SCOPED_TRACE(path);
        const auto picture = Bitmap::Load(AssetDatabase::FullPath(path), error);
        ASSERT_TRUE(picture) << error;
        EXPECT_LE(std::max(picture->width(), picture->height()), 512);
    }
    // Adds up the file sizes of the whole textures folder, subfolders included, whether or not a
    // material names the picture. The limit is 8 MiB.
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetDatabase::FullPath("textures")))
        total += entry.is_regular_file() ? entry.file_size() : 0;
    EXPECT_LE(total, 8u * 1024u * 1024u);
}

// A bright wall fills the picture: on Medium and High its corners are darker than its middle and the grain moves
// from frame to frame; Low shows it even and still.
TEST_F(RenderScene, TheFilmLookDarkensTheCornersAndMovesItsGrainOnlyAboveLow) {
    MakeCamera({0, 0, -1}, {0, 0, 0});
    // The wall's own colour is black and its light comes from emission, so it is equally bright
    // all over and any darker corner comes from the film look.
    MeshRenderer& wall = MakeMesh("box", {0, 0, 0}, {0, 0, 0, 1}, {10, 10, 0.2f});
    wall.material().SetEmission({0.5f, 0.5f, 0.5f, 1});
    for (int level = 0; level < static_cast<int>(QualitySettings::levels().size()); ++level) {
        SCOPED_TRACE(QualitySettings::levels()[static_cast<std::size_t>(level)].name);
        QualitySettings::SetQualityLevel(level);
        // Nothing in the scene changes between these two drawings, so a pixel that differs shows
        // moving grain.
        const Bitmap first = Draw();
        const Bitmap second = Draw();
        const double middle = MeanOf(first, WIDTH / 2 - 20, HEIGHT / 2 - 20, WIDTH / 2 + 20, HEIGHT / 2 + 20);
        const double corner = MeanOf(first, 0, 0, 20, 20);
        int changed = 0;
        // Every fourth pixel in both directions, one in sixteen, is enough to tell moving grain
        // from a still picture.
        for (int y = 0; y < HEIGHT; y += 4)
            for (int x = 0; x < WIDTH; x += 4)
                changed += first.At(x, y) != second.At(x, y) ? 1 : 0;
        if (level == 0) {
            EXPECT_NEAR(corner, middle, 3.0);
            EXPECT_EQ(changed, 0);
        } else {
            // With a middle of 400, the corner has to be below 360.
            EXPECT_LT(corner, middle * 0.9);
            EXPECT_GT(changed, 1000);
        }
    }
}

TEST_F(RenderScene, PicturesReadSideBySideAreTheOnesAskedForLater) {
    TextureCache cache;
    const std::string colour = "textures/concrete_color.png";
    const std::string normal = "textures/concrete_normal.png";
    const std::string missing = "textures/no_such_picture.png";
    LogCapture log;
    // One picture is listed twice and one does not exist: the first must do no harm, the second
    // must log exactly one error.
    cache.Preload({{colour, TextureCache::Use::TiledColour},
                   {normal, TextureCache::Use::TiledData},
                   {missing, TextureCache::Use::Picture},
                   {colour, TextureCache::Use::TiledColour}});
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasError("textures/no_such_picture.png"));
    const Texture& read = cache.Get(colour, TextureCache::Use::TiledColour);
    EXPECT_EQ(read.width(), 256);
    // Colours are stored as sRGB and converted to linear when sampled. A normal map holds
    // directions, which that conversion would bend, so it has to be plain Rgba8.
    EXPECT_EQ(read.format(), Texture::Format::Srgba8);
    EXPECT_EQ(cache.Get(normal, TextureCache::Use::TiledData).format(), Texture::Format::Rgba8);
    // Each is read once: asking again, ahead or not, gives the same picture and no second error.
    cache.Preload({{colour, TextureCache::Use::TiledColour}, {missing, TextureCache::Use::Picture}});
    // Comparing addresses shows that it is the same texture object, which equal size and format
    // would not.
    EXPECT_EQ(&cache.Get(colour, TextureCache::Use::TiledColour), &read);
    EXPECT_EQ(&cache.Get(missing), &cache.white());
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(RenderScene, ASurfacesNormalAndRoughnessMapsAreOnePicture) {
    TextureCache cache;
    LogCapture log;
    EXPECT_TRUE(TextureCache::SurfaceMapsName("", "").empty());
    // The two paths are joined into one name, under which the cache keeps a single texture made
    // from both maps.
    const Texture& both =
        cache.Get(TextureCache::SurfaceMapsName("textures/plaster_normal.png", "textures/plaster_roughness.png"),
                  TextureCache::Use::TiledSurfaceMaps);
    EXPECT_EQ(both.width(), 256);
    EXPECT_EQ(both.format(), Texture::Format::Rgba8);
    // Either alone will do; a map that cannot be read is named, and the surface is drawn flat.
    EXPECT_EQ(
        cache.Get(TextureCache::SurfaceMapsName("", "textures/plaster_roughness.png"), TextureCache::Use::SurfaceMaps)
            .width(),
        256);
    // Checked before the broken pair is asked for, so the error found afterwards can only come
    // from that pair.
    EXPECT_EQ(log.ErrorCount(), 0);
    const Texture& broken =
        cache.Get(TextureCache::SurfaceMapsName("textures/plaster_normal.png", "textures/no_such_roughness.png"),
                  TextureCache::Use::TiledSurfaceMaps);
    // One unreadable map costs the whole pair: the plain white texture is returned even though the
    // normal map itself can be read.
    EXPECT_EQ(&broken, &cache.white());
    EXPECT_TRUE(log.HasError("textures/no_such_roughness.png"));
}
