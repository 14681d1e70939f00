// The objects a car meets on the track, made from their real templates and met by real cars
// on a straight test road: coins, spanners, plates, signs, checkpoint gates and barrels, and
// the damage rule and theme colours of the placed objects.
#include "../../race/RaceFixture.h"

#include "game/core/ContentFixture.h"
#include "game/core/GameManager.h"
#include "game/core/MasterManager.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/race/FakeYDetector.h"
#include "game/track/PlaceableObstacle.h"
#include "game/track/TrackObjectList.h"
#include "game/track/TrackPlaceableObjectData.h"
#include "game/track/objects/Barrel.h"
#include "game/track/objects/BoostPlate.h"
#include "game/track/objects/CheckpointTrigger.h"
#include "game/track/objects/CoinWorld.h"
#include "game/track/objects/EndMultiplier.h"
#include "game/track/objects/Mound3Layers.h"
#include "game/track/objects/Spanner.h"
#include "game/track/objects/TrackDecoration.h"
#include "game/track/TrackObstacle.h"
#include "game/track/objects/TrackRock.h"
#include "game/track/render/TrackTemplates.h"

#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <limits>

namespace Korvella::Core::testing {
namespace {

using engine::GameObject;

// Puts objects built from registered templates on the road, sets a car down on them and reads back
// what changed on the object, the car, the coin count or race control. In the contact tests Place
// comes first and DriveTo second, and the frames DriveTo runs give physics time to report the
// touch, so starting values are read before it. Tests that repeat for a player and a computer car
// destroy the car after each round, so the next one meets the object alone. The cases that need no
// race call the strip, damage, theme, placement and asset-reading code directly.
class TrackObjects : public RaceTest {
protected:
    TrackObjects() {
        // Must run before the first Place, which looks its template up by name.
        RegisterTrackTemplates();
        game = &GameObject::Create("Game Manager").AddComponent<GameManager>();
    }
    // This body runs before RaceTest's destructor, so the base fixture's members still exist
    // during the call.
    ~TrackObjects() override { GameManager::OnLaunch(); }

    GameObject& Place(const std::string& name, glm::vec2 at) {
        auto& object = GameObject::Instantiate(engine::Templates::Get(name), nullptr, name);
        object.transform().SetPosition({at.x, at.y, 0});
        return object;
    }
    // Moves the car there and lets physics see it.
    void DriveTo(Car& car, glm::vec2 at, int frames = 3) {
        car.rb->SetPosition(at);
        // Speed left over from before could carry the car off the spot during the frames that
        // follow.
        car.rb->SetVelocity({0, 0});
        world.Frames(frames);
    }
    int Coins() const { return game->EventCoins(); }

