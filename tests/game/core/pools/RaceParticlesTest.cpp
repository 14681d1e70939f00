// The race's pooled particle effects as the race scene makes them from the authored
// configs: a coin taken, a zombie run over and a wreck blown up each play effects from the
// pools, which go back once their particles have died; and the configs' content checks.
#include "game/core/ContentFixture.h"
#include "game/core/SceneFlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/World.h"
#include "game/core/dev/GameTests.h"
#include "game/core/pools/PooledParticleManager.h"
#include "game/core/pools/PooledParticles.h"
#include "game/core/util/RNG.h"
#include "game/race/Car.h"
#include "game/race/RaceScene.h"
#include "game/race/TrackManager.h"
#include "game/track/objects/CarWreck.h"
#include "game/track/objects/CoinWorld.h"
#include "game/track/zombies/ZombieManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvella::Core::testing {
namespace {

using engine::GameObject;

class RaceParticles : public SceneFlowTest {
protected:
    ~RaceParticles() override {
        // Both settings are static and would otherwise carry over into the next test's race. Doing
        // it in the destructor covers tests that stop early too.
        GameTests::launchSwitches.clear();
        RaceScene::runnerEvent.reset();
    }
    // The race scene loaded, waiting for the first touch.
    TrackManager& AtTheStart() {
        // Fills in a default only when the test has set nothing, so a test with its own switches
        // must set them before calling this and must include playerAIDrive itself if it wants the
        // car to drive.
        if (GameTests::launchSwitches.empty()) GameTests::launchSwitches = {"playerAIDrive"};
        world.LoadScene("Splash");
        // Long enough for the splash scene to hand over to the race by itself, so the race is
        // reached through the normal scene flow.
        world.RunFor(4.1);
        EXPECT_EQ(world.ActiveScene(), "Gameplay");
        world.Frames(10);
        auto* manager = TrackManager::instance.lock();
        // A helper that returns a reference cannot use the ASSERT macros, which return void.
        // Throwing ends the test here instead of letting it go on with a null manager.
        if (!manager || !manager->player) throw std::runtime_error("no race");
        return *manager;
    }
    // The race under way, the player's car driving itself.
    TrackManager& IntoTheRace() {
        TrackManager* manager = &AtTheStart();
        TrackManager::PlayerInput();   // the first touch: the race starts
        // Gives the start at most ten seconds at 60 frames a second. If the race is still not
        // active the expectation below reports it, rather than the loop hanging.
        for (int frame = 0; frame < 10 * 60 && !manager->raceActive; ++frame) world.Frame();
        EXPECT_TRUE(manager->raceActive);
        world.RunFor(1);   // the start's slow motion has eased off
        return *manager;
    }
    static PooledParticleManager& Particles() {
        auto* particles = PooledParticleManager::instance.lock();
        if (!particles) throw std::runtime_error("the race scene made no particle manager");
        return *particles;
    }
    static std::vector<PooledParticle*> Pool(ParticleType type) {
        std::vector<PooledParticle*> out;
        // Keeps the order of creation, so element 0 is the copy a fully idle pool lends first. The
        // pointers are borrowed from the manager and hold only while its scene is loaded.
        for (auto& ref : Particles().particles.at(type)) out.push_back(ref.get());
        return out;
    }
    static std::vector<PooledParticle*> Busy(ParticleType type) {
        std::vector<PooledParticle*> out;
        // Filters Pool() without reordering it, so the first busy effect is also the earliest made
        // among the busy ones.
        for (auto* effect : Pool(type))
            if (effect->inUse) out.push_back(effect);
        return out;
    }
    // Free, stopped, parked off screen and costing nothing from frame to frame.
    static void ExpectIdle(const PooledParticle& effect, const std::string& what) {
        EXPECT_FALSE(effect.inUse) << what;
        EXPECT_EQ(effect.transform().position(), glm::vec3(0, -500, 0)) << what;
        // Leaves this helper before the lines that use the system. It does not end the calling
        // test, which carries on with its next check.
        ASSERT_TRUE(effect.system) << what;
        EXPECT_TRUE(effect.system->isStopped()) << what;
        // Being stopped is not enough: a free effect's component is also switched off, which is
        // what spares the race the cost of updating idle effects.
        EXPECT_FALSE(effect.system->enabled()) << what;
    }
    // Playing at that point.
    static void ExpectPlaying(const PooledParticle& effect, glm::vec2 at, const std::string& what) {
        EXPECT_TRUE(effect.inUse) << what;
        EXPECT_NEAR(effect.transform().position().x, at.x, 1e-4f) << what;
        EXPECT_NEAR(effect.transform().position().y, at.y, 1e-4f) << what;
        EXPECT_TRUE(effect.system->enabled()) << what;
        // Either sign will do. Right after a request the system plays but has no particles yet,
        // and later its emission may have ended while particles are still in the air.
        EXPECT_TRUE(effect.system->isPlaying() || effect.system->particleCount() > 0) << what;
    }
    // Moves the car there and lets physics see it.
    void DriveTo(Car& car, glm::vec2 at) {
        car.rb->SetPosition(at);
        // Speed left over from driving would carry the car off the spot before the contact is
        // noticed.
        car.rb->SetVelocity({0, 0});
        world.Frames(3);
    }
    // Runs until every effect of those kinds is free again (at most `seconds`).
    void UntilAllBack(std::initializer_list<ParticleType> types, double seconds) {
        // Running out of time is not reported here: three seconds means 180 frames and then a
        // plain return. Callers check afterwards that the effects really are back.
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            bool busy = false;
            for (ParticleType type : types) busy = busy || !Busy(type).empty();
            if (!busy) return;
            world.Frame();
        }
    }
};

