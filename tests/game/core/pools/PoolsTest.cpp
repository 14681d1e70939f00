// Object and particle pools: copies are made once when the race scene starts, lent out
// earliest-created first, and a pool that runs dry gives nothing.
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/PooledParticleManager.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/ContentFixture.h"
#include "game/core/util/RNG.h"
#include "game/track/CurveTrackCreator.h"
#include "game/track/RoadPointsJson.h"

#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Korvella::Core;
using engine::GameObject;

namespace {

// A pooled piece that, like the sprite-picking decorations, draws from RNG whenever its
// object is switched on.
class TestPiece final : public PooledObject {
public:
    // Counts switch-ons, so a test can tell a copy that was woken again from one that was lent
    // again while still on.
    int enables = 0;
    // Holds one entry for each SetColor call, so its size shows whether lending recolours a copy
    // on its own.
    std::vector<TrackThemeData::Color> tints;
    void SetColor(const TrackThemeData& theme) override { tints.push_back(theme.trees); }

protected:
    void OnEnable() override {
        ++enables;
        // The value is thrown away. What matters is that the sequence moves on by one, which the
        // tests measure with RNG::drawCount().
        RNG::Value();
    }
};

// Returns a builder that captures kind and activeRoot by value, because it is run from the
// template registry long after this call has returned. The kind set on the component here decides
// which pool a copy joins.
engine::Template Piece(PoolId kind, bool activeRoot = true) {
    return [kind, activeRoot](GameObject& root) {
        root.AddComponent<TestPiece>().poolId = kind;
        // A copy built switched off draws nothing while the pools are made. Its first OnEnable,
        // and so its first draw, comes when it is lent.
        if (!activeRoot) root.SetActive(false);
    };
}

// A short burst: three particles that live 0.3 s.
void AddSparkle(GameObject& root) {
    // Emission is over after 0.1 s but the particles live for 0.3 s, so the effect has to stay
    // busy well past the end of its own duration. The timing checks in the particle tests rest on
    // these two numbers.
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.1f;
    ps.main.startLifetime = 0.3f;
    ps.emission.rateOverTime = 0;
    // With a rate of zero this one burst, three particles at time 0, is the sole source of
    // particles, which makes the expected count exactly 3.
    ps.emission.bursts = {{0, 3}};
}

struct Pools : ::testing::Test {
    engine::testing::World world;
    // Set by Manager() and null before it. Tests that build the pools a second time use it to swap
    // or clear the world data the manager reads.
    CurveTrackCreator* creator = nullptr;

    void SetUp() override {
        RNG::Init(1);
        // Pool entries refer to templates by these names. The kind passed to Piece is stored on
        // the copies and may differ from the id of the entry that asks for them.
        engine::Templates::Register("Test Coin", Piece(PoolId::Coin));
        engine::Templates::Register("Test Tree", Piece(PoolId::Tree));
        engine::Templates::Register("Test Bush Off", Piece(PoolId::Bush, false));
        engine::Templates::Register("Test Cone", Piece(PoolId::Cone));
        engine::Templates::Register("Test Empty", [](GameObject&) {});
        engine::Templates::Register("Test Sparkle", [](GameObject& root) {
            AddSparkle(root);
            root.AddComponent<PooledParticle>().particleType = ParticleType::CoinCollect1;
        });
        // Adds PooledParticle before there is a particle system on the object, the reverse of the
        // template above, so finding the system cannot depend on the order of the two calls.
        engine::Templates::Register("Test Sparkle Late", [](GameObject& root) {
            root.AddComponent<PooledParticle>();
            AddSparkle(root);
        });
        // Has a particle system but no PooledParticle, which the particle manager must refuse
        // without leaving the object behind.
        engine::Templates::Register("Test No Particle", [](GameObject& root) { AddSparkle(root); });
    }
    void TearDown() override {
        // The registry is shared by the whole test program, so what SetUp registers has to be
        // taken out again. A template added there needs its name in this list too.
        for (auto* name : {"Test Coin", "Test Tree", "Test Bush Off", "Test Cone", "Test Empty", "Test Sparkle",
                           "Test Sparkle Late", "Test No Particle"})
            engine::Templates::Unregister(name);
    }