    GameManager* game = nullptr;
};

TEST_F(TrackObjects, ACoinIsTakenByAnyCarButPaysOnlyThePlayer) {
    for (bool isPlayer : {false, true}) {
        SCOPED_TRACE(isPlayer ? "player" : "computer car");
        Car& car = MakeCar(isPlayer, {0, 10});
        auto* coin = Place("Coin", {0, 20}).GetComponent<CoinWorld>();
        // Any value other than -1 would do; it makes the reset to -1 below visible.
        coin->chunkID = 4;
        // Both rounds share one GameManager and its count goes on rising, so the payment is
        // measured as a difference.
        int before = Coins();
        DriveTo(car, {0, 20});
        EXPECT_TRUE(coin->got);
        EXPECT_EQ(coin->chunkID, -1);
        EXPECT_FALSE(coin->_child.lock()->activeSelf());
        EXPECT_FALSE(coin->cc.lock()->enabled());
        EXPECT_EQ(coin->car.lock(), &car);
        // The car's own tally rises for a computer car too; only the event coins tell the two
        // apart.
        EXPECT_EQ(car.coinsTaken, 1);
        EXPECT_EQ(Coins() - before, isPlayer ? 1 : 0);
        // The coin of the first round stays at the same spot, but its collider is off by now, so
        // the second car meets only its own coin.
        GameObject::DestroyImmediate(&car.gameObject());
    }
}

TEST_F(TrackObjects, ACollectedCoinOrSpannerIsWholeAgainWhenLentAgain) {
    GameVars::healthEnabled = true;   // healing goes through the damage rules, which run only with health on
    Car& car = MakeCar(true, {0, 10});
    car.health = 50;
    auto* coin = Place("Coin", {0, 20}).GetComponent<CoinWorld>();
    auto* spanner = Place("Spanner", {0, 30}).GetComponent<Spanner>();
    // Nothing lent these copies from a pool, so the flag is set by hand. Without it the check that
    // the spanner clears it would prove nothing.
    coin->inUse = spanner->inUse = true;
    DriveTo(car, {0, 20});
    DriveTo(car, {0, 30});
    ASSERT_TRUE(coin->got);
    ASSERT_TRUE(spanner->got);
    EXPECT_FALSE(spanner->inUse) << "a spanner goes back to its pool by itself";
    EXPECT_FLOAT_EQ(car.health, std::min(50 + MasterManager::GameData().healthGainedBySpanner, car.fullHealth));

    // Lent again (the copies stayed active, so nothing re-activates them).
    coin->PutBackInPool();
    // The casts give both pointers one type, which the braced list needs.
    for (PooledObject* p : {static_cast<PooledObject*>(coin), static_cast<PooledObject*>(spanner)}) {
        p->inUse = true;
        p->Lent();
    }
    EXPECT_FALSE(coin->got);
    EXPECT_TRUE(coin->_child.lock()->activeSelf());
    EXPECT_TRUE(coin->cc.lock()->enabled());
    EXPECT_FALSE(spanner->got);
    EXPECT_TRUE(spanner->_child.lock()->activeSelf());
    // The car still stands on the spanner at y = 30. Moving it clear of both objects first settles
    // that contact before the coin count is read, and makes the return to y = 20 a new touch.
    DriveTo(car, {0, 40});
    int before = Coins();
    DriveTo(car, {0, 20});
    EXPECT_EQ(Coins() - before, 1) << "the coin pays again";
}

TEST_F(TrackObjects, ThePlayerUsesAPlateOnceAndComputerCarsEveryTime) {
    struct Case {
        bool isPlayer;
        int boosts;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.isPlayer ? "player" : "computer car");
        Car& car = MakeCar(c.isPlayer, {0, 10});
        auto& plate = Place("Obstacles/Boost Plate", {0, 20});
        // Each pass drives onto the plate and off again, since a second use needs a second entry.
        // Two passes give the computer car 2 boosts and leave the player at 1.
        for (int pass = 0; pass < 2; ++pass) {
            DriveTo(car, {0, 20});
            DriveTo(car, {0, 10});
        }
        EXPECT_EQ(car.boostNumber, c.boosts);
        GameObject::DestroyImmediate(&car.gameObject());
        GameObject::DestroyImmediate(&plate);
    }
}

TEST(EndMultiplierStrip, AnIndexPicksItsValueWrappingRoundAndTheBigOnesStandOut) {
    engine::testing::World world;
    auto& strip = engine::GameObject::Create("Strip").AddComponent<EndMultiplier>();
    auto& label = engine::GameObject::Create("Label").AddComponent<WorldText>();
    auto& highlight = engine::GameObject::Create("Highlight").AddComponent<engine::SpriteRenderer>();
    strip.textLabel = &label;
    strip.highlight = &highlight;
    // The expected values agree with a row that repeats every 14 entries: 23 - 14 = 9 and -5 + 14
    // = 9 both give 5.0, while 14 and -14 land on 0 and give 1.0. A negative index counts back
    // from the end, so -1 is entry 13.
    const struct { int index; float value; const char* text; bool highlighted; } cases[] = {
        {0, 1, "1.0x", false}, {3, 2.5f, "2.5x", false}, {9, 5, "5.0x", true},   {13, 1, "1.0x", false},
        {14, 1, "1.0x", false}, {23, 5, "5.0x", true},  {-1, 1, "1.0x", false}, {-5, 5, "5.0x", true},
        {-14, 1, "1.0x", false}};
    for (const auto& c : cases) {
        strip.SetMultiplier(c.index);
        EXPECT_FLOAT_EQ(strip.multiplier, c.value) << c.index;
        EXPECT_EQ(label.text, c.text) << c.index;
        EXPECT_EQ(highlight.enabled(), c.highlighted) << c.index;
    }
    // Far from 0 the wrap is only as exact as a float, but it stays on the row.
    for (int index : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 2000000013}) {
        // Around 2000000013 neighbouring floats are 128 apart, several times the length of the
        // row, so the exact entry cannot be foretold and only membership is checked.
        strip.SetMultiplier(index);
        // std::find compares exactly, so the multiplier has to equal a stored value and not merely
        // come close to one.
        EXPECT_NE(std::find(EndMultiplier::values.begin(), EndMultiplier::values.end(), strip.multiplier), EndMultiplier::values.end())
            << index;
    }
}

