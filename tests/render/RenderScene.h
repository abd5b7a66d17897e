/*
 * Gives each test a window, a renderer and a world, plus short calls that fill the world with
 * cameras, meshes, lights and canvas elements. A test builds its scene first and then calls Draw,
 * which starts new components, renders once and returns the pixels for the test to measure. The
 * Make calls return references to what they created, so a test can change one property and draw
 * again.
 */
#pragma once

#include "PictureChecks.h"
#include "support/TestWorld.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "render/Bitmap.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/QualitySettings.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

/// A fresh world drawn into a real 640×360 window (SDL's offscreen driver unless the environment picks another),
/// with helpers to build small scenes and to read the picture back.
class RenderScene : public ::testing::Test, protected PictureChecks {
protected:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 360;

    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. SDL picks its video
        // driver when video starts, so this comes before the window.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
        std::string error;
        window = Engine::Window::Create(
            {"render test", WIDTH, HEIGHT, Engine::WindowMode::Windowed, Engine::VsyncMode::Off, false}, error);
        ASSERT_TRUE(window) << error;
        renderer = Engine::Renderer::Create(*window, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests use both pointers
        // without checking them.
        ASSERT_TRUE(renderer) << error;
    }

    void TearDown() override {
        // The renderer was created from the window, so it goes first. If a test has moved it out,
        // the pointer is null and the reset does nothing.
        renderer.reset();
        window.reset();
    }

    Engine::Bitmap Draw() {
        // Draw never ticks the world, so components made since the last picture get their start
        // here.
        world.RunPendingStarts();
        renderer->Render();
        return window->ReadPixels();
    }

    Engine::Camera& MakeCamera(const glm::vec3& position, const glm::vec3& target) {
        Engine::GameObject& object = Engine::GameObject::Create("Camera");
        object.SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        object.transform().SetPosition(position);
        // The direction depends on where the camera stands, so the position is set first.
        object.transform().LookAt(target);
        return object.AddComponent<Engine::Camera>();
    }

    Engine::MeshRenderer& MakeMesh(const std::string& mesh, const glm::vec3& position, const glm::vec4& color,
                                   const glm::vec3& scale = glm::vec3(1.0f)) {
        Engine::GameObject& object = Engine::GameObject::Create(mesh);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.material().SetColor(color);
        return renderer;
    }

    Engine::Light& MakeLight(const glm::vec3& position, float intensity, float range) {
        Engine::GameObject& object = Engine::GameObject::Create("Light");
        object.transform().SetPosition(position);
        auto& light = object.AddComponent<Engine::Light>();
        light.SetIntensity(intensity);
        light.SetRange(range);
        return light;
    }

    /// A root canvas scaled from the 1920×1080 reference (a third here).
    Engine::GameObject& MakeCanvas(int sortingOrder = 0) {
        Engine::GameObject& object = Engine::GameObject::Create("Canvas");
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    /// An element by its lower-left corner and size in canvas units.
    Engine::GameObject& MakeElement(Engine::GameObject& parent, float x, float y, float width, float height) {
        Engine::GameObject& object = Engine::GameObject::Create("Element");
        object.SetParent(&parent, false);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // With both anchors on the parent's lower-left corner, the size delta is the element's
        // full size. The zero pivot makes the position that of its own lower-left corner: 0, 0,
        // 960, 1080 covers the left half of the reference canvas.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({width, height});
        return object;
    }

    // Ranges from 0 to 765; alpha is left out.
    static int Brightness(glm::u8vec4 pixel) { return pixel.r + pixel.g + pixel.b; }

    TestWorld world;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
};
