// The life around the race as the race scene builds it: the flock, the leader's crown and, with
// the zombie-mode switches, the zombies standing at the coin spots.
#include "game/core/SceneFlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/data/EventCoins.h"
#include "game/core/dev/GameTests.h"
#include "game/core/pools/PoolId.h"
#include "game/core/pools/PoolManager.h"
#include "game/race/Car.h"
#include "game/race/RaceScene.h"
#include "game/race/TrackManager.h"
#include "game/track/ambient/BirdManager.h"
#include "game/track/ambient/Crown.h"
#include "game/track/objects/CoinWorld.h"
#include "game/track/zombies/ZombieManager.h"

namespace Korvella::Core::testing {
namespace {

class RaceSceneLifeTest : public SceneFlowTest {
protected:
    ~RaceSceneLifeTest() override {
        GameTests::launchSwitches.clear();
        RaceScene::runnerEvent.reset();
    }
    TrackManager& IntoTheRace() {
        world.LoadScene("Splash");
        world.RunFor(4.1);
        EXPECT_EQ(world.ActiveScene(), "Gameplay");
        world.Frames(10);
        auto* manager = TrackManager::instance.lock();
        EXPECT_TRUE(manager && manager->player);
        return *manager;
    }
    template <class T> static T* Find() { return engine::Runtime::current().FindObjectOfType<T>(); }
};

TEST_F(RaceSceneLifeTest, TheTutorialHasItsFlockAheadAHiddenCrownAndNoZombies) {
    TrackManager& manager = IntoTheRace();
    auto* birds = Find<BirdManager>();
    ASSERT_NE(birds, nullptr);
    ASSERT_EQ(birds->birds.size(), 40u);
    const float playerY = manager.player->position.y;
    for (auto& bird : birds->birds) {
        ASSERT_TRUE(bird);
        EXPECT_TRUE(bird->idle);
        EXPECT_GE(bird->transform().position().y, playerY + 100);
    }
    auto* crown = Find<Crown>();
    ASSERT_NE(crown, nullptr);
    EXPECT_FALSE(crown->gotCar);   // the tutorial shows no crown
    EXPECT_FALSE(crown->spriteRenderer->enabled());
    // Zombie mode is off: its manager is there, with no zombie made.
    auto* zombies = ZombieManager::instance.lock();
    ASSERT_NE(zombies, nullptr);
    EXPECT_FALSE(zombies->inited);
    EXPECT_TRUE(zombies->standardZombiePool.empty() && zombies->boomerZombiePool.empty());
    EXPECT_EQ(Find<Zombie>(), nullptr);
}

TEST_F(RaceSceneLifeTest, InZombieModeZombiesStandAtTheCoinSpotsInsteadOfCoinsAndSplatOnTheField) {
    engine::Random::InitState(5);   // the zombies' paces and turns, the same on every run
    GameTests::launchSwitches = {"zombieMode", "coinsAreZombies", "playerAIDrive"};
    RaceScene::runnerEvent = ActiveDailyEvent(engine::AssetRef<DailyEventData>("Events List Z/000 - Graveyard Shift"));
    TrackManager& manager = IntoTheRace();
    auto* zombies = ZombieManager::instance.lock();
    ASSERT_NE(zombies, nullptr);
    EXPECT_TRUE(zombies->inited);
    EXPECT_EQ(zombies->standardZombiePool.size(), 80u);
    EXPECT_EQ(zombies->boomerZombiePool.size(), 5u);
    for (auto& z : zombies->boomerZombiePool) EXPECT_FALSE(z->inUse);   // the coin spots take standard zombies
    // As the player's car drives on and the track streams in ahead, zombies stand at its coin
    // spots; no coin is lent.
    auto standing = [&] {
        int n = 0;
        for (auto& z : zombies->standardZombiePool) n += z->inUse;
        return n;
    };
    TrackManager::PlayerInput();   // the first touch: the player's car sets off
    for (int frame = 0; frame < 30 * 60 && standing() == 0; ++frame) world.Frame();
    EXPECT_GT(standing(), 0);
    EXPECT_TRUE(manager.raceActive);
    for (auto* coin : engine::Runtime::current().FindObjectsOfType<CoinWorld>()) EXPECT_FALSE(coin->inUse);

    // The field drives through them: each splat pays a pickup coin.
    auto* game = GameManager::instance.lock();
    ASSERT_NE(game, nullptr);
    auto pickups = [&] { return game->eventCoins ? game->eventCoins->coinBreakDown[EventCoinType::Pickup] : 0; };
    for (int frame = 0; frame < 60 * 60 && pickups() == 0; ++frame) world.Frame();
    EXPECT_GT(pickups(), 0);
}

} // namespace
} // namespace Korvella::Core::testing
