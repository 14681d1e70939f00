// The nitro tank over time: burning while the button is held, refilling by time and by
// charges, the full-tank clamp, boosts, and the table of charge shares and labels.
#include "RaceFixture.h"

#include "engine/core/Assets.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/MasterManager.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/race/NitroChargers.h"
#include "game/core/ContentFixture.h"

#include <functional>

namespace Korvella::Core::testing {
namespace {

constexpr float dt = 0.02f;

class NitroTest : public RaceTest {
protected:
    NitroTest() { manager->raceActive = true; }

    // Puts a car on tarmac, moving up the road at 5. With these times one step of 0.02 s burns
    // 0.02 / 2 = 0.01 of the tank, or refills 0.02 / 10 = 0.002 when nitro is off.
    Car& Driving(bool isPlayer) {
        Car& car = MakeCar(isPlayer);
        car.myStats = &stats;
        car.mySurface = Surface::Tarmac;
        // The body's velocity and the car's own copy are set alike, so the first Step starts from
        // one speed whichever it reads.
        car.rb->SetVelocity({0, 5});
        car.velocity = {0, 5};
        car.nitroDuration = 2;   // whole steps: 0.02 s
        car.nitroChargeTime = 10;
        return car;
    }
    // Steps the car directly, without running world frames. Adding 0.5 rounds to the nearest whole
    // step, so a quotient that comes out just under 50 still gives 50 steps.
    static void Run(Car& car, float seconds) {
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i) car.Step(dt);
    }

