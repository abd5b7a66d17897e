#pragma once

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/ProjectSettings.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavigationWorld.h"
#include "physics/BoxCollider.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

/// A fresh world with navigation on the project's layers (Ground is 6, Interactive 9), and helpers that lay out a
/// level of boxes and place agents. Ticks at 60 frames per second.
class NavigationFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr int GROUND = 6;
    static constexpr int INTERACTIVE = 9;

    NavigationFixture() {
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
        Engine::ProjectSettings::Reload();
        navigation = &world.Install(std::make_unique<Engine::NavigationWorld>(world, Engine::NavigationSettings{}));
    }

    ~NavigationFixture() override { Engine::ProjectSettings::Reload(); }

    Engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             int layer = GROUND) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// A 20 × 20 m floor around the origin whose top is at height 0.
    void Floor() { Box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}); }

    /// The floor and a 2 m high wall along z = 0 from x = -10 to x = 6: the way from one side to the other
    /// goes round its end, near x = 6 to 10.
    void FloorAndWall() {
        Floor();
        Box("Wall", {-2.0f, 1.0f, 0.0f}, {16.0f, 2.0f, 0.4f});
    }

    Engine::NavMeshAgent& Agent(const std::string& name, const glm::vec3& feet) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.SetLayer(8);
        object.transform().SetPosition(feet);
        return object.AddComponent<Engine::NavMeshAgent>();
    }

    /// Ticks until the agent stops following a path, at most `maxFrames`; returns the frames ticked.
    int WalkUntilArrived(Engine::NavMeshAgent& agent, int maxFrames = 60 * 30) {
        int frames = 0;
        while (frames < maxFrames && (agent.pathPending() || agent.hasPath())) {
            world.Tick(FRAME);
            ++frames;
        }
        return frames;
    }

    static glm::vec3 Feet(const Engine::NavMeshAgent& agent) { return agent.transform().position(); }

    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    LogCapture log;
    TestWorld world;
    Engine::NavigationWorld* navigation = nullptr;
};
