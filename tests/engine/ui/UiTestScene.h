/*
 * Builds small UI hierarchies in code, without a scene file. MakeButton builds on MakePanel and
 * that on MakeElement, while MakeCanvas makes the root they hang from. GameObject::Create is given
 * no world, so the world member has to exist before a helper runs.
 */
#pragma once

#include "core/GameObject.h"
#include "core/World.h"
#include "support/TestWorld.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

/// A fresh world with a 1920×1080 screen and an event system; helpers place elements by their lower-left corner
/// and size in canvas units, so expected rectangles read straight off the numbers.
class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() {
        Engine::Canvas::SetScreenSize(1920, 1080);
        // The members are initialised before this body runs, so the new object has a world to go
        // into and the pointer is not reset to null afterwards.
        events = &Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    }
    // The screen size is static, so a test that changes it must not pass it on to the next.
    ~UiTestScene() override { Engine::Canvas::SetScreenSize(1920, 1080); }

    Engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    /// A child element anchored at its parent's lower-left corner.
    Engine::GameObject& MakeElement(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                                    float height) {
        auto& object = Engine::GameObject::Create(name);
        object.SetParent(&parent, false);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // With both anchors on one point the size delta is the full size, and with the pivot in
        // the corner the position is that of the lower-left corner: 100, 100, 200, 200 covers 100
        // to 300 on both axes.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({width, height});
        return object;
    }

    // The Image is the graphic that the raycaster can hit; a bare element has none.
    Engine::GameObject& MakePanel(Engine::GameObject& parent, const std::string& name, float x, float y, float width,
                                  float height) {
        Engine::GameObject& object = MakeElement(parent, name, x, y, width, height);
        object.AddComponent<Engine::Image>();
        return object;
    }

    Engine::Button& MakeButton(Engine::GameObject& parent, const std::string& name, float x, float y,
                               float width = 200.0f, float height = 80.0f) {
        Engine::GameObject& object = MakePanel(parent, name, x, y, width, height);
        return object.AddComponent<Engine::Button>();
    }

    TestWorld world;
    Engine::EventSystem* events = nullptr;
};