TEST_F(RaceParticles, TheRaceSceneMakesEveryEffectFromTheAuthoredConfigsIdleAndParked) {
    AtTheStart();
    auto authored = engine::Assets::Load<PooledParticles>("Pools/Particles");
    auto& particles = Particles();
    // One list per kind, no more and no fewer, so a request for a kind from the enum cannot meet
    // the lookup error in this scene.
    EXPECT_EQ(particles.particles.size(), size_t(kParticleTypeCount));
    for (const PooledParticleConfig& entry : authored->particles) {
        std::string kind(ToString(entry.particleType));
        auto pool = Pool(entry.particleType);
        // The sizes are compared with the authored file and not with fixed numbers, so the content
        // can be tuned without touching this test.
        ASSERT_EQ(int(pool.size()), entry.amountToPool) << kind;
        for (auto* effect : pool) {
            ExpectIdle(*effect, kind);
            EXPECT_EQ(effect->transform().parent(), &particles.transform()) << kind;
            EXPECT_TRUE(effect->system->sprite) << kind << ": drawn with its sprite";
            EXPECT_FALSE(effect->system->useAutoRandomSeed) << kind << ": off the shared random sequence";
        }
    }
}

TEST_F(RaceParticles, ACoinTakenByThePlayerPlaysASparkleThatGoesBackWhenItsParticlesHaveDied) {
    TrackManager& manager = IntoTheRace();
    // The first coin lent ahead of the car as the track streams in.
    auto ahead = [&]() -> CoinWorld* {
        // Returned or waiting copies also exist in the scene, so a coin counts only if it is lent,
        // not yet taken and more than 5 units ahead of the car.
        for (auto* c : engine::Runtime::current().FindObjectsOfType<CoinWorld>())
            if (c->inUse && !c->got && c->transform().position().y > manager.player->position.y + 5) return c;
        return nullptr;
    };
    // Looks afresh every frame, for at most a minute of race time, because coins are lent as new
    // track comes near.
    for (int frame = 0; frame < 60 * 60 && !ahead(); ++frame) world.Frame();
    CoinWorld* coin = ahead();
    ASSERT_NE(coin, nullptr) << "the track lends coins";
    // An effect still playing from an earlier coin would hold the first place in its pool, and the
    // check for the earliest made copy below would fail.
    UntilAllBack({ParticleType::CoinCollect1, ParticleType::CoinCollect2}, 3);   // ones the car took on the way
    // Copied before the coin is taken, so the effects are compared with where the coin lay and not
    // with what becomes of it afterwards.
    const glm::vec2 at(coin->transform().position());

    DriveTo(*manager.player, at);
    ASSERT_TRUE(coin->got);
    // One coin sets off two effects, one from each of these pools, both at the coin's position.
    for (ParticleType type : {ParticleType::CoinCollect1, ParticleType::CoinCollect2}) {
        std::string kind(ToString(type));
        auto busy = Busy(type);
        ASSERT_EQ(busy.size(), 1u) << kind;
        EXPECT_EQ(busy[0], Pool(type)[0]) << kind << ": the earliest made";
        ExpectPlaying(*busy[0], at, kind);
        // DriveTo has already run three frames, so the effects have had time to emit.
        EXPECT_GT(busy[0]->system->particleCount(), 0) << kind;
    }

    UntilAllBack({ParticleType::CoinCollect1, ParticleType::CoinCollect2}, 3);
    for (ParticleType type : {ParticleType::CoinCollect1, ParticleType::CoinCollect2})
        for (auto* effect : Pool(type)) ExpectIdle(*effect, std::string(ToString(type)));
}

