#pragma once

namespace Infrastructure::Services {

/// Marks a type under which a service can be registered with the ServiceLocator.
class IService {
public:
    virtual ~IService() = default;
};

} // namespace Infrastructure::Services
