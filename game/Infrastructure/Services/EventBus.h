#pragma once

#include "Infrastructure/Services/IService.h"

namespace Infrastructure::Services {

/// Named events that dialogue answers raise and level data listens to.
class EventBus final : public IService {
public:
    EventBus() = default;
};

} // namespace Infrastructure::Services
