#pragma once

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

/// A fresh world with helpers that place colliders; ticks at 60 frames per second.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    Engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    Engine::BoxCollider& Trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        Engine::BoxCollider& box = Box(name, position, size);
        box.SetIsTrigger(true);
        return box;
    }

    /// A 40 × 40 m floor whose top is at height 0.
    Engine::BoxCollider& Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

    /// A 2 m tall, 0.5 m radius controller standing with its feet at `feet`.
    Engine::CharacterController& Controller(const std::string& name, const glm::vec3& feet) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.transform().SetPosition(feet);
        auto& controller = object.AddComponent<Engine::CharacterController>();
        controller.SetCenter({0.0f, 1.0f, 0.0f});
        return controller;
    }

    /// Moves the controller by `perFrame` for `frames` frames, ticking the world before each move.
    void Walk(Engine::CharacterController& controller, const glm::vec3& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(FRAME);
            controller.Move(perFrame);
        }
    }

    static glm::vec3 Feet(const Engine::CharacterController& controller) { return controller.transform().position(); }

    TestWorld world;
};
