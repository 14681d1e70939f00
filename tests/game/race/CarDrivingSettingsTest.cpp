// The shared driving constants are checked when they load: nothing the model divides by may
// be zero, and the ranges it draws from must be ordered.
#include "game/core/ContentFixture.h"
#include "game/race/CarDrivingSettings.h"
#include "game/race/input/ControllerSettings.h"

#include <gtest/gtest.h>

namespace Korvella::Core {
namespace {

TEST(CarDrivingSettings, TheAuthoredAssetLoadsWithItsCurve) {
    auto settings = engine::Assets::Read<CarDrivingSettings>("CarDrivingSettings");
    EXPECT_FLOAT_EQ(settings.extraSpeedCurve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(settings.extraSpeedCurve.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(settings.maxSpeed, 12);
}

TEST(CarDrivingSettings, FaultsAreNamedByField) {
    ContentFolder content;
    struct Case {
        const char* json;
        const char* field;   // nullptr: accepted
    };
    const Case cases[] = {
        {R"({})", nullptr},
        {R"({"timeToMaxExtraSpeed": 0})", "timeToMaxExtraSpeed"},
        {R"({"maxSpeed": 0})", "maxSpeed"},
        {R"({"extraMaxSpeed": -1})", "extraMaxSpeed"},
        {R"({"skidFrom": 0.8, "skidTo": 0.5})", "skidTo"},
        {R"({"skidFrom": 0.6, "skidTo": 0.6})", nullptr},   // no grip ramp: the model gives no side grip
        {R"({"rubberBandingGap": {"rangeOrFixed": "Range", "minValue": 3, "maxValue": 1}})", "rubberBandingGap"},
        {R"({"droneSpeedMultiplier": {"rangeOrFixed": "Range", "minValue": 1, "maxValue": 0}})", "droneSpeedMultiplier"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        content.Write("CarDrivingSettings", c.json);
        try {
            engine::Assets::Read<CarDrivingSettings>("CarDrivingSettings");
            EXPECT_EQ(c.field, nullptr);
        } catch (const engine::AssetError& e) {
            ASSERT_NE(c.field, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("field '") + c.field), std::string::npos) << e.what();
        }
    }
    content.Write("ControllerSettings", R"({"fullAxisTime": -1})");
    EXPECT_THROW(engine::Assets::Read<ControllerSettings>("ControllerSettings"), engine::AssetError);
}

} // namespace
} // namespace Korvella::Core