TEST_F(RaceParticles, WhenEveryEffectOfAKindIsBusyAnotherRequestShowsNothing) {
    IntoTheRace();
    auto& particles = Particles();
    auto pool = Pool(ParticleType::Explosion3);
    // Fills the pool completely, giving each copy its own x. If a later request took one over, its
    // position would give it away.
    for (size_t i = 0; i < pool.size(); ++i) particles.DoParticle(ParticleType::Explosion3, {float(i), 7});
    world.Frame();
    std::vector<int> counts;
    for (size_t i = 0; i < pool.size(); ++i) {
        ExpectPlaying(*pool[i], {float(i), 7}, "effect " + std::to_string(i));
        counts.push_back(pool[i]->system->particleCount());
    }

    // No frame runs between this request and the checks, so the particle counts must match
    // exactly: 3 stays 3 unless the effect was restarted.
    particles.DoParticle(ParticleType::Explosion3, {50, 50});
    for (size_t i = 0; i < pool.size(); ++i) {
        EXPECT_EQ(pool[i]->transform().position(), glm::vec3(float(i), 7, 0)) << "effect " << i << " was taken over";
        EXPECT_EQ(pool[i]->system->particleCount(), counts[i]) << "effect " << i << " was played again";
    }
    // The dropped request must not spill over into neighbouring kinds either.
    for (ParticleType other : {ParticleType::Explosion2, ParticleType::Explosion4})
        EXPECT_TRUE(Busy(other).empty()) << ToString(other);

    UntilAllBack({ParticleType::Explosion3}, 5);
    for (auto* effect : pool) ExpectIdle(*effect, "after the smoke");
    particles.DoParticle(ParticleType::Explosion3, {50, 50});
    // Checked without running a frame, so it passes on the system playing and not on particles
    // being there. With the whole pool idle again, the first copy is the one lent.
    ExpectPlaying(*pool[0], {50, 50}, "free again");
}

