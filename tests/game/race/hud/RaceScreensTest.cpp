// The race's screens in the menu director, as the game builds them: the count-in, the race
// screen's gauges and the pause screen.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/core/audio/MusicManager.h"
#include "game/menus/MenuUI.h"
#include "game/race/hud/CountInText.h"
#include "game/race/hud/GameplayMenu.h"
#include "game/race/hud/HealthUI.h"
#include "game/race/hud/NitroUI.h"
#include "game/race/hud/PauseMenu.h"
#include "game/race/hud/RivalNub.h"
#include "game/race/hud/Speedometer.h"
#include "game/race/hud/RaceLayers.h"
#include "game/race/Car.h"
#include "game/race/hud/GameplayUI.h"
#include "game/race/hud/NitroLabels.h"
#include "game/race/xp/XPChainUI.h"
#include "game/race/xp/XPMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Korvella::Core {
namespace {

// Builds the menu director with its race layers in a simulated world, then drives it as a race
// would: tests open canvases, invoke music or car events, step the clock and read the widgets
// back. The fixture has already run half a second, so the race screens are open when a test body
// starts. GameVars is static state shared by the tests, so it is reset before and after each one.
// The two plain tests at the end do without the fixture and check the scene's own canvases and the
// gauges' arithmetic.
class RaceScreensTest : public ::testing::Test {
protected:
    // The world is a member, so it exists before this body creates its first object. The static
    // resets come next, and inMenu is cleared after them because the count-in shows nothing in
    // menu mode.
    RaceScreensTest() {
        GameVars::Init();
        MenuUI::Init();
        GameVars::inMenu = false;
        auto& musicObject = engine::GameObject::Create("MusicManager");
        music = &musicObject.AddComponent<MusicManager>();
        // Published before the menu is built, so the count-in finds the same manager whose
        // OnIntroCount the tests invoke.
        MusicManager::instance = music;
        menu = engine::GameObject::Instantiate(
                    [](engine::GameObject& root) {
                        root.AddComponent<engine::RectTransform>();
                        auto& m = root.AddComponent<MenuUI>();
                        m.canvas = &root.AddComponent<engine::Canvas>();
                        BuildRaceLayers(m, root);
                    },
                    nullptr, "MenuUI")
                    .GetComponent<MenuUI>();
        world.RunFor(0.5);   // the director's open sequence has opened the race's screens
    }
    // The statics outlive the fixture, so a pause, tutorial level or game speed left by one test
    // would otherwise reach the next.
    ~RaceScreensTest() override { GameVars::Init(); }

    // Returns the live label, not a copy, so a reference taken once shows later changes. Neither
    // lock is checked: the screen must already be built.
    engine::Label& CountLabel() { return *menu->countInMenuCanvas.screen.lock()->GetComponentInChildren<CountInText>(true)->text.lock(); }
    // The cast is unchecked and relies on the pause canvas holding a PauseMenu.
    PauseMenu& Pause() { return *static_cast<PauseMenu*>(menu->pauseMenuCanvas.screen.lock()); }

