#pragma once

#include "Infrastructure/Services/IService.h"

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

namespace Infrastructure::Services {

/// The process-wide service registry: one static slot per exact service type. A service registered as
/// IGameFactory is found by GetService<IGameFactory>() only, not by its class. Services live until the end
/// of the run (or ShutDown).
class ServiceLocator {
public:
    static ServiceLocator& Container();

    /// Stores the implementation in the slot of TService, replacing what was there.
    template <typename TService>
        requires std::derived_from<TService, IService>
    void RegisterService(std::shared_ptr<TService> implementation) {
        if (!Implementation<TService>::ServiceInstance && implementation)
            ClearFunctions().push_back([] { Implementation<TService>::ServiceInstance.reset(); });
        Implementation<TService>::ServiceInstance = std::move(implementation);
    }

    /// The content of the slot of TService; null when nothing was registered under exactly that type.
    template <typename TService>
        requires std::derived_from<TService, IService>
    TService* GetService() const {
        return Implementation<TService>::ServiceInstance.get();
    }

    /// Empties every slot, newest first: the end of the run, and a fresh start for tests.
    static void ShutDown();

private:
    template <typename TService>
    struct Implementation {
        static inline std::shared_ptr<TService> ServiceInstance;
    };
    static std::vector<std::function<void()>>& ClearFunctions();

    static inline std::unique_ptr<ServiceLocator> _instance;
};

} // namespace Infrastructure::Services