    // The race scene's order: the track creator (its world data chosen) is woken before the
    // pool manager, whose first enable builds the pools.
    PoolManager& Manager(std::vector<PooledObjectData> worldPools, std::string global = "") {
        auto& track = GameObject::Create("Track");
        track.SetActive(false);   // keeps the creator from building a track
        creator = &track.AddComponent<CurveTrackCreator>();
        auto data = std::make_shared<TrackCreatorData>();
        data->pools = std::move(worldPools);
        // Must be in place before the manager is switched on, since building the pools from a
        // creator without data throws.
        creator->data = data;

        auto& object = GameObject::Create("Pools");
        // Kept off while it is being set up. If the component were enabled as it was added, it
        // would build its pools before it had a creator or the global list.
        object.SetActive(false);
        auto& manager = object.AddComponent<PoolManager>();
        manager.curveTrackCreator = creator;
        if (!global.empty()) manager.globalPools = engine::AssetRef<PooledObjects>(global);
        // The pools are built inside this call, so the caller gets a manager whose copies already
        // exist.
        object.SetActive(true);
        return manager;
    }

    PooledParticleManager& Particles(std::vector<PooledParticleConfig> config) {
        auto& object = GameObject::Create("Particles");
        // The same off, configure, on order as in Manager(): the pools are made from config on the
        // first enable, so config has to be filled in first.
        object.SetActive(false);
        auto& manager = object.AddComponent<PooledParticleManager>();
        manager.config = std::move(config);
        object.SetActive(true);
        return manager;
    }

    // Takes up to n copies of a kind, as a chunk switched on near the camera would.
    static std::vector<PooledObject*> Take(PoolManager& m, PoolId kind, int n) {
        // The result is shorter than n when the pool runs dry, so callers check its size. A kind
        // that has no pool at all throws out of this helper instead.
        std::vector<PooledObject*> got;
        for (int i = 0; i < n; ++i) {
            PooledObject* copy = nullptr;
            if (m.GetFromPool(kind, copy)) got.push_back(copy);
        }
        return got;
    }
};

} // namespace

TEST_F(Pools, TheWorldsPoolsThenTheGlobalOnesAreMadeUnderTheManagerSwitchedOff) {
    ContentFolder content;
    content.Write("Pools/Test Global", R"({"pools": [{"id": "Cone", "obj": "Test Cone", "poolSize": 2}]})");
    auto& m = Manager({{PoolId::Coin, "Test Coin", 3}, {PoolId::Tree, "Test Tree", 2}}, "Pools/Test Global");

    EXPECT_EQ(PoolManager::instance.get(), &m);
    // Three coins and two trees from the world's list, then two cones from the global file, make
    // 7.
    ASSERT_EQ(m.spawnedPool.size(), 7u);
    std::vector<PoolId> kinds;
    for (auto& ref : m.spawnedPool) {
        PooledObject* copy = ref.get();
        ASSERT_NE(copy, nullptr);
        kinds.push_back(copy->poolId);
        EXPECT_EQ(copy->transform().parent(), &m.transform());
        EXPECT_FALSE(copy->gameObject().activeSelf());
        EXPECT_FALSE(copy->inUse);
    }
    // The order is part of the contract: copies are lent from the front, and those that draw
    // random numbers do so in this order, so a reshuffle would change what a seed produces.
    EXPECT_EQ(kinds, (std::vector<PoolId>{PoolId::Coin, PoolId::Coin, PoolId::Coin, PoolId::Tree, PoolId::Tree,
                                          PoolId::Cone, PoolId::Cone}));
    ASSERT_EQ(m.pool.size(), 3u);
    EXPECT_EQ(m.pool[PoolId::Coin].size(), 3u);
    EXPECT_EQ(m.pool[PoolId::Tree].size(), 2u);
    EXPECT_EQ(m.pool[PoolId::Cone].size(), 2u);
    // Index 3 is the first tree, as the three coins take 0 to 2.
    EXPECT_EQ(m.pool[PoolId::Tree][0], m.spawnedPool[3]);   // each list in creation order
    EXPECT_EQ(m.pool[PoolId::Tree][1], m.spawnedPool[4]);
}

