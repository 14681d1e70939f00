// The tints over a car: a hit fades out red, low health flashes faster the lower it is, and a
// heal or a nitro charge glows over the flashing until it fades.
#include "game/race/CarDamageIndicator.h"

#include "RaceFixture.h"

#include "engine/core/Assets.h"
#include "game/race/CarBody.h"

namespace Korvella::Core::testing {
namespace {

// Checks the tints by stepping the indicator by hand in frames of 10 ms, with a real car model
// behind it. The car's health decides whether and how fast the flash sprites toggle, while hits,
// heals and nitro share one pair of fading sprites. Run advances time and counts the toggles, so a
// test can measure the flash rate without knowing its timer. The fixture dresses the car before it
// takes the indicator, so the sprites already have the model's shapes.
class CarDamageIndicatorTest : public RaceTest {
protected:
    CarDamageIndicatorTest() {
        car = &MakeCar(false);
        car->SetModel(*model);
        tints = car->carDamageIndicator.lock();
    }
    // Runs `seconds` of frames of 10 ms and counts the flash's toggles.
    int Run(float seconds) {
        int toggles = 0;
        // The half rounds to the nearest frame; plain truncation could lose one when the product
        // falls just under a whole number.
        for (int i = 0; i < int(seconds * 100 + 0.5f); ++i) {
            bool was = tints->flashOn;
            tints->Step(0.01f);
            // Going on and going off both count, so one full blink is two toggles.
            toggles += tints->flashOn != was;
        }
        return toggles;
    }
    float DamageAlpha() const { return tints->bodyDamageSprite->color.a; }
    bool FlashShown() const { return tints->bodyFlashSprite->gameObject().activeSelf(); }

    // Member initialisers run before the constructor's body, so the model is loaded by the time
    // SetModel reads it.
    std::shared_ptr<const CarBodyData> model = engine::Assets::Load<CarBodyData>("Cars/Comet");
    Car* car = nullptr;
    CarDamageIndicator* tints = nullptr;
};

TEST_F(CarDamageIndicatorTest, TheModelsShapesLieReadyOverTheBodyAndWindow) {
    ASSERT_NE(tints, nullptr);
    EXPECT_TRUE(tints->gotCar);
    EXPECT_EQ(tints->threshold, 50);
    CarBody& body = *car->carBody.lock();
    EXPECT_EQ(tints->bodyDamageSprite->sprite, body.bodyRenderer->sprite);
    EXPECT_EQ(tints->windowDamageSprite->sprite, body.windowRenderer->sprite);
    EXPECT_EQ(tints->bodyDamageSprite->transform().localScale.x, 1.1f);
    EXPECT_GT(tints->bodyDamageSprite->sortingOrder, body.bodyRenderer->sortingOrder);
    EXPECT_GT(tints->windowDamageSprite->sortingOrder, body.windowRenderer->sortingOrder);
    EXPECT_EQ(tints->bodyDamageSprite->color, (engine::Color{1, 0, 0, 0}));
    EXPECT_TRUE(tints->bodyDamageSprite->gameObject().activeSelf());
    EXPECT_FALSE(FlashShown());
    // The flash keeps a constant alpha and blinks by switching its object on and off, unlike the
    // damage sprite, which stays active and fades.
    EXPECT_EQ(tints->bodyFlashSprite->color.a, tints->maxDamageAlpha);
}

TEST_F(CarDamageIndicatorTest, AHitFadesOutRedOverASecond) {
    tints->TakeDamage();
    Run(0.25f);
    // A quarter of the second has passed, so 0.75 of the peak alpha of 0.5 is left: 0.375.
    EXPECT_NEAR(DamageAlpha(), 0.75f * 0.5f, 1e-4f);
    EXPECT_EQ(tints->windowDamageSprite->color, tints->bodyDamageSprite->color);
    Run(0.75f);
    EXPECT_NEAR(DamageAlpha(), 0, 1e-4f);
    // Another second after the end shows that the alpha stays at zero and does not run on below
    // it.
    Run(1);
    EXPECT_NEAR(DamageAlpha(), 0, 1e-4f);
    EXPECT_FALSE(FlashShown());   // full health never flashes
}

TEST_F(CarDamageIndicatorTest, LowHealthFlashesFasterTheLowerItIs) {
    struct Case { float health; int togglesInTwoSeconds; };
    // A health of exactly 50 is the threshold and does not flash; 49 is the first that does.
    for (Case c : {Case{100, 0}, Case{50, 0}, Case{49, 4}, Case{20, 7}, Case{1, 18}}) {
        SCOPED_TRACE(c.health);
        car->health = c.health;
        // The same car serves every case, so time or a lit flash left from the case before would
        // shift the count.
        tints->elapsedTime = 0;
        tints->flashOn = false;
        EXPECT_EQ(Run(2), c.togglesInTwoSeconds);
    }
    // Back above the threshold, a lit flash goes out at once.
    car->health = 10;
    while (!tints->flashOn) Run(0.01f);
    EXPECT_TRUE(FlashShown());
    car->health = 80;
    Run(0.01f);
    EXPECT_FALSE(FlashShown());
}

TEST_F(CarDamageIndicatorTest, AHealOrANitroChargeGlowsOverTheFlashing) {
    struct Case { const char* what; void (CarDamageIndicator::*gain)(); engine::Color colour; };
    for (Case c : {Case{"nitro", &CarDamageIndicator::GainNitro, {0, 1, 1, 1}},
                   Case{"health", &CarDamageIndicator::GainHealth, {0, 1, 0, 1}}}) {
        SCOPED_TRACE(c.what);
        // The flash must be lit before the gain, so that the single toggle counted below can only
        // be the flash going out.
        car->health = 10;
        while (!tints->flashOn) Run(0.01f);
        (tints->*c.gain)();
        EXPECT_EQ(Run(0.5f), 1);   // the flash goes out and stays out
        EXPECT_FALSE(FlashShown());
        // The alpha is fading by now, so it is set to 1 on the copy to compare the colour alone.
        EXPECT_EQ(tints->bodyDamageSprite->color.WithAlpha(1), c.colour);
        EXPECT_NEAR(DamageAlpha(), 0.5f, 1e-4f);
        Run(0.5f);
        EXPECT_NEAR(DamageAlpha(), 0, 1e-4f);
        EXPECT_GT(Run(1), 0);   // faded: the flashing is back
    }
}

TEST_F(CarDamageIndicatorTest, DeathHidesTheTintsAndFreezesThemUntilRestored) {
    car->health = 10;
    while (!tints->flashOn) Run(0.01f);
    // Starts a fade so that Death has one to cut short.
    tints->TakeDamage();
    tints->Death();
    EXPECT_FALSE(FlashShown());
    EXPECT_FALSE(tints->bodyDamageSprite->gameObject().activeSelf());
    EXPECT_FALSE(tints->windowDamageSprite->gameObject().activeSelf());
    EXPECT_EQ(Run(2), 0);
    // A fade whose elapsed time equals its duration is over, so the hit from before the death does
    // not continue after Restore.
    EXPECT_EQ(tints->damageFadeElapsedTime, tints->damageFadeDuration);
    tints->Restore();
    EXPECT_TRUE(tints->bodyDamageSprite->gameObject().activeSelf());
    EXPECT_GT(Run(2), 0);
}

} // namespace
} // namespace Korvella::Core::testing
