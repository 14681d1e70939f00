// The mini-map line over the whole track and the camera shake that follows the player's
// extra speed.
#include "game/race/RaceFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/race/hud/ExtraSpeedEffectManager.h"
#include "game/race/hud/MiniMap.h"

namespace Korvella::Core::testing {
namespace {

// Draws a straight 400-point road as a map line and checks that every line point sits midway
// between the band's edges and that the camera is centred and sized to show them all. The second
// test follows a player car's extra speed into the camera's noise gain, then samples the noise by
// itself.
TEST(MiniMap, TheLineRunsThroughTheMiddleOfTheTrackBandAndItsCameraShowsAllOfIt) {
    engine::testing::World world;
    auto& object = engine::GameObject::Create("Mini Map");
    auto& map = object.AddComponent<MiniMap>();
    auto& line = object.AddComponent<engine::LineRenderer>();
    map.lineRenderer = &line;
    map.lineWidth = 2;
    auto& camera = engine::GameObject::Create("Mini Map Camera").AddComponent<engine::Camera>();
    camera.rect = {0.8f, 0.5f, 0.1f, 0.3f};
    map.mapCamera = &camera;
    auto road = StraightRoad(400);
    // With the right edge at x = 3, the middle moves to (-1 + 3) / 2 = 1, so a line that ignored
    // the edges would miss the point checked below.
    road[10].trackPointLeft = {-1, 10, 0};   // a lopsided band
    map.DrawMiniMap(road);
    ASSERT_EQ(line.positionCount(), 400);
    EXPECT_EQ(line.GetPosition(10), glm::vec3(1, 10, 0));
    EXPECT_EQ(line.GetPosition(399), glm::vec3(0, 399, 0));
    EXPECT_EQ(line.startWidth, 2);
    EXPECT_EQ(line.endWidth, 2);
    // The points run from y = 0 to 399, so the centre is 199.5. The orthographic size is half the
    // view's height and must be at least that; the upper bound keeps the margin small.
    EXPECT_FLOAT_EQ(camera.transform().localPosition.y, 199.5f);
    EXPECT_GE(camera.orthographicSize, 199.5f);
    EXPECT_LE(camera.orthographicSize, 230.0f);

    map.DrawMiniMap({});   // no road: an empty line, the camera stays
    EXPECT_EQ(line.positionCount(), 0);
}

class SpeedEffectsTest : public RaceTest {};

TEST_F(SpeedEffectsTest, ThePlayerCameraShakesWithTheExtraSpeedUnclamped) {
    auto& effects = manager->gameObject().AddComponent<ExtraSpeedEffectManager>();
    effects.trackManager = manager;
    // The effect has to wait quietly without a player and set itself up in a later frame once one
    // exists.
    world.Frames(3);
    EXPECT_FALSE(effects.initialised);   // no player car yet
    Car& player = MakeCar(true);
    Car::player = &player;
    Car::hasPlayer = true;
    world.Frames(2);
    ASSERT_TRUE(effects.initialised);
    EXPECT_EQ(manager->playerCam.noise.frequencyGain, 10);
    struct Case { float extraSpeed, gain; };
    // The gain is ten times the extra speed, and 1.5 giving 15 shows that it is not capped at 1.
    for (Case c : {Case{0, 0}, Case{0.5f, 5}, Case{1.5f, 15}}) {
        player.extraSpeedEffectsT = c.extraSpeed;
        world.Frame();
        EXPECT_FLOAT_EQ(manager->playerCam.noise.amplitudeGain, c.gain) << c.extraSpeed;
    }
    // With its default gains the noise must not move the camera at all.
    CameraNoise still;
    EXPECT_EQ(still.Offset(3.7f), glm::vec2(0, 0));
    CameraNoise shaking{15, 10};
    // Uses the largest gain from above and samples two seconds, checking each axis against its
    // bound.
    for (float t = 0; t < 2; t += 0.05f) {
        glm::vec2 offset = shaking.Offset(t);
        EXPECT_LE(std::abs(offset.x), CameraNoise::amplitude * 15 * 1.5f);
        EXPECT_LE(std::abs(offset.y), CameraNoise::amplitude * 15 * 1.5f);
    }
    EXPECT_NE(shaking.Offset(0.33f), shaking.Offset(0.66f));
}

} // namespace
} // namespace Korvella::Core::testing