TEST_F(TrackObjects, ThePlayerOnAMultiplierStripSetsTheRacesEndMultiplier) {
    for (bool isPlayer : {false, true}) {
        SCOPED_TRACE(isPlayer ? "player" : "computer car");
        // Race control is shared by both rounds. Starting from 1 lets the strip's 5.0 show for the
        // player, and shows that a computer car leaves the value alone.
        manager->SetEndMultiplier(1);
        Car& car = MakeCar(isPlayer, {0, 10});
        auto& object = Place("End Multiplier", {0, 20});
        auto* strip = object.GetComponent<EndMultiplier>();
        strip->SetMultiplier(9);
        DriveTo(car, {0, 20});
        EXPECT_EQ(strip->carOnMe, isPlayer);
        EXPECT_EQ(strip->activeHighlight.lock()->enabled(), isPlayer);
        EXPECT_FLOAT_EQ(manager->endMultiplier, isPlayer ? 5.0f : 1.0f);
        DriveTo(car, {0, 40});
        EXPECT_FALSE(strip->carOnMe);
        EXPECT_FALSE(strip->activeHighlight.lock()->enabled());
        EXPECT_FLOAT_EQ(manager->endMultiplier, isPlayer ? 5.0f : 1.0f) << "the value stays after the car has left";
        GameObject::DestroyImmediate(&car.gameObject());
        GameObject::DestroyImmediate(&object);
    }
}

TEST_F(TrackObjects, AHealthPlateHeals) {
    GameVars::healthEnabled = true;   // healing goes through the damage rules, which run only with health on
    Car& car = MakeCar(true, {0, 10});
    car.health = 50;
    Place("Obstacles/Health Plate", {0, 20});
    DriveTo(car, {0, 20});
    // Unlike the spanner's check this has no cap at full health, so it holds only while the
    // configured gain fits above 50.
    EXPECT_FLOAT_EQ(car.health, 50 + MasterManager::GameData().healthGainedHealthPlate);
    EXPECT_EQ(car.boostNumber, 0);
}

TEST_F(TrackObjects, ACoinSignPaysThePlayerAndIsGone) {
    Car& ai = MakeCar(false, {0, 10});
    auto& sign = Place("Obstacles/Nitro Sign", {0, 20});
    // The sign is destroyed when the player takes it, which leaves the plain reference dangling;
    // the Ref then locks to null and can still be asked.
    engine::Ref<GameObject> signRef = &sign;
    DriveTo(ai, {0, 20});
    EXPECT_TRUE(signRef.lock()) << "a computer car leaves it standing";
    GameObject::DestroyImmediate(&ai.gameObject());

    Car& player = MakeCar(true, {0, 10});
    // Starts below full so that the refill to 1 can be seen.
    player.nitroCharge = 0.2f;
    int before = Coins();
    DriveTo(player, {0, 20});
    EXPECT_EQ(Coins() - before, MasterManager::GameData().coinsInCoinSign);
    EXPECT_FLOAT_EQ(player.nitroCharge, 1) << "a nitro sign fills the tank";
    EXPECT_FALSE(signRef.lock());
}