TEST_F(RaceParticles, AWreckBlownUpRaisesTheFiveExplosions) {
    IntoTheRace();
    auto& wreckObject = GameObject::Create("Wreck");
    wreckObject.transform().SetPosition({2, 30, 0});
    auto& wreck = wreckObject.AddComponent<CarWreck>();
    // Raises the five effects within the call itself: the loop below finds them busy before
    // another frame has run.
    wreck.Explode();
    const ParticleType blasts[] = {ParticleType::Explosion1, ParticleType::Explosion2, ParticleType::Explosion3,
                                   ParticleType::Explosion4, ParticleType::Explosion5};
    for (ParticleType type : blasts) {
        auto busy = Busy(type);
        ASSERT_EQ(busy.size(), 1u) << ToString(type);
        ExpectPlaying(*busy[0], {2, 30}, std::string(ToString(type)));
    }
    // The particles appear only once a frame has been simulated, so the counts are checked after
    // this and the positions before it.
    world.Frame();
    for (ParticleType type : blasts) EXPECT_GT(Busy(type)[0]->system->particleCount(), 0) << ToString(type);
    UntilAllBack({blasts[0], blasts[1], blasts[2], blasts[3], blasts[4]}, 5);
    for (ParticleType type : blasts) EXPECT_TRUE(Busy(type).empty()) << ToString(type);
}

TEST_F(RaceParticles, AZombieRunOverSplats) {
    engine::Random::InitState(5);   // the zombies' paces and turns, the same on every run
    // Set before the race is loaded. As the list is no longer empty, AtTheStart leaves it alone,
    // which is why playerAIDrive is repeated here.
    GameTests::launchSwitches = {"zombieMode", "coinsAreZombies", "playerAIDrive"};
    // Also has to precede the loading of the scene, since it decides which event the race runs.
    RaceScene::runnerEvent = ActiveDailyEvent(engine::AssetRef<DailyEventData>("Events List Z/000 - Graveyard Shift"));
    IntoTheRace();
    ASSERT_TRUE(ZombieManager::instance && ZombieManager::instance->inited);
    // The field drives through the zombies standing at the coin spots.
    for (int frame = 0; frame < 90 * 60 && Busy(ParticleType::ZombieSplat1).empty(); ++frame) world.Frame();
    // Both lists are read on the same frame, the first with a splat in it. More than one zombie
    // may have been hit by then, so the sizes are compared with each other and not with 1.
    auto splats = Busy(ParticleType::ZombieSplat1), drops = Busy(ParticleType::ZombieSplat2);
    ASSERT_FALSE(splats.empty()) << "no zombie was run over";
    ASSERT_EQ(drops.size(), splats.size()) << "each splat throws its drops too";
    // Both pools lend their copies in the same order, so the first splat and the first drops
    // belong to the same zombie.
    EXPECT_EQ(splats[0]->transform().position(), drops[0]->transform().position());
    EXPECT_TRUE(splats[0]->system->enabled());
    UntilAllBack({ParticleType::ZombieSplat1, ParticleType::ZombieSplat2}, 3);
    for (ParticleType type : {ParticleType::ZombieSplat1, ParticleType::ZombieSplat2})
        for (auto* effect : Pool(type)) ExpectIdle(*effect, std::string(ToString(type)));
}

// ---- the authored content's checks -----------------------------------------------------------

class ParticleContent : public ::testing::Test {
protected:
    ParticleContent() {
        content.Write("Sprites/Sparks", R"({"texture": "Sprites/Sparks.png", "pixelsPerUnit": 64,
            "sprites": [{"name": "dot", "rect": [0, 0, 4, 4], "pivot": [0.5, 0.5]}]})");
        content.Write("Particles/Good", R"({"sprite": "Sparks/dot"})");
        // The sheet needs a picture that really exists, so one is borrowed from the game's own
        // content under the name the sheet description gives.
        std::filesystem::copy_file(realRoot / "Sprites/Particles.png", content.folder() / "Sprites/Sparks.png");
    }
    ~ParticleContent() override {
        // LoadConfig registers a template under each effect's name, and the registry outlasts the
        // test. A load that failed may not have got that far, hence the check first.
        for (auto* name : {"Particles/Good", "Particles/Other"})
            if (engine::Templates::Exists(name)) engine::Templates::Unregister(name);
    }
    // Configs of every kind but those in `skip`, each `amount` copies of Particles/Good, then `extra`.
    static std::string Configs(std::vector<std::string> skip = {}, std::string amount = "2", std::string extra = "") {
        // Builds the JSON by hand so that a test can spoil one thing in an otherwise complete
        // file. The amount is text pasted in unquoted, which lets a case write 0 or -3 where the
        // number goes.
        std::string out = R"({"particles": [)";
        bool first = true;
        for (auto name : kParticleTypeNames) {
            if (std::find(skip.begin(), skip.end(), std::string(name)) != skip.end()) continue;
            if (!first) out += ", ";
            first = false;
            out += R"({"particleType": ")" + std::string(name) + R"(", "obj": "Particles/Good", "amountToPool": )" + amount + "}";
        }
        // The extra text is appended as it is, so it must bring its own leading comma. Skipping
        // Explosion5 and adding an entry for it here swaps that one effect and leaves the set
        // complete.
        return out + extra + "]}";
    }
    // Has to stay above content: members are initialised in order of declaration, and this must
    // read the assets root before ContentFolder puts its own folder in place.
    std::filesystem::path realRoot = engine::Assets::root();
    ContentFolder content;
};