    // Declared ahead of the two pointers, which only refer to components living in it and own
    // nothing.
    engine::testing::World world;
    MusicManager* music = nullptr;
    MenuUI* menu = nullptr;
};

TEST_F(RaceScreensTest, TheRaceScreensOpenAfterALoadAndTheRaceScreenClosesAtTheFinish) {
    world.RunFor(0.5);   // the panels' half-second slides
    EXPECT_TRUE(menu->gameplayMenuCanvas.canvas.lock()->enabled());
    EXPECT_TRUE(menu->countInMenuCanvas.canvas.lock()->enabled());
    EXPECT_FALSE(menu->pauseMenuCanvas.canvas.lock()->enabled());
    // The same rect is read again after the finish, so the slide in and the slide out are checked
    // on one object.
    auto& pauseButton = *GameplayMenu::instance.lock()->pauseRect.rect.lock();
    EXPECT_EQ(pauseButton.anchoredPosition, glm::vec2(46, -407));   // slid in

    menu->ToggleCanvas();   // the developer's UI switch
    EXPECT_FALSE(menu->canvas.lock()->enabled());
    menu->ToggleCanvas();
    EXPECT_TRUE(menu->canvas.lock()->enabled());

    menu->OnPlayerFinished();
    // Leaves time for the slide out and for the layer to switch off after it. Only x changes, from
    // 46 to -200.
    world.RunFor(1.0);
    EXPECT_FALSE(menu->gameplayMenuCanvas.canvas.lock()->enabled());
    EXPECT_EQ(pauseButton.anchoredPosition, glm::vec2(-200, -407));
}

TEST_F(RaceScreensTest, CountInShowsThreeTwoOneAndBlinksGoTenTimesHoweverOftenItOpens) {
    // These openings come on top of the one made in the constructor. If each opening added another
    // listener, several blink runs would overlap and the flip count below would be off.
    for (int opening = 0; opening < 2; ++opening) menu->countInMenuCanvas.Open();
    engine::Label& label = CountLabel();
    EXPECT_FALSE(label.enabled());
    // Count 0 comes before the visible numbers and must leave the label hidden.
    music->OnIntroCount.Invoke(0);
    EXPECT_FALSE(label.enabled());
    std::vector<std::string> shown;
    // The music counts up while the label counts down: count 1 shows "3", 2 shows "2" and 3 shows
    // "1".
    for (int count = 1; count <= 3; ++count) {
        music->OnIntroCount.Invoke(count);
        shown.push_back(label.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    if (auto* settings = GameSettings::instance.lock()) settings->rollingStart = false;
    music->OnIntroCount.Invoke(4);
    EXPECT_EQ(label.text, "GO!!!");
    int switches = 0;
    // Read after the go event, so a switch made by the event itself is not counted. An odd number
    // of flips ending in "off" means the label was on here.
    bool was = label.enabled();
    // 200 frames of 0.01 s give two seconds, enough for the whole blink run. The label is sampled
    // once a frame, so the step has to stay shorter than one blink phase.
    for (int frame = 0; frame < 200; ++frame) {
        world.Frame(0.01f);
        if (label.enabled() != was) ++switches, was = label.enabled();
    }
    EXPECT_EQ(switches, 20 - 1);   // nineteen flips seen, the twentieth is the final switch-off
    EXPECT_FALSE(label.enabled());
}

TEST_F(RaceScreensTest, NoCountIsShownInMenuMode) {
    menu->countInMenuCanvas.Open();
    // Set after the opening, so the flag has to be read when the count arrives. Count 1 would
    // otherwise show "3".
    GameVars::inMenu = true;
    music->OnIntroCount.Invoke(1);
    EXPECT_FALSE(CountLabel().enabled());
}

TEST_F(RaceScreensTest, PauseHoldsTheRaceUntilItsCloseEndsAndTakesOnePress) {
    menu->OpenPauseMenu();
    auto* layer = menu->pauseMenuCanvas.canvas.lock();
    EXPECT_TRUE(layer->enabled());
    EXPECT_TRUE(GameVars::isPaused);
    // Lets the opening finish first, so the resume below starts from a settled screen.
    world.RunFor(1.0);
    Pause().OnResume();
    Pause().OnResume();   // a second press of the same opening is ignored
    // The two waits bracket the end of the close: still paused 0.6 s after the press, released by
    // 0.7 s. The race must not move again while the buttons are still leaving.
    world.RunFor(0.6);
    EXPECT_TRUE(GameVars::isPaused);
    world.RunFor(0.1);
    EXPECT_FALSE(GameVars::isPaused);
    EXPECT_FALSE(layer->enabled());
}

TEST_F(RaceScreensTest, APauseOpenedWhileTheLastOneClosesStaysOpen) {
    menu->OpenPauseMenu();
    world.RunFor(1.0);
    Pause().OnResume();
    // The close needs more than 0.6 s, so at 0.3 s it is still running when the screen is opened
    // again.
    world.RunFor(0.3);
    menu->OpenPauseMenu();
    // Long enough for the first close to have ended. If it were still alive, it would switch the
    // layer off and clear the pause under the new opening.
    world.RunFor(2.0);
    EXPECT_TRUE(menu->pauseMenuCanvas.canvas.lock()->enabled());
    EXPECT_TRUE(GameVars::isPaused);
    // The layer being on is not enough: a leftover slide out could still carry the button off the
    // screen.
    auto& resume = Pause().buttonPlacements.back();
    EXPECT_EQ(resume.rect.lock()->anchoredPosition, resume.onScreenAnchoredPos);
}

TEST_F(RaceScreensTest, CoinPopupsComeOneAtATimeAndTheQueueSurvivesAReopening) {
    auto& screen = *GameplayMenu::instance.lock();
    // Collects the titles of active popups only, so one that has finished but still exists does
    // not count.
    auto popups = [&] {
        std::vector<std::string> titles;
        for (auto* popup : engine::Runtime::current().FindObjectsOfType<EventCoinsUI>())
            if (popup->isActiveAndEnabled()) titles.push_back(popup->title.lock()->text);
        return titles;
    };
    screen.DoEventCoins(EventCoinType::TakeDown, 30);
    screen.DoEventCoins(EventCoinType::Pickup, 12);   // not shown
    screen.DoEventCoins(EventCoinType::JumpSpin, 20);
    // A value outside the known kinds throws and queues nothing, as the size of 2 below confirms.
    EXPECT_THROW(screen.DoEventCoins(EventCoinType(6), 1), ArgumentOutOfRangeError);
    world.Frame();
    EXPECT_EQ(popups(), (std::vector<std::string>{"TAKE DOWN"}));
    // The event on show stays in the queue until its popup ends, so the take-down and the jump
    // spin are both counted. The pickup never entered.
    EXPECT_EQ(screen.eventCoins.size(), 2u);
    world.RunFor(2.7);   // 2.4 s of the first, then the next one
    EXPECT_EQ(popups(), (std::vector<std::string>{"JUMP SPIN"}));

    menu->gameplayMenuCanvas.Open();   // a new race: the queue starts empty under the running popup
    EXPECT_TRUE(screen.eventCoins.empty());
    // The popup from before the reopening ends during this wait, with its event already gone from
    // the queue. It must cope with that and leave the queue able to show the next event.
    world.RunFor(3.0);
    screen.DoEventCoins(EventCoinType::MaxSpeed, 5);
    world.RunFor(0.1);
    EXPECT_EQ(popups(), (std::vector<std::string>{"SPEED"}));
    world.RunFor(3.0);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(screen.eventCoins.empty());
}

TEST_F(RaceScreensTest, HealthAtAFifthOrLessIsRedAndFlashesEveryQuarterSecond) {
    // The percentage is cut, not rounded, so a car with any damage never reads as 100%.
    EXPECT_EQ(HealthUI::Percent(99.9f, 100), "99%");
    auto& bar = *menu->gameplayMenuCanvas.screen.lock()->GetComponentInChildren<HealthUI>(true);
    bar.hasCar = true;   // the bar as a car binds it
    bar.fullHealth = 100;
    engine::Image& fill = *bar.healthFill.lock();
    struct Case { float health; bool red; };
    // The limit is a fifth of full health and belongs to the red side: with 100 as full, 20 is red
    // and 21 is not.
    for (Case c : {Case{19, true}, Case{20, true}, Case{21, false}}) {
        bar.DisplayHealth(c.health);
        // Starts every case at the same point of the flash timer, otherwise time left from the
        // previous case would shift the flips.
        bar.flashElapsedTime = 0;
        EXPECT_EQ(fill.color.r == 1, c.red) << c.health;
        int flips = 0;
        bool shown = fill.enabled();
        for (int frame = 0; frame < 10; ++frame) {   // one second
            // The timer passes 0.25 s at 0.3 s, so the flips fall on frames 3, 6 and 9, and the
            // tenth frame is too early for a fourth.
            world.Frame(0.1f);
            if (fill.enabled() != shown) ++flips, shown = fill.enabled();
        }
        EXPECT_EQ(flips, c.red ? 3 : 0) << c.health;   // past 0.25 s at every third frame
        // Three flips leave the fill in the opposite state to its start, so it is put back before
        // the next case.
        bar.ToggleFlash(true);
    }
}

TEST_F(RaceScreensTest, NitroLabelsStackBelowEachOtherAndLeaveTopFirstOnceASecond) {
    auto& bar = *menu->gameplayMenuCanvas.screen.lock()->GetComponentInChildren<NitroUI>(true);
    auto& stack = *bar.nitroLabels.lock();
    Car car;   // the player's car as the bar binds it
    bar.SetCar(car, 0);
    for (NitroCharge kind : {NitroCharge::Nudge, NitroCharge::Jump, NitroCharge::TakeDown}) car.OnNitroChargeAdded.Invoke(kind);
    auto shown = [&] {
        std::vector<std::pair<std::string, float>> labels;
        // The references are weak, so a label already destroyed is skipped instead of read.
        for (auto& ref : stack.spawnedLabels)
            if (auto* label = ref.lock()) labels.emplace_back(label->label.lock()->text, label->pos.y);
        return labels;
    };
    using L = std::vector<std::pair<std::string, float>>;
    // Each place in the stack lies 50 lower than the one before: the third label is at 2 * -50 =
    // -100.
    EXPECT_EQ(shown(), (L{{"+ NUDGE", 0}, {"+ JUMP", -50}, {"+ TAKE DOWN", -100}}));
    // Kept only to compare addresses, because the label may be destroyed by the time it is looked
    // for.
    NitroLabel* first = stack.spawnedLabels.front().lock();
    world.RunFor(1.0);   // the top one floats off, the others close up over half a second
    // At 1.55 s the closing up, which ends at 1.5 s, is done, and the next label, due at 2 s, has
    // not left yet. Jump has moved from -50 to 0 and take-down from -100 to -50.
    world.RunFor(0.55);
    EXPECT_EQ(shown(), (L{{"+ JUMP", 0}, {"+ TAKE DOWN", -50}}));
    EXPECT_TRUE(std::none_of(stack.spawnedLabels.begin(), stack.spawnedLabels.end(),
                             [&](auto& ref) { return ref.lock() == first; }));
    // Now 3.55 s have passed, beyond the departures at about two and three seconds.
    world.RunFor(2.0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(RaceScreensTest, TheNitroBarGrowsWhileTheNitroBurnsAndPopsWhenTheTankFills) {
    auto& bar = *menu->gameplayMenuCanvas.screen.lock()->GetComponentInChildren<NitroUI>(true);
    Car car;
    bar.SetCar(car, 0);
    auto scale = [&] { return bar.rect.lock()->transform().localScale.x; };
    // The flag is set before the event because the bar stays large only while the car reports its
    // nitro on.
    car.nitroOn = true;
    car.OnNitroUsed.Invoke();
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(scale(), 1.3f);   // held while the nitro burns
    // No event announces the end of the burn. The bar has to watch the flag and shrink by itself.
    car.nitroOn = false;
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(scale(), 1);
    car.OnNitroCharged.Invoke();
    // A full tank gives a short pop, not a held size: larger after six frames, back to 1 within
    // another 0.3 s.
    world.Frames(6);
    EXPECT_GT(scale(), 1);
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(RaceScreensTest, TheTutorialRaceShowsItsHintsAndTheNitroPanelOnlyAfterTheCheckpoint) {
    auto& settings = engine::GameObject::Create("Settings").AddComponent<GameSettings>();   // a rolling start
    ASSERT_TRUE(settings.rollingStart);
    auto& screen = *GameplayMenu::instance.lock();
    auto& hint = *screen.tutorialAnimator.lock();
    auto& plate = *screen.touchPlate.lock();
    // The level has to be set before the opening, which decides from it which panels stay off the
    // screen. The fixture's first opening ran without it, so the screen is opened again.
    GameVars::tutorialLevel = 0;
    menu->gameplayMenuCanvas.Open();
    EXPECT_EQ(screen.nitroRect.rect.lock()->anchoredPosition, screen.nitroRect.from);
    EXPECT_EQ(screen.pauseRect.rect.lock()->anchoredPosition, screen.pauseRect.from);
    EXPECT_TRUE(screen.tutorialObject.lock()->activeSelf());
    // Records only changes of state, looked at once a second, so a hint shorter than that could be
    // missed. Thirteen seconds cover both rounds of accelerate and turn and the return to idle.
    std::vector<std::string> states{hint.currentState()};
    for (int second = 0; second < 13; ++second) {
        world.RunFor(1.0);
        if (states.back() != hint.currentState()) states.push_back(hint.currentState());
    }
    EXPECT_EQ(states, (std::vector<std::string>{"tutorialNewAccelerate", "tutorialNewTurn", "tutorialNewAccelerate",
                                                "tutorialNewTurn", "tutorialNewIdle"}));
    EXPECT_TRUE(plate.enabled());
    EXPECT_NEAR(plate.color.a, 0.1f, 1e-4f);   // faded from 0.4 after a second and two more

    GameVars::tutorialLevel = 1;
    menu->TutorialCheckpoint();
    // Just over the half-second slide. The nitro panel has arrived, while the pause button is
    // still held back.
    world.RunFor(0.6);
    EXPECT_EQ(screen.nitroRect.rect.lock()->anchoredPosition, screen.nitroRect.to);
    EXPECT_EQ(screen.pauseRect.rect.lock()->anchoredPosition, screen.pauseRect.from);
    EXPECT_EQ(hint.currentState(), "tutorialNewNitro");   // the rolling-start hint does not wipe it
    world.RunFor(5.5);
    EXPECT_EQ(hint.currentState(), "tutorialNewIdle");
    engine::GameObject::DestroyImmediate(&settings.gameObject());
}

TEST_F(RaceScreensTest, ARestoreWaitsForTheAdvertThenBringsBackTheRaceScreenAndTheGameSpeed) {
    menu->gameplayMenuCanvas.Close();
    // Any value other than 1 would do: it makes the later return to normal speed visible.
    GameVars::gameSpeed = 0.05f;
    GameVars::adOpen = true;
    menu->Restore();
    // However long the advert stays open, none of this time counts towards the restore.
    world.RunFor(4.0);
    EXPECT_FALSE(menu->gameplayMenuCanvas.canvas.lock()->enabled());
    GameVars::adOpen = false;
    // The two checks bracket a one-second delay that starts when the advert closes: shut at 0.95
    // s, open at 1.05 s. The speed is still 0.05 then and returns to 1 within the following
    // second.
    world.RunFor(0.95);
    EXPECT_FALSE(menu->gameplayMenuCanvas.canvas.lock()->enabled());
    world.RunFor(0.1);
    EXPECT_TRUE(menu->gameplayMenuCanvas.canvas.lock()->enabled());
    EXPECT_FLOAT_EQ(GameVars::gameSpeed, 0.05f);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(GameVars::gameSpeed, 1);
}

TEST_F(RaceScreensTest, TheComboDisplayIsFedButItsLayerNeverOpens) {
    EXPECT_FALSE(menu->xpMenuCanvas.canvas.lock()->enabled());
    auto* display = menu->XPMenu.lock()->XPChainUI.lock();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(XPChainUI::instance.lock(), display);
    // Held by pointer so that the car, and the calculator it owns, can be destroyed in the middle
    // of a chain below.
    auto car = std::make_unique<Car>();
    car->xpCalculator = std::make_unique<XPCalculator>(*car);
    display->SetCar(*car);
    car->xpCalculator->AddScore(XPType::Air, 100);
    EXPECT_TRUE(display->activeChainObject.lock()->activeSelf());
    auto* text = display->spawnedChainText.lock();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->displayText.lock()->plainText(), "AIR 100");
    world.RunFor(1.0);   // the shown score counts up two a frame
    EXPECT_EQ(engine::TextLayout::StripTags(display->chainScore.lock()->text), "100 x1.0");
    car->xpCalculator->AddScore(XPType::Speed, 100);
    world.Frame();
    EXPECT_EQ(display->spawnedChainText.lock()->displayText.lock()->plainText(), "SPEED 100");
    car->xpCalculator->EndChain();
    EXPECT_FALSE(display->activeChainObject.lock()->activeSelf());
    // Two events of 100 points make 200, and the second raises the multiplier to 1.1, so the chain
    // pays 200 * 1.1 = 220.
    EXPECT_EQ(display->totalScoreText.lock()->text, "220");
    EXPECT_TRUE(display->scoreDisplayObject.lock()->activeSelf());
    world.RunFor(1.1);
    EXPECT_FALSE(display->scoreDisplayObject.lock()->activeSelf());

    car->xpCalculator->AddScore(XPType::Drift, 100);
    car.reset();   // the player's car goes mid-chain: the display stops
    world.Frame();
    EXPECT_FALSE(display->isActive);
    EXPECT_FALSE(display->chainOpen);
    EXPECT_FALSE(menu->xpMenuCanvas.canvas.lock()->enabled());
}

TEST_F(RaceScreensTest, TheNitroAndHealthBarsFollowEachRacesPlayerCar) {
    auto& screen = *menu->gameplayMenuCanvas.screen.lock();
    auto& nitro = *screen.GetComponentInChildren<NitroUI>(true);
    auto& health = *screen.GetComponentInChildren<HealthUI>(true);
    for (float charge : {1.0f, 0.5f}) {   // a race, then the next race's new car
        // Each car dies at the end of its pass, so the second pass shows that the bars let go of
        // the old car and bind the new one.
        auto car = std::make_unique<Car>();
        car->nitroCharge = charge;
        Car::player = car.get();
        Car::hasPlayer = true;
        world.Frames(2);
        EXPECT_EQ(nitro.player.lock(), car.get());
        EXPECT_EQ(health.player.lock(), car.get());
        // The mask's height is the bar's height times the charge, so half a charge uncovers half
        // the bar.
        EXPECT_FLOAT_EQ(nitro.layer1Mask.lock()->sizeDelta.y, nitro.barHeight * charge);
    }
    // The last car is gone, so the static flag must not go on announcing a player to later tests.
    Car::hasPlayer = false;
}

TEST_F(RaceScreensTest, TheTakeDownBannerPopsInAndLeavesOnItsOwn) {
    auto& screen = *GameplayMenu::instance.lock();
    auto& banner = *screen.takeDownObject.lock();
    screen.TakeDown();
    world.RunFor(0.5);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_FLOAT_EQ(banner.transform().localScale.x, 1);
    // Two seconds after the call the banner has shrunk to 0 without being told to. The second call
    // must start it again from there.
    world.RunFor(1.5);
    EXPECT_FLOAT_EQ(banner.transform().localScale.x, 0);   // back in its idle state
    screen.TakeDown();   // each take-down plays it again
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(banner.transform().localScale.x, 1);
}

TEST(GameplayUI, TheRaceScenesCanvasesStayOffInTheDemoRace) {
    for (bool demo : {true, false}) {
        engine::testing::World world;
        GameVars::Init();
        GameVars::isDemoScene = demo;
        GameVars::activeEvent = 7;   // an index past the save's events shows no title
        auto& root = engine::GameObject::Instantiate(
            [](engine::GameObject& r) {
                r.AddComponent<engine::RectTransform>();
                auto& canvas = r.AddComponent<engine::Canvas>();
                r.AddComponent<GameplayUI>().canvases = {&canvas};
            },
            nullptr, "Race Screen");
        auto& canvas = *root.GetComponent<engine::Canvas>();
        // The canvas is off in both cases right after creation. Only a normal race switches it on
        // in the next frames, so a demo never shows it even briefly.
        EXPECT_FALSE(canvas.enabled());
        world.Frames(2);
        EXPECT_EQ(canvas.enabled(), !demo) << demo;
    }
    GameVars::Init();
}

TEST(RaceGauges, ProgressNubStaysOnTheLineAndSpeedKeepsThreeDigits) {
    // Progress outside 0 to 1 is held on the line: -0.2 gives 8 instead of -200, and 1.3 gives
    // 1000 instead of 1300.
    EXPECT_EQ(RivalNub::Height(1000, -0.2f), 8);
    EXPECT_EQ(RivalNub::Height(1000, 0.5f), 500);
    EXPECT_EQ(RivalNub::Height(1000, 1.3f), 1000);
    // Three digits are a minimum filled with zeros, and longer numbers are not cut.
    EXPECT_EQ(Speedometer::Digits(7), "007");
    EXPECT_EQ(Speedometer::Digits(1234), "1234");
    NitroUI bar;
    // At 0 the bar still has a height of 340, so it never vanishes.
    EXPECT_EQ(bar.BarHeightFor(0), 340);
    EXPECT_EQ(bar.BarHeightFor(1.5f), 600);
}

} // namespace
} // namespace Korvella::Core