TEST_F(Pools, CopiesJoinThePoolOfTheirTemplatesKindNotTheEntrysId) {
    // The entry says Bollard, but the template stamps its copies as Cone, and the copies are filed
    // under what they carry.
    auto& m = Manager({{PoolId::Bollard, "Test Cone", 2}});
    EXPECT_FALSE(m.pool.contains(PoolId::Bollard));
    EXPECT_EQ(m.pool[PoolId::Cone].size(), 2u);
    PooledObject* copy = nullptr;
    // A kind without a pool is a different case from a pool that has run dry: the first throws,
    // the second returns false.
    try {
        m.GetFromPool(PoolId::Bollard, copy);
        FAIL() << "a kind with no pool must be a lookup error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "poolId");
    }
}

TEST_F(Pools, With20CoinCopiesThe21stCoinGetsNothing) {
    auto& m = Manager({{PoolId::Coin, "Test Coin", 20}});
    auto coins = Take(m, PoolId::Coin, 20);
    ASSERT_EQ(coins.size(), 20u);
    // A set drops repeats, so a size of 20 proves that no copy was lent twice.
    EXPECT_EQ(std::set<PooledObject*>(coins.begin(), coins.end()).size(), 20u);
    for (size_t i = 0; i < coins.size(); ++i) {
        EXPECT_EQ(coins[i], m.spawnedPool[i].get()) << "earliest-created first";
        EXPECT_TRUE(coins[i]->inUse);
        EXPECT_TRUE(coins[i]->gameObject().activeSelf());
    }

    // Starts as a junk address that is not null and is not dereferenced, so the null check below
    // proves that a failed request overwrites the caller's pointer.
    PooledObject* twentyFirst = reinterpret_cast<PooledObject*>(1);
    EXPECT_FALSE(m.GetFromPool(PoolId::Coin, twentyFirst));
    EXPECT_EQ(twentyFirst, nullptr);

    // With the other nineteen still lent, this is the one free copy, so the next request must find
    // it in the middle of the list.
    coins[6]->PutBackInPool();   // a coin of a chunk that left
    PooledObject* next = nullptr;
    ASSERT_TRUE(m.GetFromPool(PoolId::Coin, next));
    EXPECT_EQ(next, coins[6]);
}

TEST_F(Pools, AChunkSwitchedOffAndOnGetsTheSameCopiesBack) {
    auto& m = Manager({{PoolId::Coin, "Test Coin", 10}});
    TrackThemeData theme;
    theme.trees = engine::Color{0, 1, 0, 1};
    // Chunk A gets copies 0 to 3 and chunk B gets 4 to 6, leaving 7 to 9 unlent. Once A returns
    // its four they are again the earliest free ones, so the next four requests give them back in
    // the same order, ahead of 7 to 9.
    auto first = Take(m, PoolId::Coin, 4);    // chunk A
    auto other = Take(m, PoolId::Coin, 3);    // chunk B stays on
    for (auto* c : first) { c->chunkID = 7; c->SetColor(theme); }

    for (auto* c : first) c->PutBackInPool();   // chunk A switched off
    for (auto* c : first) {
        EXPECT_FALSE(c->inUse);
        EXPECT_TRUE(c->gameObject().activeSelf()) << "stays where it is until lent again";
    }
    auto again = Take(m, PoolId::Coin, 4);    // chunk A switched on again
    EXPECT_EQ(again, first);
    for (auto* c : other) EXPECT_TRUE(c->inUse);
    // The one entry is the test's own SetColor call. Being returned and lent again adds none, so
    // the colour from the earlier loan is still there.
    EXPECT_EQ(static_cast<TestPiece*>(first[0])->tints.size(), 1u);
}

