#pragma once

#include "core/Routine.h"

namespace Infrastructure::Services {

/// Something that runs routines for plain objects: the routine's first step runs inside StartCoroutine, the
/// frame loop resumes it, and it stops when it ends or when the runner's object is destroyed.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    virtual Engine::Coroutine StartCoroutine(Engine::Routine routine) = 0;
};

} // namespace Infrastructure::Services
