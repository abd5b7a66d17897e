#pragma once

#include "Infrastructure/Services/IService.h"

#include <concepts>
#include <memory>
#include <string_view>
#include <typeindex>

namespace Infrastructure::Services {

/// The game's service registry: one slot per exact service type, shared by every ServiceLocator object. A service
/// registered as IGameFactory is found by GetService<IGameFactory>() only, not by its class.
///
/// The registry holds a share in each service; whoever keeps a service beyond one call (the game states) holds a
/// share of its own (Share), so registering a type again never frees a service that is still held. The game empties
/// the registry at quit (ShutDown), before the world goes, so no service outlives the objects it refers to.
class ServiceLocator {
public:
    static ServiceLocator& Container();

    /// Stores the implementation in the slot of TService, replacing what was there (held shares stay alive).
    template <typename TService>
        requires std::derived_from<TService, IService>
    void RegisterService(std::shared_ptr<TService> implementation) {
        Store(typeid(TService), std::move(implementation));
    }

    /// The content of the slot of TService; null when nothing was registered under exactly that type.
    template <typename TService>
        requires std::derived_from<TService, IService>
    TService* GetService() const {
        return Share<TService>().get();
    }

    /// A share in the service of TService, for a holder that keeps it; null when there is none.
    template <typename TService>
        requires std::derived_from<TService, IService>
    std::shared_ptr<TService> Share() const {
        // The slot of TService only ever holds a TService, stored under that exact type.
        return std::static_pointer_cast<TService>(Find(typeid(TService)));
    }

    /// The service of TService, or null after an error in the log naming the service and `who` needed it: a
    /// missing service is one clear message, and the caller skips what it cannot do without it.
    template <typename TService>
        requires std::derived_from<TService, IService>
    TService* Require(std::string_view who) const {
        TService* service = GetService<TService>();
        if (!service)
            ReportMissing(typeid(TService), who);
        return service;
    }

    /// Empties every slot, newest first: the end of the game, and a fresh start for tests.
    static void ShutDown();

private:
    static std::shared_ptr<void> Find(std::type_index type);
    static void Store(std::type_index type, std::shared_ptr<void> service);
    static void ReportMissing(std::type_index type, std::string_view who);
};

} // namespace Infrastructure::Services
