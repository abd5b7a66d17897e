#include "Infrastructure/Services/ServiceLocator.h"

namespace Infrastructure::Services {

ServiceLocator& ServiceLocator::Container() {
    if (!_instance)
        _instance = std::make_unique<ServiceLocator>();
    return *_instance;
}

std::vector<std::function<void()>>& ServiceLocator::ClearFunctions() {
    static std::vector<std::function<void()>> clearers;
    return clearers;
}

void ServiceLocator::ShutDown() {
    std::vector<std::function<void()>> clearers;
    clearers.swap(ClearFunctions());
    for (auto clear = clearers.rbegin(); clear != clearers.rend(); ++clear)
        (*clear)();
}

} // namespace Infrastructure::Services