    // Cars keep a pointer to this, so it belongs to the fixture and not to Driving, where it would
    // be gone on return.
    CarStats stats;
};

// Read from the game's own table, so the expected tanks follow it when the shares are retuned.
float Share(NitroCharge kind) { return MasterManager::NitroChargers().GetNitroChargeAmount(kind); }

TEST_F(NitroTest, TankTimelines) {
    struct Case {
        const char* what;
        bool player;
        // -1 is outside the tutorial, 0 its first race and 1 a later one.
        int tutorialLevel;
        // 1 is a full tank; refilling by time may take it higher, as the 1.4 below does.
        float tank;                              // at the start
        std::function<void(Car&)> timeline;
        // A function of the car, because some results depend on its nitroChargeTime.
        std::function<float(const Car&)> tankAfter;
        std::vector<NitroCharge> added;          // OnNitroChargeAdded, in order
        int charged;                             // OnNitroCharged raised
    };
    // Time alone does not clamp the tank: 2 s of a 10 s refill takes it from 1 to 1.2. A charge
    // does, so 1.3 after 3 s drops back to 1. Charged is raised whenever a charge or a fill ends
    // at full, even if the tank was full before.
    const Case cases[] = {
        {"held for half the burn time: half a tank left, burning", true, -1, 1,
         [](Car& c) { c.SetNitro(true); Run(c, c.nitroDuration / 2); },
         [](const Car&) { return 0.5f; }, {}, 0},
        {"released: the tank refills by time past full", true, -1, 1,
         [](Car& c) { Run(c, 2); },
         [](const Car& c) { return 1 + 2 / c.nitroChargeTime; }, {}, 0},
        {"a charge that fills the tank clamps it and raises charged once", true, -1, 1 - Share(NitroCharge::Nudge),
         [](Car& c) { c.AddNitroCharge(NitroCharge::Nudge); },
         [](const Car&) { return 1.0f; }, {NitroCharge::Nudge}, 1},
        {"charges on a full tank clamp again and raise charged again", true, -1, 1,
         [](Car& c) { c.AddNitroCharge(NitroCharge::Jump); c.AddNitroCharge(NitroCharge::Drift); },
         [](const Car&) { return 1.0f; }, {NitroCharge::Jump, NitroCharge::Drift}, 2},
        {"refilled past full by time, the next charge clamps it back", true, -1, 1,
         [](Car& c) { Run(c, 3); c.AddNitroCharge(NitroCharge::TopSpeed); },
         [](const Car&) { return 1.0f; }, {NitroCharge::TopSpeed}, 1},
        {"a charge below full adds the kind's share", true, -1, 0.2f,
         [](Car& c) { c.AddNitroCharge(NitroCharge::TakeDown); },
         [](const Car&) { return 0.2f + Share(NitroCharge::TakeDown); }, {NitroCharge::TakeDown}, 0},
        {"the first tutorial race earns no charge", true, 0, 0,
         [](Car& c) { c.AddNitroCharge(NitroCharge::Nudge); },
         [](const Car&) { return 0.0f; }, {}, 0},
        {"a later tutorial race does", true, 1, 0,
         [](Car& c) { c.AddNitroCharge(NitroCharge::Nudge); },
         [](const Car&) { return Share(NitroCharge::Nudge); }, {NitroCharge::Nudge}, 0},
        {"a computer car earns no charge", false, -1, 0.5f,
         [](Car& c) { c.AddNitroCharge(NitroCharge::Nudge); },
         [](const Car&) { return 0.5f; }, {}, 0},
        {"filling raises charged even on a full tank", true, 0, 1.4f,
         [](Car& c) { c.FillNitro(); },
         [](const Car&) { return 1.0f; }, {}, 1},
        {"a burn, a release and a charge", true, -1, 1,
         [](Car& c) { c.SetNitro(true); Run(c, c.nitroDuration / 2); c.SetNitro(false); Run(c, 1);
                      // One second of burning takes the tank from 1 to 0.5, and one second
                      // released brings it to 0.6. The checkpoint's share then still leaves it
                      // below full, so charged is not raised.
                      c.AddNitroCharge(NitroCharge::CheckPoint); },
         [](const Car& c) { return 0.5f + 1 / c.nitroChargeTime + Share(NitroCharge::CheckPoint); },
         {NitroCharge::CheckPoint}, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        GameVars::tutorialLevel = t.tutorialLevel;
        Car& car = Driving(t.player);
        // Set directly, before the handlers are added, so only the timeline can raise events.
        car.nitroCharge = t.tank;
        std::vector<NitroCharge> added;
        int charged = 0;
        auto a = car.OnNitroChargeAdded.Add([&](NitroCharge k) { added.push_back(k); });
        auto b = car.OnNitroCharged.Add([&] { ++charged; });
        t.timeline(car);
        EXPECT_NEAR(car.nitroCharge, t.tankAfter(car), 1e-4);
        EXPECT_EQ(added, t.added);
        EXPECT_EQ(charged, t.charged);
    }
}

TEST_F(NitroTest, HoldingBurnsAndEmptyTankHoversAtZero) {
    Car& car = Driving(true);
    car.SetNitro(true);
    // nitroOn is read after a Step, both here and after the release; nitroToggle, in the next
    // test, changes with SetNitro itself.
    car.Step(dt);
    EXPECT_TRUE(car.nitroOn);
    Run(car, car.nitroDuration * 2);
    // Once empty, the tank swings about zero: a burning step can take it at most 0.01 below, and a
    // refilling step at most 0.002 above. The 1e-6 is for rounding.
    EXPECT_LE(car.nitroCharge, dt / car.nitroChargeTime + 1e-6f);
    EXPECT_GE(car.nitroCharge, -dt / car.nitroDuration - 1e-6f);
    car.SetNitro(false);
    car.Step(dt);
    EXPECT_FALSE(car.nitroOn);
}

TEST_F(NitroTest, APressCountsEvenWithAnEmptyTankAndAReleaseDoesNothing) {
    Car& car = Driving(true);
    car.nitroCharge = 0;
    int used = 0;
    auto token = car.OnNitroUsed.Add([&] { ++used; });
    car.SetNitro(true);
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(car.nitroToggle);
    EXPECT_FLOAT_EQ(car.invulnerableTime, MasterManager::GameData().invulnerableTime);
    // Cleared so that a release that granted invulnerability again would show.
    car.invulnerableTime = 0;
    car.SetNitro(false);
    EXPECT_EQ(used, 1);
    EXPECT_FALSE(car.nitroToggle);
    EXPECT_EQ(car.invulnerableTime, 0);
}

TEST_F(NitroTest, TheFirstTutorialPressIsMarkedOnce) {
    GameVars::tutorialLevel = 0;
    Car& car = Driving(true);
    car.SetNitro(true);
    EXPECT_TRUE(car.usedNitro);
    // The second car is the control: the same press outside the tutorial leaves no mark.
    GameVars::tutorialLevel = -1;
    Car& other = Driving(true);
    other.SetNitro(true);
    EXPECT_FALSE(other.usedNitro);
}

TEST_F(NitroTest, ABoostLastsHalfTheBurnTimeAndCountsItself) {
    Car& car = Driving(true);
    car.boostDuration = 0.5f;
    car.Boost();
    EXPECT_TRUE(car.boostOn);
    EXPECT_EQ(car.boostNumber, 1);
    EXPECT_FLOAT_EQ(car.invulnerableTime, MasterManager::GameData().invulnerableTime);
    // boostDuration is in seconds, so 0.5 is 25 steps. 0.46 s runs 23 of them and 0.06 s three
    // more, 26 in all, which leaves a step on either side for rounding.
    Run(car, 0.46f);
    EXPECT_TRUE(car.boostOn);
    Run(car, 0.06f);
    EXPECT_FALSE(car.boostOn);
    EXPECT_EQ(car.boostTime, 0);
    // A boost does not touch the tank: it filled by time meanwhile.
    EXPECT_GT(car.nitroCharge, 1);

    // Added only after the first boost, so the list shows what the plate earns. The plate also
    // counts as a boost, which makes boostNumber 2.
    std::vector<NitroCharge> added;
    auto token = car.OnNitroChargeAdded.Add([&](NitroCharge k) { added.push_back(k); });
    car.BoostPlate();
    EXPECT_TRUE(car.boostOn);
    EXPECT_EQ(car.boostNumber, 2);
    EXPECT_EQ(added, std::vector<NitroCharge>{NitroCharge::BoostPlate});
}

TEST(NitroChargers, SharesLabelsAndUpkeep) {
    NitroChargers table;
    // Jump is listed twice to show that a lookup stops at the first match, while a kind with no
    // row gives 0.
    table.chargers = {{NitroCharge::Jump, 0.3f, 0}, {NitroCharge::Jump, 0.9f, 0}};
    EXPECT_FLOAT_EQ(table.GetNitroChargeAmount(NitroCharge::Jump), 0.3f);   // the first row
    EXPECT_EQ(table.GetNitroChargeAmount(NitroCharge::Nudge), 0);

    // Rows already there stay, the double one included, and each missing kind is appended: 2 rows
    // plus the 19 other kinds make 21. Nudge is the first one added, at index 2, with the default
    // share of 0.1.
    table.UpdateList();
    ASSERT_EQ(table.chargers.size(), 21u);
    EXPECT_FLOAT_EQ(table.chargers[0].chargeAmount, 0.3f);
    EXPECT_EQ(table.chargers[2].chargeType, NitroCharge::Nudge);
    EXPECT_EQ(table.chargers[2].chargeAmount, 0.1f);
    EXPECT_EQ(table.chargers.back().chargeType, NitroCharge::UseHealthPad);
    // Every kind has a row by now, so a second call adds nothing.
    table.UpdateList();
    EXPECT_EQ(table.chargers.size(), 21u);

    EXPECT_EQ(NitroChargers::GetChargeLabel(NitroCharge::Nudge), "NUDGE");
    EXPECT_EQ(NitroChargers::GetChargeLabel(NitroCharge::CoinSign), "SIGN SMASH");
    EXPECT_EQ(NitroChargers::GetChargeLabel(NitroCharge(18)), "BUT CAR");
    // The kinds run from 0 to 19, so these are the nearest values outside on each side.
    for (int bad : {-1, 20}) {
        try {
            NitroChargers::GetChargeLabel(NitroCharge(bad));
            ADD_FAILURE() << bad;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName(), "chargeType");
            EXPECT_NE(std::string(e.what()).find(std::to_string(bad)), std::string::npos);
        }
    }
}

TEST(NitroChargers, TheAuthoredTableHasARowForEveryKind) {
    // A copy, so UpdateList cannot change the table the other tests read.
    NitroChargers table = MasterManager::NitroChargers();
    size_t before = table.chargers.size();
    table.UpdateList();
    EXPECT_EQ(table.chargers.size(), before);
}

TEST(NitroChargers, BadRowsAreRefusedAtLoadNamingFileAndField) {
    struct Case { const char* row; const char* field; };
    // A negative share, a number one past the last kind, and a misspelt name.
    const Case cases[] = {
        {R"({"chargeType": "Nudge", "chargeAmount": -0.1})", "chargeAmount"},
        {R"({"chargeType": 20})", "chargeType"},
        {R"({"chargeType": "Nudgee"})", "chargeType"},
    };
    ContentFolder content;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Every case writes under the same name, so each row is loaded alone and an error can only
        // come from it.
        content.Write("NitroChargers", std::string(R"({"chargers": [)") + c.row + "]}");
        try {
            engine::Assets::Read<NitroChargers>("NitroChargers");
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("NitroChargers.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.field), std::string::npos) << m;
        }
    }
}

} // namespace
} // namespace Korvella::Core::testing
