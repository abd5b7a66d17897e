#include "Infrastructure/Services/ServiceLocator.h"

#include "core/Debug.h"
#include "core/TypeNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Infrastructure::Services {

namespace {

struct Slot {
    std::type_index type;
    std::shared_ptr<void> service;
};

/// The one table behind every ServiceLocator, in the order the services were first registered. It is process-wide
/// like the log, because any component of any scene reaches the services through it; the game empties it at quit.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}

} // namespace

ServiceLocator& ServiceLocator::Container() {
    static ServiceLocator container;
    return container;
}

std::shared_ptr<void> ServiceLocator::Find(std::type_index type) {
    const std::vector<Slot>& slots = Slots();
    auto found = std::find_if(slots.begin(), slots.end(), [type](const Slot& slot) { return slot.type == type; });
    return found != slots.end() ? found->service : nullptr;
}

void ServiceLocator::Store(std::type_index type, std::shared_ptr<void> service) {
    std::vector<Slot>& slots = Slots();
    auto found = std::find_if(slots.begin(), slots.end(), [type](const Slot& slot) { return slot.type == type; });
    if (found != slots.end())
        found->service = std::move(service);
    else
        slots.push_back({type, std::move(service)});
}

void ServiceLocator::ReportMissing(std::type_index type, std::string_view who) {
    Engine::Debug::LogError(fmt::format("{} needs the service {}, which is not registered; it goes on without it.", who,
                                        Engine::TypeNames::Of(type)));
}

void ServiceLocator::ShutDown() {
    std::vector<Slot> slots;
    slots.swap(Slots());
    // Newest first: a service may refer to one registered before it.
    while (!slots.empty())
        slots.pop_back();
}

} // namespace Infrastructure::Services