TEST_F(TrackObjects, ACheckpointCountsOnceForThePlayerAndMovesTheFirstTutorialOn) {
    GameVars::tutorialLevel = 0;
    Car& ai = MakeCar(false, {0, 10});
    auto* gate = Place("Obstacles/Checkpoint", {0, 20}).GetComponent<CheckpointTrigger>();
    ASSERT_NE(gate, nullptr);
    DriveTo(ai, {0, 20});
    // The same gate is used for the player below, so it must still be untriggered here for that
    // part to mean anything.
    EXPECT_FALSE(gate->triggered) << "a computer car does not take the player's checkpoint";
    GameObject::DestroyImmediate(&ai.gameObject());

    Car& player = MakeCar(true, {0, 10});
    player.nitroCharge = 0;
    DriveTo(player, {0, 20});
    EXPECT_TRUE(gate->triggered);
    EXPECT_EQ(GameVars::tutorialLevel, 1);
    EXPECT_FLOAT_EQ(player.nitroCharge, 1);
    EXPECT_NE(gate->leftPos, gate->rightPos);
}

TEST_F(TrackObjects, BarrelsInARowGoOffOneAfterAnother) {
    auto& row = Place("Placeables/Barrels", {0, 50});
    auto barrels = row.GetComponentsInChildren<Barrel>();
    ASSERT_EQ(barrels.size(), 3u);
    // The Barrel pointers dangle once their objects are destroyed. After the first explosion the
    // test therefore asks only these Refs.
    std::vector<engine::Ref<GameObject>> objects;
    for (auto* b : barrels) objects.emplace_back(&b->gameObject());
    world.Frame();
    barrels[0]->Explode();
    // Game time at which each barrel's object is gone.
    std::vector<float> goneAt(3, -1);
    for (int frame = 0; frame < 100; ++frame) {
        world.Frame();
        // -1 marks a barrel that is still there, so the time is stored once, in the first frame
        // that finds the object gone.
        for (size_t i = 0; i < 3; ++i)
            if (goneAt[i] < 0 && !objects[i].lock()) goneAt[i] = engine::Time::time;
    }
    // Has to come before the comparisons: a barrel that never went off would still hold -1 and
    // spoil the differences.
    for (float t : goneAt) ASSERT_GE(t, 0) << "every barrel went off";
    EXPECT_LT(goneAt[0], goneAt[1]);
    EXPECT_LT(goneAt[1], goneAt[2]);
    // Times are sampled once a frame, hence the tolerance: a gap from 0.15 to 0.25 s passes.
    EXPECT_NEAR(goneAt[1] - goneAt[0], 0.2f, 0.05f);
    EXPECT_NEAR(goneAt[2] - goneAt[1], 0.2f, 0.05f);
}

TEST_F(TrackObjects, ARampsTopFloorCountsAJumpWhilePickupsAreNoFloorAndPuddlesAreWater) {
    Car& car = MakeCar(true, {0, 10});
    FakeYDetector* fy = car.fakeYDetector.lock();
    int jumps = 0;
    // The event reports other kinds of charge as well; the comparison adds 1 for a jump and 0 for
    // the rest.
    auto watch = car.OnNitroChargeAdded.Add([&](NitroCharge kind) { jumps += kind == NitroCharge::Jump; });
    Place("Coin", {0, 20});
    Place("Obstacles/Boost Plate", {0, 20});
    DriveTo(car, {0, 20});
    EXPECT_EQ(fy->floorLevelCount, 0) << "a coin and a plate lift nothing";
    Place("Obstacles/Ramp", {0, 30});   // its four floors end together at the lip, y = 31
    // Just short of the lip at 31, where the car is over all four floors at once. The count is 4,
    // yet only one jump may be reported.
    DriveTo(car, {0, 30.9f});
    EXPECT_EQ(fy->floorLevelCount, 4);
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(car.doneJumpSpinFTUE) << "the first ramp starts the jump tutorial";
    Place("Placeables/Puddle", {0, 50});
    // Also takes the car off the ramp, so the floor count has to fall from 4 back to 0.
    DriveTo(car, {0, 50});
    EXPECT_EQ(fy->floorLevelCount, 0);
    EXPECT_TRUE(fy->inWater);
}