TEST_F(Pools, CopiesDrawFromTheSeededSourceWhenSwitchedOnInAFixedOrder) {
    // An active template's copies wake as they are built; one built off wakes when first lent.
    uint64_t before = RNG::drawCount();
    auto& m = Manager({{PoolId::Tree, "Test Tree", 3}, {PoolId::Bush, "Test Bush Off", 3}});
    // The three trees draw once each while being built. The three bushes, built switched off, add
    // nothing yet.
    EXPECT_EQ(RNG::drawCount() - before, 3u);

    before = RNG::drawCount();
    auto trees = Take(m, PoolId::Tree, 2);
    auto bushes = Take(m, PoolId::Bush, 2);
    // Two trees, switched off after the build and now on again, and two bushes waking for the
    // first time give 2 + 2 = 4 draws.
    EXPECT_EQ(RNG::drawCount() - before, 4u);

    before = RNG::drawCount();
    for (auto* c : trees) c->PutBackInPool();
    for (auto* c : bushes) c->PutBackInPool();
    Take(m, PoolId::Tree, 2);   // already on: lent again without a draw
    Take(m, PoolId::Bush, 2);
    EXPECT_EQ(RNG::drawCount() - before, 0u);
    EXPECT_EQ(static_cast<TestPiece*>(trees[0])->enables, 2);   // built, then switched on again
    EXPECT_EQ(static_cast<TestPiece*>(bushes[0])->enables, 1);
}

