// Zombie mode's zombies: the two pools, their start at the coin spots, the chase, and the splat
// that any car makes of them.
#include "game/race/RaceFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/MasterManager.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/track/zombies/ZombieManager.h"

namespace Korvella::Core::testing {
namespace {

using engine::GameObject;

// Sets up a race with the zombie switch on and drives the zombie manager and its zombies through a
// whole cycle. Zombies wait in two pools, are started at a position by a coin spot, by the queue
// or by the test itself, chase the player, and go back when a car hits them or they fall behind
// out of view. The switch has to be set before a manager wakes, because that is when it fills its
// pools. Most tests keep the player's car inactive and change its position and velocity by hand,
// so that the expected numbers are exact.
class ZombieTest : public RaceTest {
protected:
    ZombieTest() {
        switches = &GameObject::Create("GameTests").AddComponent<GameTests>();
        switches->zombieMode = true;
        game = &GameObject::Create("Game Manager").AddComponent<GameManager>();
        manager->raceActive = true;
    }
    ~ZombieTest() override { GameManager::OnLaunch(); }

    // A manager with pools of these sizes, made as it wakes in zombie mode.
    ZombieManager& Zombies(int standard, int boomers) {
        auto& object = GameObject::Create("Zombie Manager");
        // The pools are made on waking, so the object stays inactive until both counts are set;
        // otherwise the pools would be made without the sizes asked for.
        object.SetActive(false);
        auto& zombies = object.AddComponent<ZombieManager>();
        zombies.standardZombieCount = standard;
        zombies.boomerZombieCount = boomers;
        object.SetActive(true);
        return zombies;
    }
    // The player's car, switched off so that it stays exactly where and how the test puts it.
    Car& StillPlayer(glm::vec2 at) {
        Car& car = MakeCar(true, at);
        car.gameObject().SetActive(false);
        return car;
    }
    static int InUse(const std::vector<engine::Ref<Zombie>>& pool) {
        int n = 0;
        for (auto& z : pool) n += z->inUse;
        return n;
    }
    static glm::vec2 At(const Zombie& z) { return glm::vec2(z.transform().position()); }