TEST_F(TrackObjects, AJumpSpinOncePerJumpAndAStartBoostInTheFirstMoments) {
    Car& car = MakeCar(true, {0, 10});
    int spins = 0;
    auto watch = car.OnNitroChargeAdded.Add([&](NitroCharge kind) { spins += kind == NitroCharge::JumpSpin; });
    // Set by hand, as no ramp is involved; the car is put in the air directly before OnJump is
    // called.
    car.inAir = true;
    int before = Coins();
    car.OnJump();
    EXPECT_TRUE(car.didJump);
    EXPECT_FLOAT_EQ(car.spinTime, 0.25f);
    EXPECT_FLOAT_EQ(car.spinAmount, 360);
    EXPECT_EQ(spins, 1);
    EXPECT_GT(Coins(), before) << "a jump-spin coin";
    car.SetNitro(true);   // a press in the air during the pending spin earns nothing more
    car.OnJump();
    EXPECT_EQ(spins, 1);

    // Touches at the start: inside the window a boost without damage, after it nothing.
    Car& other = MakeCar(true, {2, 10});
    manager->raceActive = true;
    struct Case {
        float raceTime;
        int boosts;
    };
    // The boost count adds up over both cases on the same car, so the second 1 means that the
    // touch at 0.3 s added nothing. The window therefore closes somewhere between 0.1 and 0.3 s.
    for (const Case& c : {Case{0.1f, 1}, Case{0.3f, 1}}) {
        // No frame runs between this line and OnJump, so race control cannot move the time on in
        // between.
        manager->raceTime = c.raceTime;
        other.OnJump();
        EXPECT_EQ(other.boostNumber, c.boosts) << c.raceTime;
    }
    EXPECT_FLOAT_EQ(other.startBoostTime, MasterManager::GameData().startBoostTime);
}

TEST(TrackObstacle, DamageRampsWithSpeed) {
    TrackObstacle o;
    struct Case {
        float speed, maxSpeed, damage;
    };
    // Damage grows in proportion up to 10 at top speed: 6 of 12 gives 5, and 24 of 12 stays at 10.
    // A top speed of 0 and a negative speed both give 0.
    for (const Case& c : {Case{0, 12, 0}, Case{6, 12, 5}, Case{12, 12, 10}, Case{24, 12, 10}, Case{5, 0, 0},
                          Case{-3, 12, 0}})
        EXPECT_FLOAT_EQ(o.GetDamage(c.speed, c.maxSpeed), c.damage) << c.speed << " of " << c.maxSpeed;
}

TEST(TrackPlaceables, ThemesRecolourRocksMoundsAndDecoration) {
    engine::testing::World world;
    // The four colours differ from one another, so a part that took the wrong theme field would
    // fail its check.
    TrackThemeData theme;
    theme.rocks1 = engine::Color{1, 0, 0, 1};
    theme.rocks2 = engine::Color{0, 1, 0, 1};
    theme.moundLayer1 = engine::Color{0, 0, 1, 1};
    theme.trees = engine::Color{0.5f, 0.5f, 0, 1};
    // This test does not use the fixture, so it has to register the templates itself before Get is
    // called.
    RegisterTrackTemplates();
    for (auto [name, colour] : {std::pair{"Placeables/Rock Small", theme.rocks1}, std::pair{"Placeables/Rock Large", theme.rocks2}}) {
        auto& object = GameObject::Instantiate(engine::Templates::Get(name), nullptr, name);
        auto* rock = object.GetComponent<TrackRock>();
        rock->SetTheme(theme);
        EXPECT_EQ(rock->sprite.lock()->color, colour) << name;
        float scale = object.transform().localScale.x;
        EXPECT_TRUE(scale >= 0.6f && scale <= 1.2f) << scale;
    }
    // A mound without its third layer.
    auto& mound = GameObject::Create("Mound");
    auto& m = mound.AddComponent<Mound3Layers>();
    // Only this layer is assigned, so SetTheme has to colour it without counting on the others
    // being there.
    m.layer1 = &GameObject::Create("1", &mound.transform()).AddComponent<engine::SpriteRenderer>();
    m.SetTheme(theme);
    EXPECT_EQ(m.layer1.lock()->color, theme.moundLayer1);

    auto& tree = GameObject::Instantiate(engine::Templates::Get("Tree"), nullptr, "Tree");
    auto* decoration = tree.GetComponent<TrackDecoration>();
    decoration->SetColor(theme);
    EXPECT_EQ(decoration->spriteRenderer.lock()->color, theme.trees);
    // The cast forces in a value that SetColor has no colour for; it must throw rather than
    // quietly keep the old colour.
    decoration->colorType = TrackDecoration::ColorType(7);
    EXPECT_THROW(decoration->SetColor(theme), ArgumentOutOfRangeError);
}

