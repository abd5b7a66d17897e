#pragma once

#include <string>

namespace Engine {

/// Progress of a scene load. `isDone` turns true on a later frame, after the new scene's objects have run
/// Awake, OnEnable and Start. A load that cannot be done sets `failed` with a message and never completes.
struct AsyncOperation {
    std::string sceneName;
    bool isDone = false;
    bool failed = false;
    std::string error;
    float progress() const { return isDone ? 1.0f : 0.0f; }
};

} // namespace Engine
