// A car's particles: dirt off tarmac and exhaust while powered on the player's car only, the
// first five seconds of tarmac dust, the theme's colours per road section, the one-shots.
#include "game/race/CarParticles.h"

#include "RaceFixture.h"

#include "game/race/SurfaceDetector.h"
#include "game/track/TrackThemeData.h"

namespace Korvella::Core::testing {
namespace {

// The tests set a car's inputs directly and call Step by hand, so no physics or driving gets in
// between.
class CarParticlesTest : public RaceTest {
protected:
    CarParticles& Fx(Car& car) { return *car.carParticles.lock(); }
    // The surface is written to the car's detector, not to the car itself, while the power is a
    // flag on the car.
    static void On(Car& car, Surface surface, bool powered) {
        car.surfaceDetector->mySurface = surface;
        car.powerOn = powered;
    }
    // Playing asks that all of a group's systems run and Stopped that none do. They are not
    // opposites: a group that is half running fails both, so a partly switched group can't slip
    // through. An empty group passes both.
    static bool Playing(const CarParticles::Systems& systems) {
        for (auto& s : systems)
            if (!s->isPlaying()) return false;
        return true;
    }
    static bool Stopped(const CarParticles::Systems& systems) {
        for (auto& s : systems)
            if (s->isPlaying()) return false;
        return true;
    }
    // Fifty of these steps make the five seconds of tarmac dust.
    static constexpr float dt = 0.1f;
};

TEST_F(CarParticlesTest, DirtAndExhaustFollowSurfaceAndPowerOnThePlayersCarOnly) {
    Car& player = MakeCar(true);
    Car& ai = MakeCar(false, {2, 10});
    CarParticles& fx = Fx(player);
    EXPECT_TRUE(fx.isPlayer);
    // The small coloured trail already plays before any Step, and again on the player's car only.
    EXPECT_TRUE(Playing(fx.dustTrailSmallColor));
    EXPECT_TRUE(Stopped(Fx(ai).dustTrailSmallColor));

    struct Case { Surface surface; bool powered, dirt, spray, exhaust; };
    // Dirt needs a surface other than tarmac, exhaust needs power, and the spray needs both.
    // Unpowered on Road therefore gives dirt alone, and powered on Tarmac gives exhaust alone.
    for (Case c : {Case{Surface::Road, true, true, true, true}, Case{Surface::Road, false, true, false, false},
                   Case{Surface::Tarmac, true, false, false, true}, Case{Surface::Track, true, true, true, true},
                   Case{Surface::Tarmac, false, false, false, false}}) {
        // The last digit is the power and the rest is the surface's number, so a failure names its
        // case.
        SCOPED_TRACE(int(c.surface) * 10 + c.powered);
        // Both cars get the same inputs, so the computer car's silence can come only from its not
        // being the player.
        for (Car* car : {&player, &ai}) {
            On(*car, c.surface, c.powered);
            Fx(*car).Step(dt);
        }
        EXPECT_EQ(Playing(fx.dirtParticles), c.dirt);
        EXPECT_EQ(Playing(fx.dirtAndPowerOnParticles), c.spray);
        EXPECT_EQ(Playing(fx.powerOnParticles), c.exhaust);
        EXPECT_TRUE(Stopped(Fx(ai).dirtParticles));
        EXPECT_TRUE(Stopped(Fx(ai).dirtAndPowerOnParticles));
        EXPECT_TRUE(Stopped(Fx(ai).powerOnParticles));
    }
    // Off screen counts as unpowered.
    On(player, Surface::Road, true);
    // The power flag is still on from the line above, so being off screen alone has to stop the
    // exhaust.
    player.onScreen = false;
    fx.Step(dt);
    EXPECT_TRUE(Stopped(fx.powerOnParticles));
}

TEST_F(CarParticlesTest, TarmacDustShowsForTheFirstFiveSecondsOnTarmac) {
    Car& player = MakeCar(true);
    CarParticles& fx = Fx(player);
    // Starting off tarmac makes the five seconds run from a known change of surface.
    On(player, Surface::Road, false);
    fx.Step(dt);
    EXPECT_TRUE(Stopped(fx.dustTarmac));
    On(player, Surface::Tarmac, false);
    // 49 steps are 4.9 s, just short of the end. The two after the check make 5.1 s, so rounding
    // in the sum at exactly 5 s can't decide the result.
    for (int i = 0; i < 49; ++i) fx.Step(dt);
    EXPECT_TRUE(Playing(fx.dustTarmac));
    fx.Step(dt);
    fx.Step(dt);
    EXPECT_TRUE(Stopped(fx.dustTarmac));
    // Leaving tarmac and coming back starts the five seconds again.
    On(player, Surface::Road, false);
    fx.Step(dt);
    On(player, Surface::Tarmac, false);
    fx.Step(dt);
    EXPECT_TRUE(Playing(fx.dustTarmac));
}

TEST_F(CarParticlesTest, ANewSectionRecoloursTheDustAtOnce) {
    auto grass = std::make_shared<TrackThemeData>(), sand = std::make_shared<TrackThemeData>();
    grass->roadColor = {0, 1, 0, 1}, grass->moundLayer1 = {0, 0.5f, 0, 1}, grass->rocks1 = {0.5f, 0.5f, 0.5f, 1};
    sand->roadColor = {1, 0.8f, 0, 1}, sand->moundLayer1 = {0.9f, 0.7f, 0, 1}, sand->dustTrailRoadSmallColor = {1, 1, 0.5f, 1};
    // Points 0 to 199 are grass and the rest sand. The car starts in the grass part and is later
    // moved to y 250, well inside the sand.
    for (auto& p : manager->roadPoints) p.theme = p.index < 200 ? grass : sand;
    Car& player = MakeCar(true);
    CarParticles& fx = Fx(player);
    fx.Step(dt);
    EXPECT_EQ(fx.dirtTrailColor[0]->main.startColor, grass->roadColor);
    EXPECT_EQ(fx.dustTrailSmallColor[0]->main.startColor, grass->roadColor);
    EXPECT_EQ(fx.dustTrailColor[0]->main.startColor, grass->moundLayer1);
    EXPECT_EQ(fx.rocks1[0]->main.startColor, grass->rocks1);
    player.transform().SetPosition({0, 250, 0});
    // A single step after the move must be enough, with no fade from the old colours.
    fx.Step(dt);
    EXPECT_EQ(fx.dirtTrailColor[0]->main.startColor, sand->roadColor);
    EXPECT_EQ(fx.dustTrailColor[0]->main.startColor, sand->moundLayer1);
    // The tarmac dust takes dustTrailRoadSmallColor, while the small trail checked above takes
    // roadColor, so the names don't show which colour goes where.
    EXPECT_EQ(fx.dustTarmacColor[0]->main.startColor, sand->dustTrailRoadSmallColor);
}

TEST_F(CarParticlesTest, OneShotsAndTogglesTheCarCalls) {
    Car& player = MakeCar(true);
    Car& ai = MakeCar(false, {2, 10});
    CarParticles& fx = Fx(player);
    fx.NitroExplosion();
    EXPECT_TRUE(fx.nitroExplosionParticles->isPlaying());
    // The nitro particles run until they are switched off, so both directions are checked.
    fx.PlayNitroParticles(true);
    EXPECT_TRUE(fx.nitroParticles->isPlaying());
    fx.PlayNitroParticles(false);
    EXPECT_FALSE(fx.nitroParticles->isPlaying());
    fx.PlayExplosion();
    EXPECT_TRUE(Playing(fx.explosionParticles));
    fx.DoOilParticles(true);
    // The same call goes to both cars, so the choice of whether to show the oil is made inside the
    // particles and not left to the caller.
    Fx(ai).DoOilParticles(true);
    EXPECT_TRUE(fx.oilParticles->isPlaying());
    EXPECT_FALSE(Fx(ai).oilParticles->isPlaying());   // oil shows on the player's car only
}

} // namespace
} // namespace Korvella::Core::testing