TEST_F(Pools, TheSameSeedGivesTheSameSequenceAfterThePoolsAreBuilt) {
    auto run = [this] {
        // The seed is set before the pools are built, so the draws made by building are part of
        // the sequence under test: five for building, five for lending, then the value that is
        // compared.
        RNG::Init(1);
        auto& m = Manager({{PoolId::Tree, "Test Tree", 5}});
        Take(m, PoolId::Tree, 5);
        float next = RNG::Value();
        // Removes the manager and the copies parented to it at once, so the second run does not
        // start beside the first one's pools.
        GameObject::DestroyImmediate(&m.gameObject());
        return next;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(Pools, CreatingThePoolsAgainReplacesTheOldCopies) {
    auto& m = Manager({{PoolId::Coin, "Test Coin", 3}});
    auto old = Take(m, PoolId::Coin, 3);
    // The raw pointers in old dangle once the copies are destroyed. A Ref can still be asked and
    // tests false, so the check goes through these.
    std::vector<engine::Ref<PooledObject>> oldRefs(old.begin(), old.end());
    size_t objects = world.runtime().objectCount();

    // All three copies are out on loan at this point, and rebuilding replaces them regardless.
    // Whoever holds a raw pointer from before this call must drop it.
    m.CreatePools();
    for (auto& ref : oldRefs) EXPECT_FALSE(ref) << "destroyed at once";
    // Three copies go and three come, so an unchanged total shows that none of the old ones
    // linger.
    EXPECT_EQ(world.runtime().objectCount(), objects);
    ASSERT_EQ(m.pool[PoolId::Coin].size(), 3u);
    auto fresh = Take(m, PoolId::Coin, 3);
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[0], m.spawnedPool[0].get());
}

TEST_F(Pools, BadPoolDefinitionsAreErrorsNamingTheTemplate) {
    struct Case {
        const char* name;
        std::vector<PooledObjectData> pools;
        std::string message;
    };
    std::vector<Case> cases = {
        {"missing template", {{PoolId::Coin, "Test Nowhere", 2}}, "no template named \"Test Nowhere\""},
        {"template without a pooled object", {{PoolId::Coin, "Test Empty", 2}}, "\"Test Empty\" has no PooledObject"},
    };
    for (auto& c : cases) {
        // An empty list builds without trouble, so the error under test comes from the explicit
        // CreatePools call inside the try and not from switching the manager on.
        auto& m = Manager({});
        auto data = std::make_shared<TrackCreatorData>();
        data->pools = c.pools;
        creator->data = data;
        // Taken just before the failing build. In the second case a copy has to be made before its
        // missing component can be noticed, and that copy must be gone again when the error
        // arrives.
        size_t objects = world.runtime().objectCount();
        try {
            m.CreatePools();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_EQ(world.runtime().objectCount(), objects) << c.name << ": a half-made copy was left behind";
    }
}

TEST_F(Pools, ATrackCreatorThatHasNotChosenItsWorldIsRefused) {
    auto& m = Manager({});
    // Manager() fills in the data, so it is cleared afterwards to reach the state of a creator
    // that has not chosen yet.
    creator->data.reset();
    EXPECT_THROW(m.CreatePools(), std::logic_error);
}

TEST_F(Pools, TheAuthoredPoolListsCoverEveryKindTheTrackPlaces) {
    engine::Assets::ClearCache();
    auto global = engine::Assets::Read<PooledObjects>("Pools/Global Pools");
    // The loop variable hides the fixture's world; here it is the name of a content file.
    for (auto& world : {"TrackCreators/Desert", "TrackCreators/Forest", "TrackCreators/Snow"}) {
        auto data = engine::Assets::Read<TrackCreatorData>(world);
        std::set<PoolId> kinds;
        for (auto& p : data.pools) kinds.insert(p.id);
        // A kind may come from the world's own list or from the global one, so both go into one
        // set before the track's rules are checked. A kind in neither would make GetFromPool throw
        // in the middle of a race.
        for (auto& p : global.pools) kinds.insert(p.id);
        for (auto& rule : data.objectList) EXPECT_TRUE(kinds.contains(rule.poolId)) << world << ": " << ToString(rule.poolId);
        for (PoolId kind : {PoolId::Bollard, PoolId::Fence, PoolId::Coin})   // the chunks always place these
            EXPECT_TRUE(kinds.contains(kind)) << world << ": " << ToString(kind);
    }
}

TEST_F(Pools, PoolDefinitionsRefuseBadFields) {
    ContentFolder content;
    struct Case {
        const char* json;
        const char* field;
    };
    // In turn: an empty template name, a negative size, a number where a kind's name belongs, and
    // a name that is no kind. The last two leave out poolSize, which is allowed, so the id is
    // their one fault.
    for (auto& c : std::vector<Case>{{R"({"pools": [{"id": "Coin", "obj": "", "poolSize": 2}]})", "obj"},
                                     {R"({"pools": [{"id": "Coin", "obj": "Coin", "poolSize": -1}]})", "poolSize"},
                                     {R"({"pools": [{"id": 12, "obj": "Coin"}]})", "id"},
                                     {R"({"pools": [{"id": "Gem", "obj": "Coin"}]})", "id"}}) {
        content.Write("Pools/Bad", c.json);
        try {
            engine::Assets::Read<PooledObjects>("Pools/Bad");
            ADD_FAILURE() << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    content.Write("Pools/Good", R"({"pools": [{"id": "Spanner", "obj": "Spanner"}]})");
    auto good = engine::Assets::Read<PooledObjects>("Pools/Good");
    ASSERT_EQ(good.pools.size(), 1u);
    // The entry gives no poolSize, and 20 is what it falls back to.
    EXPECT_EQ(good.pools[0].poolSize, 20);
}

TEST_F(Pools, InTheRaceSceneThePoolsAreBuiltAfterTheSeedAndBeforeTheTrack) {
    // Stand-ins for the track's own templates, each drawing once as it is switched on.
    std::vector<std::string> names(std::begin(kPoolIdNames), std::end(kPoolIdNames));
    // The index serves as both the kind and the position of its name, so this relies on
    // kPoolIdNames being in the order of the PoolId values.
    for (int i = 0; i < 8; ++i) engine::Templates::Register(names[size_t(i)], Piece(PoolId(i)));
    std::vector<size_t> roadPointsSeen;   // by each tree copy as it was switched on
    engine::Templates::Register("Tree", [&](GameObject& root) {
        Piece(PoolId::Tree)(root);
        // Copies are built while the manager is still being enabled, so its instance and its
        // creator must both be set before the first template runs.
        auto* creator = PoolManager::instance->curveTrackCreator.get();
        roadPointsSeen.push_back(creator->roadPoints.size());
    });
    engine::Scenes::Register("Test Pool Race", [] {
        // The creator is added first because it has to wake first: the manager reads the world
        // data the creator has chosen.
        auto& creator = GameObject::Create("Track Creator").AddComponent<CurveTrackCreator>();
        auto& pools = GameObject::Create("Pool Manager").AddComponent<PoolManager>();
        pools.curveTrackCreator = &creator;
    });

    RNG::Init(7);   // the creator seeds again as it wakes
    world.LoadScene("Test Pool Race");
    auto* manager = PoolManager::instance.get();
    ASSERT_NE(manager, nullptr);
    auto* creator = manager->curveTrackCreator.get();
    ASSERT_TRUE(creator->data);
    int copies = 0;
    // No global list is given to this manager, so the sum of the world's pool sizes is the full
    // number of copies. The same number is used below to repeat their draws.
    for (auto& p : creator->data->pools) copies += p.poolSize;
    ASSERT_GT(copies, 0);
    EXPECT_EQ(int(manager->spawnedPool.size()), copies);
    ASSERT_FALSE(roadPointsSeen.empty());
    EXPECT_EQ(roadPointsSeen.back(), 0u) << "the pools come before the track";
    // Loading the scene builds the pools but no road. The road appears during the first frame,
    // after the pools have taken their draws.
    EXPECT_TRUE(creator->roadPoints.empty());

    world.Frame();
    ASSERT_FALSE(creator->roadPoints.empty());

    // The same order off the scene: seed 1, one draw for each copy, then the track.
    CurveTrackCreator alone;
    alone.ChooseEvent(CurveTrackCreator::TutorialEvent());
    // Stands in for the copies, which drew once each as they were built. Without these draws the
    // track would start earlier in the sequence and come out different.
    for (int i = 0; i < copies; ++i) RNG::Value();
    alone.DoBoth();
    EXPECT_EQ(RoadPointsJson(alone), RoadPointsJson(*creator));

    for (auto& name : names) engine::Templates::Unregister(name);
}

// ---- particles -----------------------------------------------------------------------------

TEST_F(Pools, ParticlesStartStoppedAndParkedWhicheverOrderTheTemplateAddsThem) {
    for (auto* name : {"Test Sparkle", "Test Sparkle Late"}) {
        auto& m = Particles({{ParticleType::CoinCollect1, name, 2}});
        EXPECT_EQ(PooledParticleManager::instance.get(), &m);
        auto& list = m.particles[ParticleType::CoinCollect1];
        ASSERT_EQ(list.size(), 2u) << name;
        for (auto& ref : list) {
            EXPECT_FALSE(ref->inUse) << name;
            EXPECT_FALSE(ref->system->isPlaying()) << name;
            // Far below the track is where free effects wait, and the same spot is checked again
            // after an effect has been returned.
            EXPECT_EQ(ref->transform().position(), glm::vec3(0, -500, 0)) << name;
            EXPECT_EQ(ref->transform().parent(), &m.transform()) << name;
        }
        world.Frames(30);
        for (auto& ref : list) EXPECT_EQ(ref->system->particleCount(), 0) << name << ": played on creation";
        // Destroyed at once so that the next round's manager takes over the instance with no older
        // one around.
        GameObject::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(Pools, TwoCoinsCollectedAtOnceWithAPoolOfOneShowOneEffect) {
    auto& m = Particles({{ParticleType::CoinCollect1, "Test Sparkle", 1}});
    PooledParticle* effect = m.particles[ParticleType::CoinCollect1][0].get();

    m.DoParticle(ParticleType::CoinCollect1, {1, 2});
    m.DoParticle(ParticleType::CoinCollect1, {5, 6});   // the same frame: none free
    EXPECT_TRUE(effect->inUse);
    // Still the first request's point: the second was dropped and did not move the effect. The
    // missing z becomes 0.
    EXPECT_EQ(effect->transform().position(), glm::vec3(1, 2, 0));
    // DoParticle only starts the system. The burst comes out when a frame is simulated.
    world.Frame();
    EXPECT_EQ(effect->system->particleCount(), 3);

    // About 0.22 s have passed since the start: emission ended at 0.1 s, but the particles live
    // until 0.3 s, so the effect is not free yet and the request below is dropped as well.
    world.RunFor(0.2);
    EXPECT_TRUE(effect->inUse) << "busy until its particles have all died";
    m.DoParticle(ParticleType::CoinCollect1, {5, 6});
    EXPECT_EQ(effect->transform().position(), glm::vec3(1, 2, 0));

    // Now past 0.4 s, so the particles are gone and the effect has been parked, ready for the next
    // request.
    world.RunFor(0.2);
    EXPECT_FALSE(effect->inUse);
    EXPECT_EQ(effect->transform().position(), glm::vec3(0, -500, 0));
    m.DoParticle(ParticleType::CoinCollect1, {5, 6});
    EXPECT_TRUE(effect->inUse);
    EXPECT_EQ(effect->transform().position(), glm::vec3(5, 6, 0));
}

TEST_F(Pools, TheEarliestCreatedIdleEffectPlays) {
    // Both entries use the same template, which marks its copies as CoinCollect1, yet the first
    // list is filed under Explosion1. For particles the entry's type decides the list, whereas
    // PoolManager goes by the kind on the copy.
    auto& m = Particles({{ParticleType::Explosion1, "Test Sparkle", 1}, {ParticleType::CoinCollect1, "Test Sparkle", 3}});
    auto& coins = m.particles[ParticleType::CoinCollect1];
    m.DoParticle(ParticleType::CoinCollect1, {0, 0});
    m.DoParticle(ParticleType::CoinCollect1, {0, 0});
    EXPECT_TRUE(coins[0]->inUse);
    EXPECT_TRUE(coins[1]->inUse);
    EXPECT_FALSE(coins[2]->inUse);
    EXPECT_FALSE(m.particles[ParticleType::Explosion1][0]->inUse);
}

TEST_F(Pools, BadParticleConfigurationsAreErrors) {
    auto& m = Particles({{ParticleType::CoinCollect1, "Test Sparkle", 1}});
    try {
        // A kind that was not configured throws, unlike a configured one with no free copy, where
        // the request is silently dropped.
        m.DoParticle(ParticleType::Explosion3, {0, 0});
        FAIL() << "a kind with no pool must be a lookup error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "particleType");
    }

    auto attempt = [&](std::vector<PooledParticleConfig> config) {
        // Lists from the constructor call or the attempt before are dropped first, so each
        // configuration is judged on its own.
        m.particles.clear();
        m.config = std::move(config);
        m.CreatePools();
    };
    EXPECT_THROW(attempt({{ParticleType::ZombieSplat1, "Test Sparkle", 1}, {ParticleType::ZombieSplat1, "Test Sparkle", 1}}),
                 std::invalid_argument);
    EXPECT_THROW(attempt({{ParticleType::ZombieSplat1, "Test Nowhere", 1}}), engine::AssetError);
    // Counted again here because the attempts above may have made copies before they failed. From
    // this point on the object without a PooledParticle must be cleaned up before the error leaves
    // CreatePools.
    size_t objects = world.runtime().objectCount();
    EXPECT_THROW(attempt({{ParticleType::ZombieSplat1, "Test No Particle", 1}}), engine::AssetError);
    EXPECT_EQ(world.runtime().objectCount(), objects);
}
