// A car's life with health switched on: the damage rules, the hits between cars (nudges,
// take-downs and their real-time spin), obstacles and wrecks, oil, the continue after a wreck,
// and the developer keys that reach the player's car.
#include "RaceFixture.h"

#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISystem.h"
#include "game/core/MasterManager.h"
#include "game/race/CarBody.h"
#include "game/race/FakeYDetector.h"
#include "game/race/xp/XPCalculator.h"
#include "game/track/TrackObstacle.h"
#include "game/track/objects/CarWreck.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Korvella::Core::testing {
namespace {

// One frame's step in seconds for the tests that run the world: 40 frames make 0.8 s. The
// take-down spin test uses a finer 0.01 s instead.
constexpr float dt = 0.02f;

// Most rules are tested without physics: a car from Ready gets a contact built by Contact, and its
// handler is called directly. Tests about timing run the world's frames instead.
class CarLifeTest : public RaceTest {
protected:
    CarLifeTest() {
        // GameVars is shared by the whole test program, so the switch is set for each test rather
        // than left to whatever the last one did.
        GameVars::healthEnabled = true;
        manager->raceActive = true;
    }
    // Developer mode outlives a test, and googletest runs this destructor even when an ASSERT ends
    // the test early, so the developer keys can't leak into the next one.
    ~CarLifeTest() override { GameTests::developerMode = false; }

    // The car points at the fixture's own stats, so a change to `stats` after this call still
    // reaches it. Two cars made in one test share the same stats.
    Car& Ready(bool isPlayer, glm::vec2 at = {0, 10}) {
        Car& car = MakeCar(isPlayer, at);
        car.myStats = &stats;
        car.mySurface = Surface::Tarmac;
        return car;
    }

    // What a car's collision callback gets when `other` touches it.
    static engine::Collision2D Contact(Car& other, glm::vec2 relativeVelocity) {
        engine::Collision2D c;
        c.collider = other.bodyCollider;
        c.rigidbody = other.rb;
        // The test chooses this speed freely; it need not match how the two bodies really move.
        // The damage and the push are worked out from it.
        c.relativeVelocity = relativeVelocity;
        return c;
    }

