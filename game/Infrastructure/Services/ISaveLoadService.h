#pragma once

#include "Infrastructure/Services/IService.h"

#include <memory>

namespace Infrastructure::Data {
class PlayerProgress;
}

namespace Infrastructure::Services {

class ISaveLoadService : public IService {
public:
    /// The current record; null until the start-up has loaded or created one.
    virtual Data::PlayerProgress* Progress() = 0;
    virtual void SetProgress(std::shared_ptr<Data::PlayerProgress> progress) = 0;
    virtual void SaveProgress() = 0;
    /// A new record read from the store; null when nothing (readable) is stored.
    virtual std::shared_ptr<Data::PlayerProgress> LoadProgress() = 0;
    virtual void ResetProgress() = 0;
};

} // namespace Infrastructure::Services