    GameTests* switches = nullptr;
    GameManager* game = nullptr;
};

TEST_F(ZombieTest, OutsideZombieModeTheManagerMakesNoZombie) {
    // Switched off before the manager is made, since it reads the switch as it wakes.
    switches->zombieMode = false;
    ZombieManager& zombies = Zombies(4, 2);
    EXPECT_TRUE(zombies.standardZombiePool.empty());
    EXPECT_TRUE(zombies.boomerZombiePool.empty());
    EXPECT_EQ(zombies.transform().childCount(), 0);
    zombies.PlaceZombie({0, 20});   // a coin spot finds no zombie
    EXPECT_EQ(zombies.transform().childCount(), 0);
}

TEST_F(ZombieTest, MakePoolMakesBothPoolsEachEndedAndMakesThemAfreshWhenAskedAgain) {
    ZombieManager& zombies = Zombies(4, 2);
    ASSERT_EQ(zombies.standardZombiePool.size(), 4u);
    ASSERT_EQ(zombies.boomerZombiePool.size(), 2u);
    EXPECT_EQ(zombies.transform().childCount(), 6);
    for (auto* pool : {&zombies.standardZombiePool, &zombies.boomerZombiePool})
        for (auto& ref : *pool) {
            Zombie& z = *ref.lock();
            EXPECT_FALSE(z.inUse);
            // This far-off spot is where a zombie waits while not in use; later tests look for the
            // same position to tell that one has gone back.
            EXPECT_EQ(z.transform().position(), glm::vec3(0, -500, 0));
            EXPECT_FALSE(z.cc->enabled());
            EXPECT_FALSE(z.animator->enabled());
            EXPECT_TRUE(z.cc->isTrigger());
            EXPECT_GE(z.elapsedTime, 0);
            EXPECT_LE(z.elapsedTime, 0.2f);
        }
    // Each zombie's own pace and tint, drawn when it first woke.
    for (auto& ref : zombies.standardZombiePool) {
        EXPECT_EQ(ref->zombieType, ZombieType::Standard);
        // The bounds are a base pace of 2 times a factor from 0.3 to 2, so 0.6 to 4. Boomers below
        // have one fixed speed, and only their animation pace varies.
        EXPECT_GE(ref->speed, 2 * 0.3f);
        EXPECT_LE(ref->speed, 2 * 2.0f);
        EXPECT_GE(ref->animator->speed, 0.6f);
        EXPECT_LE(ref->animator->speed, 1.2f);
        engine::Color tint = ref->spriteRenderer->color;
        for (float channel : {tint.r, tint.g, tint.b}) EXPECT_TRUE(channel >= 0.5f && channel <= 1) << channel;
    }
    for (auto& ref : zombies.boomerZombiePool) {
        EXPECT_EQ(ref->zombieType, ZombieType::Boomer);
        EXPECT_FLOAT_EQ(ref->speed, 1);
        EXPECT_FLOAT_EQ(ref->maxSpeedX, 0.5f);
        EXPECT_FLOAT_EQ(ref->maxSpeedY, 0.5f);
        EXPECT_GE(ref->animator->speed, 0.2f);
        EXPECT_LE(ref->animator->speed, 0.3f);
    }
    // This reference is kept across the second MakePool. It turns empty only if the old zombie was
    // really destroyed, not just dropped from the list. The child count tells the same: 4 new
    // standard zombies and no boomers, where leftovers would add 6 more.
    engine::Ref<Zombie> first = zombies.standardZombiePool[0];
    zombies.boomerZombieCount = 0;
    zombies.MakePool();
    EXPECT_FALSE(first);
    EXPECT_EQ(zombies.standardZombiePool.size(), 4u);
    EXPECT_EQ(zombies.boomerZombiePool.size(), 0u);
    EXPECT_EQ(zombies.transform().childCount(), 4);
}

TEST_F(ZombieTest, GetZombieHandsOutTheFirstFreeOneOfItsTypeInPoolOrder) {
    ZombieManager& zombies = Zombies(3, 1);
    Zombie* z = nullptr;
    ASSERT_TRUE(zombies.GetZombie(ZombieType::Standard, z));
    EXPECT_EQ(z, zombies.standardZombiePool[0].lock());
    zombies.standardZombiePool[0]->StartUse({0, 50});
    // With the first and third taken, the free one lies between them, so the search has to step
    // over a zombie in use to reach it.
    zombies.standardZombiePool[2]->StartUse({0, 50});
    ASSERT_TRUE(zombies.GetZombie(ZombieType::Standard, z));
    EXPECT_EQ(z, zombies.standardZombiePool[1].lock());
    ASSERT_TRUE(zombies.GetZombie(ZombieType::Boomer, z));
    EXPECT_EQ(z, zombies.boomerZombiePool[0].lock());
    z->StartUse({0, 50});
    EXPECT_FALSE(zombies.GetZombie(ZombieType::Boomer, z));
    // A failed search also clears the pointer, so the boomer found before does not linger in it.
    EXPECT_EQ(z, nullptr);
    try {
        // The value 2 is neither of the two types. It has to raise the error that names the
        // parameter, not return false as an exhausted pool does.
        zombies.GetZombie(static_cast<ZombieType>(2), z);
        ADD_FAILURE() << "no error for an unknown type";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "zombieType");
    }
}

TEST_F(ZombieTest, EachCoinSpotTakesAFreeZombieUntilThePoolRunsOut) {
    ZombieManager& zombies = Zombies(2, 1);
    // Three spots meet two standard zombies: those at 60 and 70 get one each, and the one at 80
    // goes without, although a boomer is still free.
    for (float y : {60.f, 70.f, 80.f}) zombies.PlaceZombie({1, y});
    EXPECT_EQ(InUse(zombies.standardZombiePool), 2);
    EXPECT_EQ(InUse(zombies.boomerZombiePool), 0);   // the spots only ever take standard zombies
    Zombie& z = *zombies.standardZombiePool[0].lock();
    EXPECT_EQ(At(z), glm::vec2(1, 60));
    EXPECT_TRUE(z.cc->enabled());
    EXPECT_TRUE(z.animator->enabled());
    EXPECT_EQ(At(*zombies.standardZombiePool[1].lock()), glm::vec2(1, 70));
}

TEST_F(ZombieTest, InitOnlyInZombieModeAndTheQueueStartsItsEntriesInYOrderAsThePlayerNears) {
    ZombieManager& zombies = Zombies(3, 1);
    switches->zombieMode = false;
    zombies.zombiePositions = {ZombiePosition(ZombieType::Standard, {0, 30})};
    zombies.Init();
    EXPECT_FALSE(zombies.inited);
    world.Frames(3);
    EXPECT_EQ(InUse(zombies.standardZombiePool), 0);   // not inited: the queue is never walked

    switches->zombieMode = true;
    zombies.Init();
    EXPECT_TRUE(zombies.inited);
    // Init empties the queue, so the entry put in earlier is gone and new entries have to be added
    // after the call.
    EXPECT_TRUE(zombies.zombiePositions.empty());
    StillPlayer({0, 10});
    // The player is at y 10, so the entries are 5, 9 and 15 ahead. The first two start within one
    // frame and the third waits. Started entries stay in the list and are only marked as rendered,
    // which keeps the indexes below valid.
    zombies.zombiePositions = {ZombiePosition(ZombieType::Boomer, {0, 15}), ZombiePosition(ZombieType::Standard, {0, 19}),
                               ZombiePosition(ZombieType::Standard, {0, 25})};
    world.Frame();
    EXPECT_EQ(InUse(zombies.boomerZombiePool), 1);
    EXPECT_EQ(InUse(zombies.standardZombiePool), 1);
    EXPECT_TRUE(zombies.zombiePositions[0].rendered && zombies.zombiePositions[1].rendered);
    EXPECT_FALSE(zombies.zombiePositions[2].rendered);
    // The comparison gives -1, 1 or 0 by y alone: 15 against 25, 25 against 19, and an entry
    // against itself.
    EXPECT_EQ(ZombieManager::SortByY(zombies.zombiePositions[0], zombies.zombiePositions[2]), -1);
    EXPECT_EQ(ZombieManager::SortByY(zombies.zombiePositions[2], zombies.zombiePositions[1]), 1);
    EXPECT_EQ(ZombieManager::SortByY(zombies.zombiePositions[1], zombies.zombiePositions[1]), 0);
}

TEST_F(ZombieTest, AZombieShamblesTowardsThePointJustAheadOfThePlayer) {
    ZombieManager& zombies = Zombies(1, 0);
    Car& player = StillPlayer({0, 10});
    Zombie& z = *zombies.standardZombiePool[0].lock();
    // Without the random part of the movement, the force depends only on the positions, the car's
    // velocity and the speed.
    z.randomiseMovement = false;
    z.speed = 2, z.maxSpeedX = z.maxSpeedY = 1;
    struct Case {
        glm::vec2 carVelocity, force;   // the target: the car, led by one unit along its travel
    };
    // The speed of 2 divided by the length of the offset in the moving case. The zombie at (3, 10)
    // aims at (0, 11), one unit ahead of the car, so the offset is (-3, 1) with length √10. That
    // makes s about 0.632 and the force about (-1.897, 0.632). For a standing car the offset is
    // (-3, 0) and the force (-2, 0).
    const float s = 2 / std::sqrt(10.0f);
    // The last case is a car that barely moves: 1e-6 counts as standing and gives no lead. Scaled
    // up to a full unit, it would give the same force as the second case.
    for (Case c : {Case{{0, 0}, {-2, 0}}, Case{{0, 8}, {-3 * s, s}}, Case{{0, 1e-6f}, {-2, 0}}}) {
        player.velocity = c.carVelocity;
        z.EndUse();
        z.StartUse({3, 10});
        z.elapsedTime = Zombie::reAimSeconds;   // re-aims in the next frame
        world.Frame();
        EXPECT_NEAR(z.moveVector.x, c.force.x, 1e-3f) << c.carVelocity.y;   // less the last push's drift
        EXPECT_NEAR(z.moveVector.y, c.force.y, 1e-3f) << c.carVelocity.y;
    }
    // Pushed by that force, it closes in on the car.
    world.RunFor(0.5);
    EXPECT_LT(At(z).x, 3);
    EXPECT_TRUE(z.inUse);
    // Its speed is held to its clamps at each re-aim.
    z.rb->SetVelocity({5, -5});
    z.elapsedTime = Zombie::reAimSeconds;
    world.Frame();
    EXPECT_LE(std::abs(z.rb->velocity().x), 1 + 0.2f);
    EXPECT_LE(std::abs(z.rb->velocity().y), 1 + 0.2f);
}

TEST_F(ZombieTest, APassedZombieGoesBackOnlyOnceItIsOffScreen) {
    ZombieManager& zombies = Zombies(1, 0);
    Car& player = StillPlayer({0, 40});
    engine::RenderSystem::Ensure();   // headless: works out what the camera sees
    engine::Screen::width = 400;
    engine::Screen::height = 400;
    GameObject::Create("Camera").AddComponent<engine::Camera>().transform().SetPosition({0, 40, -10});   // race control's view
    Zombie& z = *zombies.standardZombiePool[0].lock();
    z.StartUse({0, 37});   // behind the player, in view
    world.RunFor(1);
    // Being 3 units behind the player is not enough to send it back while the camera still sees
    // it.
    EXPECT_TRUE(z.inUse);
    player.transform().SetPosition({0, 150, 0});   // far ahead: the view goes with it
    // The car is inactive, so the test moves both its transform and its own position field to keep
    // them in agreement.
    player.position = {0, 150, 0};
    world.RunFor(1);
    EXPECT_FALSE(z.inUse);
    EXPECT_EQ(z.transform().position(), glm::vec3(0, -500, 0));
    // Ahead of the player it keeps chasing, seen or not.
    z.StartUse({0, 160});
    world.RunFor(0.5);
    EXPECT_TRUE(z.inUse);
}

TEST_F(ZombieTest, AnyCarThatTouchesAZombieSplatsItAndTakesTheHit) {
    struct Case {
        bool isPlayer;
        ZombieType type;
        // The coins the hit should add to the event total, and whether the car should lose health.
        int coins;
        bool hurt;
    };
    ZombieManager& zombies = Zombies(2, 2);
    GameVars::healthEnabled = true;
    for (Case c : {Case{false, ZombieType::Standard, 1, false}, Case{true, ZombieType::Standard, 1, false},
                   Case{true, ZombieType::Boomer, 0, true}}) {
        SCOPED_TRACE(std::string(c.isPlayer ? "player" : "computer car") + (c.type == ZombieType::Boomer ? ", boomer" : ""));
        Car& car = MakeCar(c.isPlayer, {0, 10});
        Zombie* z = nullptr;
        ASSERT_TRUE(zombies.GetZombie(c.type, z));
        // Half a unit from the car's centre, close enough for the two to touch within the three
        // frames below.
        z->StartUse({0, 10.5f});
        // The same game runs through all cases and its coins add up, so each case compares with
        // the total just before its own hit.
        int coins = game->EventCoins();
        float health = car.health;
        world.Frames(3);
        EXPECT_FALSE(z->inUse);
        EXPECT_EQ(z->transform().position(), glm::vec3(0, -500, 0));
        EXPECT_FALSE(z->cc->enabled());
        EXPECT_EQ(game->EventCoins() - coins, c.coins);
        // A standard zombie pays a coin and leaves the health alone, even when a computer car hits
        // it. A boomer pays nothing and costs the player the damage set in the game data.
        EXPECT_FLOAT_EQ(car.health, c.hurt ? health - MasterManager::GameData().boomerHitDamage : health);
        // The race manager lets go of the car before it is destroyed, so the next case does not
        // start with a dead car in the race.
        manager->RemoveCar(car);
        GameObject::DestroyImmediate(&car.gameObject());
    }
}

} // namespace
} // namespace Korvella::Core::testing