TEST(TrackPlaceables, AnObstacleThatCannotStandInTheCentreIsNeverChosen) {
    PlaceableObstacle o;
    o.canBeCenter = false;
    EXPECT_FALSE(o.CanBe(TrackPlacement::Center));
    // Being barred from the centre is an ordinary false, while a placement outside the enum is an
    // error. The values 3 and -1 try both ends.
    EXPECT_THROW(o.CanBe(TrackPlacement(3)), ArgumentOutOfRangeError);
    EXPECT_THROW(o.GetOffset(TrackPlacement(-1)), ArgumentOutOfRangeError);
    // Every authored obstacle the generator can ask for stands in the centre.
    for (auto& ref : MasterManager::GameData().obstacles) EXPECT_TRUE(ref->CanBe(TrackPlacement::Center)) << ref.path();
}

TEST(TrackPlaceables, BadTemplatesAreRefusedAtLoadNamingFileAndField) {
    // Holds one valid sprite, Track/rock. The cases that name it therefore fail on the field under
    // test and not on the sprite.
    const char* sheet = R"({"texture": "Sprites/Track.png", "sprites": [{"name": "rock", "rect": [0, 0, 8, 8]}]})";
    struct Case {
        const char* what;
        std::string json;
        const char* field;
    };
    const Case cases[] = {
        {"a missing sprite", R"({"kind": "Rock", "sprites": ["Track/none"]})", "sprites[0]"},
        {"a sprite of no sheet", R"({"kind": "Rock", "sprites": ["Nowhere/rock"]})", "sprites[0]"},
        {"no sprite at all", R"({"kind": "Rock", "sprites": []})", "sprites"},
        {"an unknown kind", R"({"kind": "Boulder", "sprites": ["Track/rock"]})", "kind"},
        {"a negative radius", R"({"kind": "Rock", "sprites": ["Track/rock"], "radius": -1})", "radius"},
        {"a negative rotation range", R"({"kind": "Rock", "sprites": ["Track/rock"], "rotationVariation": -5})", "rotationVariation"},
        {"an empty collider", R"({"kind": "Rock", "sprites": ["Track/rock"], "size": [0, 1]})", "size"},
        {"oil that is no oil", R"({"kind": "Oil", "sprites": ["Track/rock"]})", "trackObstacle.isOil"},
        {"a slow-down past the whole", R"({"kind": "Rock", "sprites": ["Track/rock"], "trackObstacle": {"slowDown": 1.5}})",
         "trackObstacle.slowDown"},
    };
    for (auto& c : cases) {
        // Made anew for each case, so the files of one do not outlive its round.
        ContentFolder content;
        content.Write("Sprites/Track", sheet);
        content.Write("P", c.json);
        try {
            engine::Assets::Read<TrackPlaceableObjectData>("P");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::AssetError& e) {
            // The closing quote is part of the search, so an error about 'sprites[0]' cannot pass
            // for one about 'sprites'.
            EXPECT_NE(std::string(e.what()).find("P.json: field '" + std::string(c.field) + "'"), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // A decoration rule naming a template that has no asset.
    ContentFolder content;
    content.Write("L", R"({"objectList": [{"obj": "Placeables/Nothing", "count": 3}]})");
    EXPECT_THROW(engine::Assets::Read<TrackObjectList>("L"), engine::AssetError);
}

} // namespace
} // namespace Korvella::Core::testing
