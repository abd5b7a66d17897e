#pragma once

#include "animation/AnimationSystem.h"
#include "animation/AnimationTypes.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

/// A fresh world with its animation module, the game's assets as the asset folder and the time scale at 1.
class AnimationFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    AnimationFixture() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
        Engine::RegisterAnimationTypes(Engine::TypeRegistry::Instance());
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
        Engine::AssetDatabase::Clear();
        Engine::Time::SetTimeScale(1.0f);
    }

    ~AnimationFixture() override { Engine::AssetDatabase::Clear(); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Tick(FRAME);
    }

    /// Ticks until `seconds` of game time have passed (at a time scale of 1).
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / FRAME + 0.5)); }

    LogCapture log;
    TestWorld world;
};