TEST_F(ParticleContent, BadConfigsAreErrorsNamingTheFileAndTheField) {
    struct Case {
        std::string json, field, problem;
    };
    // Starts with a comma because it is added after a full set of configs, which already holds a
    // CoinCollect2.
    const std::string second = R"(, {"particleType": "CoinCollect2", "obj": "Particles/Other", "amountToPool": 1})";
    // The first two cases break the set as a whole, one kind missing and one given twice. The
    // amounts 0, -3 and 100000 show a range closed at both ends, and the rest spoil a single
    // entry. An empty list is reported by the first kind found missing.
    for (const Case& c : std::vector<Case>{
             {Configs({"Explosion4"}), "particles", "no config of Explosion4"},
             {Configs({}, "2", second), "particles", "a second config of CoinCollect2"},
             {Configs({}, "0"), "amountToPool", "expected 1 to"},
             {Configs({}, "-3"), "amountToPool", "expected 1 to"},
             {Configs({}, "100000"), "amountToPool", "expected 1 to"},
             {R"({"particles": []})", "particles", "no config of ZombieSplat1"},
             {R"({"particles": [{"particleType": "Sparkle", "obj": "Particles/Good", "amountToPool": 1}]})",
              "particleType", "unknown value"},
             {R"({"particles": [{"particleType": "CoinCollect1", "obj": "", "amountToPool": 1}]})", "obj", "expected"},
             {R"({"particles": [{"particleType": "CoinCollect1", "obj": "Particles/Good"}]})", "amountToPool", "missing"},
         }) {
        content.Write("Pools/Bad", c.json);
        try {
            PooledParticleManager::LoadConfig("Pools/Bad");
            ADD_FAILURE() << c.json;
        } catch (const engine::AssetError& e) {
            std::string what = e.what();
            // The three searches together make the message useful to whoever edits the content:
            // the file, the field in it and what is wrong there.
            EXPECT_NE(what.find("Pools/Bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
}

TEST_F(ParticleContent, BadEffectsAreErrorsNamingTheFileAndTheField) {
    struct Case {
        std::string json, field;
    };
    // The first two sprites fail differently, one missing from a sheet that exists and one naming
    // a sheet that does not. The fourth case leaves the sprite out, so it has no default, while
    // the numeric cases each step just outside what their field accepts or far beyond it.
    for (const Case& c : std::vector<Case>{
             {R"({"sprite": "Sparks/nowhere"})", "sprite"},
             {R"({"sprite": "Nosheet/dot"})", "sprite"},
             {R"({"sprite": ""})", "sprite"},
             {R"({"count": 3})", "sprite"},
             {R"({"sprite": "Sparks/dot", "count": 0})", "count"},
             {R"({"sprite": "Sparks/dot", "count": 1000000})", "count"},
             {R"({"sprite": "Sparks/dot", "lifetime": 0})", "lifetime"},
             {R"({"sprite": "Sparks/dot", "speed": -1})", "speed"},
             {R"({"sprite": "Sparks/dot", "size": 0})", "size"},
             {R"({"sprite": "Sparks/dot", "radius": -0.5})", "radius"},
             {R"({"sprite": "Sparks/dot", "angle": 200})", "angle"},
             {R"({"sprite": "Sparks/dot", "endSize": -1})", "endSize"},
             {R"({"sprite": "Sparks/dot", "color": "orange"})", "color"},
         }) {
        content.Write("Particles/Other", c.json);
        // A complete set in which Explosion5 alone uses the spoiled effect, so the config has no
        // fault of its own and the error must come from the effect file.
        content.Write("Pools/Uses Other", Configs({"Explosion5"}, "1",
                                                  R"(, {"particleType": "Explosion5", "obj": "Particles/Other", "amountToPool": 1})"));
        try {
            PooledParticleManager::LoadConfig("Pools/Uses Other");
            ADD_FAILURE() << c.json;
        } catch (const engine::AssetError& e) {
            std::string what = e.what();
            // The message has to name the effect's file, not the config that led to it.
            EXPECT_NE(what.find("Particles/Other.json"), std::string::npos) << what;
            // The quotes matter: 'size' is not found inside 'endSize', so a message about the
            // wrong one of the two does not pass.
            EXPECT_NE(what.find("'" + c.field + "'"), std::string::npos) << what;
        }
    }
    // An effect that is not there at all names itself.
    content.Write("Pools/Uses Nothing", Configs({"Explosion5"}, "1",
                                                R"(, {"particleType": "Explosion5", "obj": "Particles/Gone", "amountToPool": 1})"));
    try {
        PooledParticleManager::LoadConfig("Pools/Uses Nothing");
        ADD_FAILURE() << "a missing effect";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Particles/Gone"), std::string::npos) << e.what();
    }
}

TEST_F(ParticleContent, GoodConfigsRegisterTheirEffectsAndBuildThePools) {
    // This fixture has no world of its own, and the test is about to create objects. Being local,
    // it is gone before the fixture unregisters the templates those objects came from.
    engine::testing::World world;
    RNG::Init(3);
    content.Write("Pools/Good", Configs({}, "3"));
    auto config = PooledParticleManager::LoadConfig("Pools/Good");
    ASSERT_EQ(config.size(), size_t(kParticleTypeCount));
    // Loading the config has the side effect that CreatePools relies on: the effect is now a
    // template under its content name.
    ASSERT_TRUE(engine::Templates::Exists("Particles/Good"));

    auto& object = GameObject::Create("Particles");
    // Off until config is set, since the first enable builds the pools from it.
    object.SetActive(false);
    auto& manager = object.AddComponent<PooledParticleManager>();
    manager.config = config;
    object.SetActive(true);
    for (int i = 0; i < kParticleTypeCount; ++i) ASSERT_EQ(manager.particles[ParticleType(i)].size(), 3u);
    // Playing every effect leaves both the game's seeded sequence and the shared one (which
    // a race's spins draw from) where they were.
    const uint64_t draws = RNG::drawCount();
    engine::Random::InitState(9);
    for (int i = 0; i < kParticleTypeCount; ++i) manager.DoParticle(ParticleType(i), {1, 1});
    // The draws to watch for would come while particles are emitted and moved, so a few frames
    // have to run before the sequences are compared.
    world.Frames(5);
    // Shows that effects really did emit. Without that, untouched sequences would prove nothing.
    EXPECT_GT(manager.particles[ParticleType::ZombieSplat1][0]->system->particleCount(), 0);
    EXPECT_EQ(RNG::drawCount(), draws);
    // If playing the effects had drawn from the shared sequence, this would be a later value than
    // the first one after seed 9, and the comparison after the reseed below would fail.
    const float next = engine::Random::Value();
    engine::Random::InitState(9);
    EXPECT_EQ(engine::Random::Value(), next);
}

} // namespace
} // namespace Korvella::Core::testing
