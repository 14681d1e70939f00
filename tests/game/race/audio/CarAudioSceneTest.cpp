// The race as the game loads it: the player's car alone is heard, and its engine answers the thumb.
#include "game/core/SceneFlowFixture.h"

#include "engine/core/Input.h"
#include "game/race/Car.h"
#include "game/race/TrackManager.h"
#include "game/race/audio/CarAudio.h"
#include "game/race/codriver/CoDriver.h"

namespace Korvella::Core::testing {
namespace {

class CarAudioSceneTest : public SceneFlowTest {};

TEST_F(CarAudioSceneTest, OnlyThePlayersCarSoundsAndItsEngineAnswersTheThumb) {
    world.LoadScene("Splash");
    // Splash has to give way to Gameplay by itself within this time; everything below needs the
    // race scene, hence the assertion.
    world.RunFor(4.1);
    ASSERT_EQ(world.ActiveScene(), "Gameplay");
    world.Frames(10);
    auto* manager = TrackManager::instance.lock();
    ASSERT_NE(manager, nullptr);
    for (Car* car : manager->cars) {
        SCOPED_TRACE(car->driverName);
        ASSERT_NE(car->carAudio.lock(), nullptr);
        // Computer cars carry the component too, but theirs must stay uninitialised.
        EXPECT_EQ(car->carAudio->initialised, car->isPlayer);
    }
    CarAudio& engine = *manager->player->carAudio.lock();
    EXPECT_EQ(engine.audioSources.size(), 6u);
    EXPECT_NE(CoDriver::instance.lock(), nullptr) << "the race's co-driver is listening";

    glm::vec2 middle{float(engine::Screen::width) / 2, float(engine::Screen::height) / 3};
    engine::Input::FeedPointerDown(0, middle);
    world.RunFor(1);
    EXPECT_EQ(engine.state, CarAudioSourceID::Accelerating);
    // Half the time held is enough, which leaves room for the start of the press.
    EXPECT_GT(engine.accelerateElapsedTime, 0.5f);
    engine::Input::FeedPointerUp(0, middle);
    world.RunFor(1.5);
    // Only the two powered states are ruled out. Whether the engine is decelerating, stopping or
    // idling by now depends on the speed the car has left.
    EXPECT_NE(engine.state, CarAudioSourceID::Accelerating);
    EXPECT_NE(engine.state, CarAudioSourceID::TopGear);
}

} // namespace
} // namespace Korvella::Core::testing
