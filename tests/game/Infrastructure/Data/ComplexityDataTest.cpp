/*
 * Checks that data built from a difficulty preset takes over its six numbers and logs one line
 * about them on creation.
 */
#include "StaticData/ComplexityData.h"
#include "StaticData/ComplexityLevel.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(ComplexityData, CopiesThePresetAndLogsItsNumbers) {
    LogCapture log;
    // The six numbers all differ, so a mix-up of two fields, such as 60 and 12.25, fails a check.
    const StaticData::ComplexityLevel preset{1.5f, 4.0f, 60.0f, 12.25f, 6.0f, 5.0f, "complexity_hard"};
    const StaticData::ComplexityData data(preset);
    EXPECT_EQ(data.WalkingSpeed, 1.5f);
    EXPECT_EQ(data.RunningSpeed, 4.0f);
    EXPECT_EQ(data.LookingAngle, 60.0f);
    EXPECT_EQ(data.LookingDistance, 12.25f);
    EXPECT_EQ(data.HearingRadius, 6.0f);
    EXPECT_EQ(data.CooldownTime, 5.0f);

    // Distance before angle; the cool-down is not logged.
    const auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Created:1.5 4 12.25 60 6");
}
