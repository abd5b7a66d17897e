#include "Infrastructure/Services/ServiceLocator.h"

#include <gtest/gtest.h>

using Infrastructure::Services::IService;
using Infrastructure::Services::ServiceLocator;

namespace {

class IClock : public IService {};
class Clock final : public IClock {};
class Other final : public IService {};

class Registry : public ::testing::Test {
protected:
    ~Registry() override { ServiceLocator::ShutDown(); }
};

} // namespace

TEST_F(Registry, ContainerIsOneObjectAndEveryRegistrySeesTheSameSlots) {
    EXPECT_EQ(&ServiceLocator::Container(), &ServiceLocator::Container());
    auto clock = std::make_shared<Clock>();
    ServiceLocator::Container().RegisterService<IClock>(clock);
    ServiceLocator second;
    EXPECT_EQ(second.GetService<IClock>(), clock.get());
}

TEST_F(Registry, TheSlotIsTheExactTypeRegisteredUnder) {
    ServiceLocator::Container().RegisterService<IClock>(std::make_shared<Clock>());
    EXPECT_NE(ServiceLocator::Container().GetService<IClock>(), nullptr);
    EXPECT_EQ(ServiceLocator::Container().GetService<Clock>(), nullptr);
    EXPECT_EQ(ServiceLocator::Container().GetService<Other>(), nullptr);
}

TEST_F(Registry, RegisteringAgainReplacesAndShutDownEmptiesEverySlot) {
    auto first = std::make_shared<Clock>();
    auto second = std::make_shared<Clock>();
    ServiceLocator::Container().RegisterService<IClock>(first);
    ServiceLocator::Container().RegisterService<IClock>(second);
    EXPECT_EQ(ServiceLocator::Container().GetService<IClock>(), second.get());
    ServiceLocator::ShutDown();
    EXPECT_EQ(ServiceLocator::Container().GetService<IClock>(), nullptr);
}
