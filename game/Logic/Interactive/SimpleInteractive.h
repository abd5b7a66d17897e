#pragma once

#include "Logic/Interactive/BaseInteractive.h"

#include <string>

namespace Logic::Interactive {

/// A usable object whose use is only what the level binds to its OnSelect (a light switch, a bell).
class SimpleInteractive : public BaseInteractive {
public:
    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<SimpleInteractive>& type);

private:
    std::string _nameKey;
};

} // namespace Logic::Interactive
