/*
 * Checks the service registry: what a slot is keyed by, who owns a service, and what happens when
 * one is replaced or missing. The slots are shared by all ServiceLocator objects, so the fixture
 * empties them after each test. GetService gives a plain pointer that does not keep the service
 * alive, while Share gives an owning one.
 */
#include "Infrastructure/Services/ServiceLocator.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using Infrastructure::Services::IService;
using Infrastructure::Services::ServiceLocator;

namespace {

class IClock : public IService {};
class Clock final : public IClock {};
class Other final : public IService {};

class Registry : public ::testing::Test {
protected:
    // Runs even when an assertion ends a test early, so no registration leaks into the next test.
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
    // Clock derives from IClock, yet asking for it finds nothing: the lookup goes by the type
    // named at registration and not by the object's own type.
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

// The game states keep the services they were built with; a second registration must not free those under them.
TEST_F(Registry, AHeldServiceOutlivesARegistrationThatReplacesIt) {
    auto first = std::make_shared<Clock>();
    std::weak_ptr<Clock> firstLife = first;
    // Moved in, so the test keeps no owner of its own. Otherwise the object could not expire at
    // the end.
    ServiceLocator::Container().RegisterService<IClock>(std::move(first));
    std::shared_ptr<IClock> held = ServiceLocator::Container().Share<IClock>();
    ServiceLocator::Container().RegisterService<IClock>(std::make_shared<Clock>());
    EXPECT_FALSE(firstLife.expired());
    EXPECT_NE(ServiceLocator::Container().GetService<IClock>(), held.get());
    // The registry has already let go of the first clock, so this drops its last owner.
    held.reset();
    EXPECT_TRUE(firstLife.expired());
}

TEST_F(Registry, RequireNamesWhoAskedAndGivesNothingForAMissingService) {
    LogCapture log;
    EXPECT_EQ(ServiceLocator::Container().Require<Other>("SaveProgressTrigger on 'Room_1/Checkpoint'"), nullptr);
    EXPECT_TRUE(log.HasError("SaveProgressTrigger on 'Room_1/Checkpoint'"));
    EXPECT_TRUE(log.HasError("Other"));
    ServiceLocator::Container().RegisterService<Other>(std::make_shared<Other>());
    EXPECT_NE(ServiceLocator::Container().Require<Other>("anyone"), nullptr);
    // One error in total: the message for the missing service holds both the asker and the type,
    // and the successful call adds none.
    EXPECT_EQ(log.ErrorCount(), 1);
}