    CarStats stats;
};

// ---- the damage rules ----

TEST_F(CarLifeTest, DamageRules) {
    struct Case {
        const char* what;
        bool player;
        // Runs after the car is made and the switches are reset, so it has the last word before
        // the hit.
        std::function<void(Car&)> setup;
        float amount;
        float health;        // afterwards, from 100 of 100 unless the setup says otherwise
        bool takenDamage;
    };
    // A negative amount is a heal. In the multiplier case the hit is 10 * 2 * 1.5 / 2 = 15, which
    // leaves 85. Blocked hits and heals leave takenDamage false; the demo race is the one case
    // that sets it while the health stays put.
    const Case cases[] = {
        {"a hit takes its amount", false, [](Car&) {}, 10, 90, true},
        {"health switched off: nothing", false, [](Car&) { GameVars::healthEnabled = false; }, 10, 100, false},
        {"a car without health: nothing", false, [](Car& c) { c.hasHealth = false; }, 10, 100, false},
        {"the player's burning nitro blocks a hit", true, [](Car& c) { c.nitroOn = true; }, 10, 100, false},
        {"... and a heal", true, [](Car& c) { c.nitroOn = true; c.health = 50; }, -10, 50, false},
        {"a computer car's nitro blocks nothing", false, [](Car& c) { c.nitroOn = true; }, 10, 90, true},
        {"a finished car: nothing", false, [](Car& c) { c.finished = true; }, 10, 100, false},
        {"the boost's shield", false, [](Car& c) { c.invulnerableTime = 0.1f; }, 10, 100, false},
        {"the start boost's shield", false, [](Car& c) { c.startBoostTime = 0.1f; }, 10, 100, false},
        {"the shield lets a heal through", false, [](Car& c) { c.invulnerableTime = 0.1f; c.health = 50; }, -10, 60, false},
        {"multipliers over the class's health", false,
         [this](Car& c) { c.damageMultiplier = 2; c.dynamicDamage = 1.5f; stats.health = 2; },
         10, 85, true},
        {"healing stops at full health", false, [](Car& c) { c.health = 95; }, -10, 100, false},
        {"a big hit stops at 0", false, [](Car&) {}, 250, 0, true},
        {"the demo race shows the hit and keeps the health", false, [](Car&) { GameVars::isDemoScene = true; }, 10, 100,
         true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // A case may change these switches and the shared stats, so all three go back to their
        // defaults before each car is made.
        GameVars::healthEnabled = true;
        GameVars::isDemoScene = false;
        stats = CarStats{};
        Car& car = Ready(t.player);
        t.setup(car);
        int changed = 0;
        auto token = car.OnHealthChanged.Add([&] { ++changed; });
        car.ApplyDamage(t.amount);
        EXPECT_FLOAT_EQ(car.health, t.health);
        EXPECT_EQ(car.takenDamage, t.takenDamage);
        // Removed at once, since the next case puts its car on the same spot.
        engine::GameObject::DestroyImmediate(&car.gameObject());
    }
}

TEST_F(CarLifeTest, AHitEndsACoinBoostEvenWhenTheShieldTakesIt) {
    Car& car = Ready(false);
    // Flag and amount are both set, and both must be cleared. The 0.2 s shield keeps the health at
    // 100, so the end of the boost can't depend on damage getting through.
    car.hasCoinBoost = true;
    car.coinBoost = 2;
    car.invulnerableTime = 0.2f;
    car.ApplyDamage(5);
    EXPECT_FALSE(car.hasCoinBoost);
    EXPECT_EQ(car.coinBoost, 0);
    EXPECT_EQ(car.health, 100);
}

TEST_F(CarLifeTest, AWreckIsReportedOnceAndLowHealthFollowsTheHealth) {
    Car& car = Ready(false);
    int deaths = 0;
    auto token = car.OnDeath.Add([&] { ++deaths; });
    // 79 leaves 21, still above the low-health mark, and the next 2 leave 19, below it. The heal
    // to 29 must clear the flag again, so it follows the health in both directions.
    car.ApplyDamage(79);
    EXPECT_FALSE(car.isLowHealth);
    car.ApplyDamage(2);
    EXPECT_TRUE(car.isLowHealth);
    car.ApplyDamage(-10);
    EXPECT_FALSE(car.isLowHealth);
    // This takes the last 29 and reports the wreck. The next hit finds a car already marked as
    // dead and must not report a second one.
    car.ApplyDamage(500);
    car.ApplyDamage(10);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(car.markedAsDead);
    EXPECT_TRUE(car.isDead());
}

TEST_F(CarLifeTest, SetHealthAndIncrementHealthGoThroughTheRules) {
    Car& car = Ready(true);
    int changed = 0;
    auto token = car.OnHealthChanged.Add([&] { ++changed; });
    car.SetHealth(10);
    EXPECT_EQ(car.health, 10);
    EXPECT_TRUE(car.isLowHealth);
    // The sign is the reverse of ApplyDamage: a positive amount adds health, here 10 to 40.
    car.IncrementHealth(30);
    EXPECT_EQ(car.health, 40);
    // 40 - 100 stops at 0, and reaching 0 this way marks the car as dead just as a hit would.
    car.IncrementHealth(-100);
    EXPECT_EQ(car.health, 0);
    EXPECT_TRUE(car.markedAsDead);
    // One notice per call so far: to 10, to 40 and to 0.
    EXPECT_EQ(changed, 3);
    car.SetHealth(500);   // the rules clamp it to full
    EXPECT_EQ(car.health, 100);
}

TEST_F(CarLifeTest, AnObstacleHitSlowsTheCarAndMaySpinItOut) {
    Car& car = Ready(false);
    car.rb->SetVelocity({0, 10});
    car.rb->SetAngularVelocity(3);
    car.extraSpeedTime = 2;
    // With the first argument false no spin starts. The hit still costs 5 health, halves the speed
    // from 10 to 5, stops the turning and cuts the extra speed time from 2 to 1.5.
    car.DoDamage(false, 5, 0.25f, 0.5f, 0);
    EXPECT_EQ(car.health, 95);
    EXPECT_FLOAT_EQ(car.rb->velocity().y, 5);
    EXPECT_EQ(car.rb->angularVelocity(), 0);
    EXPECT_FLOAT_EQ(car.extraSpeedTime, 1.5f);
    EXPECT_EQ(car.spinTime, 0);

    // Now just the spin is asked for. Its length and turns are not fixed, so the test checks
    // limits: 1 to 2 s, and one, two or three whole turns, which leave the car facing the way it
    // began.
    car.DoDamage(true, 0, 0, 0, 0);
    EXPECT_GE(car.spinTime, 1);
    EXPECT_LE(car.spinTime, 2);
    EXPECT_EQ(car.spinStartTime, car.spinTime);
    EXPECT_TRUE(car.spinAmount == 360 || car.spinAmount == 720 || car.spinAmount == 1080) << car.spinAmount;
    const float spin = car.spinTime;
    car.DoDamage(true, 0, 0, 0, 0);   // a running spin is not restarted
    EXPECT_EQ(car.spinTime, spin);
}

// ---- cars touching ----

TEST_F(CarLifeTest, CollisionDamageRampsWithTheRelativeSpeed) {
    // Nothing up to 0.5, then a straight line to 10 at a speed of 8, and no more beyond that. Half
    // way, (4.25 - 0.5) / 7.5 = 0.5, which gives 5.
    const struct {
        float r, damage;
    } cases[] = {{0, 0}, {0.5f, 0}, {4.25f, 5}, {8, 10}, {20, 10}};
    for (auto t : cases) {
        SCOPED_TRACE(t.r);
        Car& a = Ready(false, {0, 10});
        Car& b = Ready(false, {2, 10});
        // Just a's handler runs, so the result is a's own share of the contact.
        a.OnCollisionEnter2D(Contact(b, {0, -t.r}));
        EXPECT_NEAR(a.health, 100 - t.damage, 1e-4);
        EXPECT_EQ(a.externalForce, glm::vec2(0));   // only a contact with the player pushes
        engine::GameObject::DestroyImmediate(&a.gameObject());
        engine::GameObject::DestroyImmediate(&b.gameObject());
    }
}

TEST_F(CarLifeTest, ThePlayersContactsWithTheField) {
    struct Case {
        const char* what;
        std::function<void(Car& player, Car& other)> setup;
        float r;                 // relative speed, the other car coming down at the player
        bool nudge, takeDown;
        // Reset to 0 before each case. It becomes 1 in the contacts without nitro, and also in the
        // one where nitro is burning but the take-down wait isn't over.
        float playerSlowDown;
        float playerHealth, otherHealth;   // other's: what the take-down dealt (its own handler is not run)
        bool ignored;            // collisions between the two are off for good
    };
    // The health the other car has left after a take-down, not the damage dealt.
    const float takeDown = 100 - MasterManager::GameData().takeDownDamage;
    // At a speed of 2 the player loses 10 * 1.5 / 7.5 = 2 and ends at 98. In the nitro cases the
    // player stays at 100 because burning nitro blocks the hit, and in the last two because the
    // contact is dropped altogether.
    const Case cases[] = {
        {"a gentle touch is a nudge and slows the player down", [](Car&, Car&) {}, 2, true, false, 1, 100 - 10 * 1.5f / 7.5f,
         100, false},
        {"the nudge has a cool-down", [](Car& p, Car&) { p.nudgeCoolDown = 0.5f; }, 2, false, false, 1,
         100 - 10 * 1.5f / 7.5f, 100, false},
        {"a hard hit with nitro from behind takes the other down", [](Car& p, Car&) { p.nitroOn = true; }, 8, false, true,
         0, 100, takeDown, false},
        {"not within 5 s of the last take-down: the field surges instead", [](Car& p, Car&) {
             p.nitroOn = true;
             // The loop starts this at 6, past the 5 s wait; 4 falls short of it. The same hit at
             // 8 then brings no take-down and sets the slow-down to 1.
             p.lastTakeDownTime = 4;
         },
         8, false, false, 1, 100, 100, false},
        {"with nitro but too slow: neither", [](Car& p, Car&) { p.nitroOn = true; }, 3, true, false, 0, 100, 100, false},
        {"with nitro but ahead of the other car: neither", [](Car& p, Car& o) {
             p.nitroOn = true;
             // Puts the player at 11.6, 0.6 past the other car. A take-down needs the player
             // behind, so nitro and a speed of 8 are not enough here.
             p.position.y = o.position.y + 0.6f;
         },
         8, false, false, 0, 100, 100, false},
        {"a contact in the air switches the pair off", [](Car& p, Car&) { p.inAir = true; }, 8, false, false, 1, 100, 100,
         true},
        {"so does one after the finish", [](Car&, Car& o) { o.finished = true; }, 8, false, false, 1, 100, 100, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        GameVars::playerSlowDown = 0;
        Car& player = Ready(true, {0, 10});
        Car& other = Ready(false, {0.5f, 11});
        // No frame runs before the contact, so the handler works from these places: the other car
        // is 0.5 to the right and 1 ahead. They are set before the setup, which may still move the
        // player.
        player.position = {0, 10, 0};
        other.position = {0.5f, 11, 0};
        // Seconds since the last take-down, past the 5 s wait so that it blocks nothing. It has to
        // come before the setup, which may lower it.
        player.lastTakeDownTime = 6;
        t.setup(player, other);
        std::vector<NitroCharge> charges;
        auto token = player.OnNitroChargeAdded.Add([&](NitroCharge k) { charges.push_back(k); });
        int takeDowns = 0;
        // Counts a take-down just when the reported victim is the other car, so a report that
        // names the wrong car fails the case.
        auto td = player.OnTakeDown.Add([&](Car& victim) { takeDowns += &victim == &other; });

        player.OnCollisionEnter2D(Contact(other, {0, -t.r}));

        // The charges are counted by kind, so a nudge can't pass for a take-down or the other way
        // round.
        EXPECT_EQ(std::count(charges.begin(), charges.end(), NitroCharge::Nudge), t.nudge ? 1 : 0);
        EXPECT_EQ(std::count(charges.begin(), charges.end(), NitroCharge::TakeDown), t.takeDown ? 1 : 0);
        EXPECT_EQ(takeDowns, t.takeDown ? 1 : 0);
        EXPECT_EQ(other.inTakeDown, t.takeDown);
        // A take-down sets the clock back to 0 and so starts the next 5 s wait. In the other cases
        // it must keep the 6 or 4 it was given.
        EXPECT_EQ(player.lastTakeDownTime == 0, t.takeDown);
        EXPECT_FLOAT_EQ(GameVars::playerSlowDown, t.playerSlowDown);
        EXPECT_NEAR(player.health, t.playerHealth, 1e-4);
        EXPECT_NEAR(other.health, t.otherHealth, 1e-4);
        EXPECT_EQ(engine::Physics2D::GetIgnoreCollision(*player.bodyCollider, *other.bodyCollider), t.ignored);
        // The push is a hundredth of the relative velocity: a hit at 8 gives -0.08. Nitro doesn't
        // stop it, though it blocks the damage.
        if (!t.ignored) { EXPECT_NEAR(player.externalForce.y, -t.r * 0.01f, 1e-6); }
        // The combo's aggression: the contact's damage times ten, whether or not it was taken.
        ASSERT_TRUE(player.xpCalculator);
        // At a speed of 2 this is 1.5 / 7.5 * 100 = 20, at 3 it is 33.3 rounded to 33, and at 8
        // the full 100. A contact that switches the pair off scores nothing.
        EXPECT_EQ(player.xpCalculator->aggressionPoints, t.ignored ? 0 : int(std::nearbyint(std::clamp((t.r - 0.5f) / 7.5f, 0.0f, 1.0f) * 100)));
        engine::GameObject::DestroyImmediate(&player.gameObject());
        engine::GameObject::DestroyImmediate(&other.gameObject());
    }
}

TEST_F(CarLifeTest, TheStartBoostShovesTheFieldAsideAtNoCostToThePlayer) {
    Car& player = Ready(true, {0, 10});
    Car& other = Ready(false, {0.5f, 11});
    player.startBoostTime = 1;
    // The car's own record of its speed before the contact. The handler gives it back to the body,
    // which is how the player loses no speed.
    player.velocity = {0, 12};
    player.rb->SetVelocity({0, 3});   // what the contact left
    player.OnCollisionEnter2D(Contact(other, {0, -8}));
    EXPECT_EQ(player.rb->velocity(), glm::vec2(0, 12));
    const glm::vec2 away = glm::normalize(glm::vec2(0.5f, 1)), shoved = other.rb->velocity();
    // The shove points half way between straight away from the player and straight across the
    // road, at 1.1 * 12 = 13.2. It follows the player's speed, not the contact's 8. The car may go
    // to either side, so the nearer of the two answers counts.
    EXPECT_LT(std::min(glm::length(shoved - (away + glm::vec2(1, 0)) * 0.5f * 13.2f),
                       glm::length(shoved - (away + glm::vec2(-1, 0)) * 0.5f * 13.2f)),
              1e-3f);
    EXPECT_EQ(other.health, 100);   // no damage and no spin from the shove itself
    EXPECT_FALSE(other.inTakeDown);
    // With the pair switched off the player can drive on through the car just shoved, without a
    // second contact.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*player.bodyCollider, *other.bodyCollider));
    EXPECT_EQ(player.health, 100);
}

// The take-down throws the car, spins it four turns over three real seconds and slows the
// game for about a second: the spin plays out in full inside the slow motion.
TEST_F(CarLifeTest, TheTakeDownSpinRunsOnRealTimeThroughTheSlowMotion) {
    Car& player = Ready(true, {0, 10});
    Car& victim = Ready(false, {0.3f, 11});
    // Puts the victim on the road point level with its own y of 11 before it is thrown across the
    // road.
    victim.currentPoint = &manager->GetRoadPoint(11);
    // The second argument is the hit's velocity. Its speed of 10 gives the throw 1.1 * 10 = 11.
    victim.TakeDown(player.position, {0, 10});
    EXPECT_TRUE(victim.inTakeDown);
    EXPECT_EQ(victim.spinAmount, 1440);
    EXPECT_EQ(victim.health, 100 - MasterManager::GameData().takeDownDamage);
    // Half way between away from the player and straight across the road, 1.1 times the hit's speed.
    const glm::vec2 away = glm::normalize(glm::vec2(0.3f, 1)), thrown = victim.rb->velocity();
    const glm::vec2 left = (away + glm::vec2(-1, 0)) * 0.5f * 11.0f, right = (away + glm::vec2(1, 0)) * 0.5f * 11.0f;
    // The victim may be thrown to either side, so the test takes the smaller of the two errors.
    EXPECT_LT(std::min(glm::length(thrown - left), glm::length(thrown - right)), 1e-3f);
    EXPECT_EQ(victim.fakeYDetector.lock()->airSpeed, 1);
    // The game-wide flag, kept apart from the victim's own inTakeDown.
    EXPECT_TRUE(GameVars::inTakeDown);

    const struct {
        double at;           // real seconds after the hit
        float timeScale;     // the take-down's share of the game's time scale
        bool inTakeDown;
        float spinTime;
    } moments[] = {{0.5, 0.05f, true, 2.5f}, {1.5, 1, true, 1.5f}, {2.9, 1, true, 0.1f}, {3.1, 1, false, 0}};
    double elapsed = 0;
    for (auto& m : moments) {
        SCOPED_TRACE(m.at);
        // RunFor takes a length, not a moment, so each round runs just the gap since the last one.
        world.RunFor(m.at - elapsed, 0.01f);
        elapsed = m.at;
        EXPECT_FLOAT_EQ(GameVars::takeDownTimeScale, m.timeScale);
        EXPECT_EQ(victim.inTakeDown, m.inTakeDown);
        // The tolerance covers a few of the 0.01 s steps, so the exact frame on which the count
        // starts doesn't matter.
        EXPECT_NEAR(victim.spinTime, m.spinTime, 0.05f);
    }
}

TEST_F(CarLifeTest, NoTakeDownsInTheMenusOrTheDemo) {
    for (bool demo : {false, true}) {
        // Exactly one of the two switches is on in each round, so each must stop the take-down by
        // itself.
        GameVars::inMenu = !demo;
        GameVars::isDemoScene = demo;
        Car& victim = Ready(false);
        victim.TakeDown({0, 9, 0}, {0, 10});
        EXPECT_FALSE(victim.inTakeDown);
        EXPECT_EQ(victim.health, 100);
        engine::GameObject::DestroyImmediate(&victim.gameObject());
    }
}

// The real wiring: two bodies in the physics world, the contact callbacks and the rules.
TEST_F(CarLifeTest, TwoCarsCollidingInThePhysicsWorld) {
    for (bool nitro : {false, true}) {
        SCOPED_TRACE(nitro ? "with nitro: a take-down" : "without: both hurt, the field surges");
        // The round without nitro raises this shared value, so it is cleared before each round.
        GameVars::playerSlowDown = 0;
        Car& player = Ready(true, {0, 10});
        Car& other = Ready(false, {0, 11.8f});
        player.SetNitro(nitro);
        player.invulnerableTime = 0;   // the press's shield
        player.lastTakeDownTime = 6;
        int takeDowns = 0;
        auto token = player.OnTakeDown.Add([&](Car&) { ++takeDowns; });
        // The other car's health shows that the contact has happened, as both a plain hit and a
        // take-down lower it. The limit of 60 frames, 1.2 s, ends the loop if the cars never meet.
        for (int i = 0; i < 60 && other.health == 100; ++i) {
            player.rb->SetVelocity({0, 15});   // the thumb's full throttle, kept up
            world.Frame(dt);
        }
        EXPECT_LT(other.health, 100);
        EXPECT_EQ(takeDowns, nitro ? 1 : 0);
        EXPECT_EQ(other.inTakeDown, nitro);
        EXPECT_EQ(GameVars::inTakeDown, nitro);
        // The player is hurt and slowed down only in the round without nitro, as burning nitro
        // blocks the damage and the hit becomes a take-down.
        EXPECT_EQ(player.health < 100, !nitro);
        EXPECT_EQ(GameVars::playerSlowDown > 0, !nitro);
        // The push comes with the contact itself, so it is there in both rounds.
        EXPECT_NE(player.externalForce, glm::vec2(0));
        engine::GameObject::DestroyImmediate(&player.gameObject());
        engine::GameObject::DestroyImmediate(&other.gameObject());
    }
}

// ---- wrecks and obstacles ----

TEST_F(CarLifeTest, HittingAWreckBlowsItUpAndHurts) {
    Car& car = Ready(false);
    auto& wreckObject = engine::GameObject::Create("Wreck");
    auto& wreck = wreckObject.AddComponent<CarWreck>();
    auto& collider = wreckObject.AddComponent<engine::BoxCollider2D>();
    // A handle that goes empty once the wreck is destroyed, so it can still be asked afterwards,
    // unlike the plain reference.
    engine::Ref<CarWreck> handle = &wreck;
    // No speed is given, so the damage can't come from the ramp between cars; it is the fixed
    // amount for hitting a wreck.
    engine::Collision2D c;
    c.collider = &collider;
    car.OnCollisionEnter2D(c);
    EXPECT_EQ(car.health, 100 - MasterManager::GameData().carWreckHitDamage);
    // The health changes within the call, but the wreck's removal is checked after a frame has
    // run.
    world.Frame();
    EXPECT_FALSE(handle.lock());
}

TEST_F(CarLifeTest, AWreckStacksItsSpritesLikeACar) {
    auto& root = engine::GameObject::Create("Wreck");
    auto& wreck = root.AddComponent<CarWreck>();
    auto layer = [&](const char* name) {
        return &engine::GameObject::Create(name, &root.transform()).AddComponent<engine::SpriteRenderer>();
    };
    wreck.bodySpriteRenderer = layer("Body");
    wreck.windowSpriteRenderer = layer("Window");
    wreck.shadowSpriteRenderer = layer("Shadow");
    wreck.bodySprite = engine::Sprite::Find("Cars/Comet_body");
    wreck.windowSprite = engine::Sprite::Find("Cars/Comet_window");
    // Stops the test if either sprite isn't found. Otherwise two nulls would compare equal below
    // and prove nothing.
    ASSERT_TRUE(wreck.bodySprite && wreck.windowSprite);
    wreck.SetUp();
    EXPECT_EQ(wreck.bodySpriteRenderer.lock()->sprite, wreck.bodySprite);
    // The shadow has no sprite of its own; it uses the body's and so has the same outline.
    EXPECT_EQ(wreck.shadowSpriteRenderer.lock()->sprite, wreck.bodySprite);
    EXPECT_EQ(wreck.windowSpriteRenderer.lock()->sprite, wreck.windowSprite);
    // Body and window get different depths, 0.2 apart, so the two layers never share a plane.
    EXPECT_FLOAT_EQ(wreck.bodySpriteRenderer.lock()->transform().localPosition.z, -0.2f);
    EXPECT_FLOAT_EQ(wreck.windowSpriteRenderer.lock()->transform().localPosition.z, -0.4f);
}

TEST_F(CarLifeTest, ObstaclesHurtByTheCarsSpeedAndOilStartsTheOil) {
    Car& car = Ready(false);
    auto& object = engine::GameObject::Create("Barrel");
    auto& obstacle = object.AddComponent<TrackObstacle>();
    obstacle.damageAtFullSpeed = 20;
    obstacle.slowDown = 0.5f;
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    const float maxSpeed = car.carDrivingSettings->maxSpeed;

    // Half the top speed gives half of the 20 damage, so 90 is left. The slow-down of 0.5 then
    // takes the body from a half to a quarter of the top speed.
    car.velocity = {0, maxSpeed / 2};
    // The car keeps its own velocity beside the body's, so both are set to agree before the hit.
    car.rb->SetVelocity(car.velocity);
    car.OnTriggerEnter2D(collider);
    EXPECT_FLOAT_EQ(car.health, 90);
    EXPECT_FLOAT_EQ(car.rb->velocity().y, maxSpeed / 4);

    car.inAir = true;   // flying over it
    car.OnTriggerEnter2D(collider);
    EXPECT_FLOAT_EQ(car.health, 90);
    car.inAir = false;

    // The same obstacle, with its 20 damage still set, costs no health as oil. It starts the oil
    // with its clock at 0 instead.
    obstacle.isOil = true;
    car.OnTriggerEnter2D(collider);
    EXPECT_TRUE(car.hasOil);
    EXPECT_EQ(car.oilTime, 0);
    EXPECT_FLOAT_EQ(car.health, 90);
}

TEST_F(CarLifeTest, ABoomerSlowsAndHurtsAStandardZombieDoesNeither) {
    Car& car = Ready(true);
    car.rb->SetVelocity({0, 10});
    car.HitZombie(false, {0, 11});
    EXPECT_EQ(car.rb->velocity(), glm::vec2(0, 10));
    EXPECT_EQ(car.health, 100);
    // The flag marks the boomer. It leaves the car a fifth of its speed, 10 to 2, and deals its
    // own configured damage; with the flag false neither changes.
    car.HitZombie(true, {0, 11});
    EXPECT_FLOAT_EQ(car.rb->velocity().y, 2);
    EXPECT_EQ(car.health, 100 - MasterManager::GameData().boomerHitDamage);
}

TEST_F(CarLifeTest, ThePlayerHittingAnObstacleScoresItsDestructionPoints) {
    Car& player = Ready(true);
    auto& object = engine::GameObject::Create("Crate");
    object.AddComponent<TrackObstacle>().destructionPoints = 15;
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    engine::Collision2D c;
    c.collider = &collider;
    // This comes through the solid collision callback, whereas the barrel above was met as a
    // trigger.
    player.OnCollisionEnter2D(c);
    ASSERT_TRUE(player.xpCalculator);
    EXPECT_EQ(player.xpCalculator->destructionPoints, 15);
}

// A bare obstacle with no game object or race around it is enough, because the damage depends just
// on its fields and the two speeds.
TEST(TrackObstacle, DamageIsALinearRampOfTheSpeed) {
    TrackObstacle o;
    // With the default full-speed damage, 6 of 12 gives 5 and 12 of 12 gives 10. Faster is held at
    // 10 and driving backwards at 0. A top speed of 0 gives 0 instead of dividing by it.
    const struct {
        float speed, maxSpeed, damage;
    } cases[] = {{0, 12, 0}, {6, 12, 5}, {12, 12, 10}, {24, 12, 10}, {-3, 12, 0}, {5, 0, 0}};
    for (auto t : cases) EXPECT_FLOAT_EQ(o.GetDamage(t.speed, t.maxSpeed), t.damage) << t.speed << " of " << t.maxSpeed;
}

// ---- oil ----

TEST_F(CarLifeTest, OilWearsOffOrComesOffWithABlink) {
    Car& car = Ready(true);
    car.StartOil();
    // Sets the oil to last exactly 1 s, so the two half-second updates land on either side of its
    // end: still there at 0.5, gone at 1.
    car.oilDuration = 1;
    car.FrameUpdate(0.5f);
    EXPECT_TRUE(car.hasOil);
    car.FrameUpdate(0.5f);
    EXPECT_FALSE(car.hasOil);
    // Once the oil has worn off, its duration must lie between 1 and 2 s again.
    EXPECT_GE(car.oilDuration, 1);
    EXPECT_LE(car.oilDuration, 2);

    car.StartOil();
    // The oil goes at once; the blink that follows is only for show and takes some frames.
    car.RemoveOil();
    EXPECT_FALSE(car.hasOil);
    auto* sprite = car.recoverSprite.lock();
    ASSERT_TRUE(sprite);
    bool shown = false;
    // A blinking sprite is hidden part of the time, so it is looked at after each frame, and being
    // seen once is enough. After 1.1 s in all it must be hidden for good.
    for (int i = 0; i < 40; ++i) {   // 0.8 s
        world.Frame(dt);
        shown = shown || sprite->activeSelf();
    }
    EXPECT_TRUE(shown);
    world.RunFor(0.3, dt);
    EXPECT_FALSE(sprite->activeSelf());
}

TEST_F(CarLifeTest, EnteringWaterSplashesWhereTheCarIs) {
    Car& car = Ready(false, {1, 30});
    ASSERT_TRUE(car.waterParticles);   // the race's car comes with its splash
    std::vector<engine::GameObject*> splashes;
    // The real splash is kept and called inside the replacement, so the test records where it was
    // made and can still check that it carries a particle system.
    auto real = car.waterParticles;
    car.waterParticles = [&](engine::GameObject& root) {
        real(root);
        splashes.push_back(&root);
    };
    auto* fakeHeight = car.fakeYDetector.lock();
    fakeHeight->OnEnterWater.Invoke(true);
    fakeHeight->OnEnterWater.Invoke(false);   // leaving makes nothing
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(glm::vec2(splashes[0]->transform().position()), glm::vec2(1, 30));
    EXPECT_TRUE(splashes[0]->GetComponent<engine::ParticleSystem>());
}

// ---- the continue ----

TEST_F(CarLifeTest, RestoreBringsTheWreckBackEvenWhileTheNitroBurns) {
    Car& car = Ready(true, {2, 20});
    car.ApplyDamage(500);
    ASSERT_TRUE(car.markedAsDead);
    car.nitroOn = true;   // a held nitro button would drop a heal
    car.nitroCharge = 0.2f;
    // Health comes back although nitro is on, so this can't be an ordinary heal, which burning
    // nitro would drop.
    car.Restore();
    EXPECT_EQ(car.health, 100);
    EXPECT_FALSE(car.isDead());
    EXPECT_EQ(car.nitroCharge, 1);
    EXPECT_EQ(car.rb->position(), glm::vec2(0, 20));   // the road's centre
    EXPECT_EQ(car.carBody.lock()->bodyRenderer.lock()->color, engine::Color::White());
    // The mark outlasts the wreck by 3 s. Meanwhile isDead is already false, so the two must not
    // be used for each other. 2.9 s and 3.1 s check either side of the end.
    EXPECT_TRUE(car.markedAsDead);
    world.RunFor(2.9, dt);
    EXPECT_TRUE(car.markedAsDead);
    world.RunFor(0.2, dt);
    EXPECT_FALSE(car.markedAsDead);

    int deaths = 0;
    auto token = car.OnDeath.Add([&] { ++deaths; });
    // Nitro left on would block the hit below, and no second wreck would happen.
    car.nitroOn = false;
    car.ApplyDamage(500);
    EXPECT_EQ(deaths, 1);   // a second wreck is reported again
}

// ---- developer routines and keys ----

TEST_F(CarLifeTest, SkipsPutTheCarOnTheRaceLineMovingAlongTheRoad) {
    Car& car = Ready(true);
    // Both are indices of road points, not distances. On this test road point 200 lies at y 200,
    // so the two can be compared directly.
    manager->skipToTheEndPoint = 200;
    manager->skipToTheActualEndPoint = 250;
    const float top = car.carDrivingSettings->maxSpeed;
    car.SkipToTheEnd();
    EXPECT_EQ(car.rb->position(), glm::vec2(0, 200));
    EXPECT_EQ(car.rb->velocity(), glm::vec2(0, top));
    car.SkipToTheActualEnd();
    EXPECT_EQ(car.rb->position(), glm::vec2(0, 250));
    // The very end is entered at a tenth of the top speed, while the first skip keeps all of it.
    EXPECT_FLOAT_EQ(car.rb->velocity().y, top * 0.1f);
}

TEST_F(CarLifeTest, TheDeathTestDrivesThePlayerAndWrecksItAfterSixSeconds) {
    auto& board = engine::GameObject::Create("GameTests").AddComponent<GameTests>();
    board.testDeath = true;
    Car& car = Ready(true);
    // Only testDeath was set, so the test board has turned on the computer's driving by itself.
    EXPECT_TRUE(board.playerAIDrive);
    // 5.9 s and then 6.1 s in all fall on either side of the six seconds.
    world.RunFor(5.9, dt);
    EXPECT_EQ(car.health, 100);
    world.RunFor(0.2, dt);
    EXPECT_EQ(car.health, 0);
    EXPECT_TRUE(car.markedAsDead);
}

TEST_F(CarLifeTest, TheEndMomentTestSkipsToTheEndHoldsStillThenDrivesOn) {
    auto& board = engine::GameObject::Create("GameTests").AddComponent<GameTests>();
    board.testEndMoment = true;
    Car& car = Ready(true);
    // The car started at y 10, so below 20 means it hasn't skipped yet. The skip must fall between
    // 0.45 s and 0.55 s.
    world.RunFor(0.45, dt);
    EXPECT_LT(car.rb->position().y, 20);
    world.RunFor(0.1, dt);   // skipped to race control's point just before the line, held still
    const float end = manager->GetRoadPoint(manager->skipToTheActualEndPoint).raceLine.y;
    EXPECT_NEAR(car.rb->position().y, end, 0.01f);
    EXPECT_EQ(car.rb->velocity(), glm::vec2(0));
    // This makes 1.1 s in all. At a speed of 10 the half unit asked for takes only 0.05 s to
    // cover.
    world.RunFor(0.55, dt);   // let go at 10 up the road
    EXPECT_GT(car.rb->position().y, end + 0.5f);
}

TEST_F(CarLifeTest, DeveloperKeysReachThePlayersCar) {
    GameTests::developerMode = true;
    world.runtime().AddSystem(std::make_unique<engine::UISystem>());   // reads the fed keys each frame
    engine::GameObject::Create("GameTests").AddComponent<GameTests>();
    Car& car = Ready(true);
    // One frame with the key down and one with it up, so tapping the same key again later counts
    // as a new press.
    auto tap = [&](const char* key) {
        engine::Input::FeedKeyDown(key);
        world.Frame();
        engine::Input::FeedKeyUp(key);
        world.Frame();
    };
    tap("l");
    EXPECT_EQ(car.health, 10);
    tap("f");
    EXPECT_EQ(car.health, 100);
    tap("k");
    EXPECT_EQ(car.health, 0);

    // Not a tap, because the toggle must be seen while the key is still held: it is on with the
    // key down and off after the release.
    engine::Input::FeedKeyDown("x");
    world.Frame();
    EXPECT_TRUE(car.nitroToggle);
    engine::Input::FeedKeyUp("x");
    world.Frame();
    EXPECT_FALSE(car.nitroToggle);

    int charges = 0;
    auto token = car.OnNitroChargeAdded.Add([&](NitroCharge) { ++charges; });
    tap("n");
    EXPECT_EQ(charges, 1);
    // Emptied first, so the full charge below can come only from the key with Control held.
    car.nitroCharge = 0;
    engine::Input::FeedKeyDown("left ctrl");
    world.Frame();
    tap("n");
    // With Control the key fills the charge outright and reports no new one, so the count stays at
    // 1.
    EXPECT_EQ(car.nitroCharge, 1);
    EXPECT_EQ(charges, 1);

    manager->skipToTheActualEndPoint = 250;
    tap("i");   // with Control: the very end
    // The tap runs two frames, in which the car may roll on a little, hence the half unit of
    // tolerance.
    EXPECT_NEAR(car.rb->position().y, 250, 0.5f);
    // Control was held through the last two taps and has to be let go first, or the next "i" would
    // again go to the very end.
    engine::Input::FeedKeyUp("left ctrl");
    world.Frame();
    manager->skipToTheEndPoint = 200;
    tap("i");
    EXPECT_NEAR(car.rb->position().y, 200, 0.5f);

    // Only a change of priority is checked, so the test doesn't depend on the values used.
    const int demo = manager->demoCam.priority;
    tap("d");
    EXPECT_NE(manager->demoCam.priority, demo);
}

} // namespace
} // namespace Korvella::Core::testing
