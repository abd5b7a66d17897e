#pragma once

#include "core/World.h"
#include "input/InputActionAsset.h"
#include "input/InputSystem.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

/// A fresh world with its input module (devices at rest, nothing queued), and helpers to read action assets from
/// JSON text and to run frames.
class InputTestWorld : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Tick(FRAME);
    }

    /// The asset the text describes; a test failure (and null) when it does not read.
    static std::unique_ptr<Engine::InputActionAsset> Read(std::string_view json) {
        std::string error;
        auto asset = Engine::InputActionAsset::FromJson(json, "input/test.json", error);
        EXPECT_TRUE(asset) << error;
        return asset;
    }

    LogCapture log;
    TestWorld world;
    Engine::InputSystem& inputSystem{*world.Find<Engine::InputSystem>()};
};
