#pragma once

#include "Infrastructure/Services/IService.h"

#include "Infrastructure/Services/ICoroutineRunner.h"

namespace Infrastructure::Services {

/// Plays spoken lines one after another and shows their subtitles; its queue routine runs on the start-up component.
class DialogueService final : public IService {
public:
    explicit DialogueService(ICoroutineRunner& coroutineRunner) : _coroutineRunner(coroutineRunner) {}

private:
    ICoroutineRunner& _coroutineRunner;
};

} // namespace Infrastructure::Services
