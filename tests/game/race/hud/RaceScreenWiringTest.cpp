// The race screen in the whole game as it starts. Its coins counter follows the race's coin
// tally from the coins the player's car picks up, flies to the middle on request and comes
// back; its nitro plates slide in with it and a press on one burns the player's nitro.
#include "game/core/SceneFlowFixture.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/core/dev/GameTests.h"
#include "game/menus/MenuUI.h"
#include "game/race/Car.h"
#include "game/race/hud/GameplayMenu.h"
#include "game/race/hud/PauseMenu.h"
#include "game/race/input/NitroControls.h"
#include "game/race/input/TouchPlate.h"
#include "game/core/pools/PoolManager.h"
#include "game/track/objects/CoinWorld.h"
#include "engine/core/Input.h"

namespace Korvella::Core::testing {
namespace {

// Runs the real game from its splash scene. Each test loads "Splash" and then calls IntoARace
// before using the other helpers, because they dereference the race screen and the player's car
// without a null check.
class RaceScreenWiringTest : public SceneFlowTest {
protected:
    // The switches are static, so the destructor clears them to keep them from reaching later
    // tests.
    RaceScreenWiringTest() { GameTests::launchSwitches = {"skipTutorial", "useTestRaceMaker"}; }
    ~RaceScreenWiringTest() override { GameTests::launchSwitches.clear(); }

    void IntoARace() {
        // The frame limit turns a race that never loads into a failed assertion instead of an
        // endless loop.
        for (int frame = 0; frame < 1200 && world.ActiveScene() != "Gameplay"; ++frame) world.Frame();
        ASSERT_EQ(world.ActiveScene(), "Gameplay");
        world.RunFor(1.0);   // the director has opened the race screen
    }
    GameplayMenu& Screen() { return *GameplayMenu::instance.lock(); }
    engine::RectTransform& Counter() { return *Screen().coinsRect.lock(); }
    // Gives an empty text when the counter has no label, which the tests can tell from a counter
    // showing "0".
    std::string Shown() {
        auto* label = Counter().GetComponentInChildren<engine::Label>(true);
        return label ? label->text : "";
    }
    // A coin of the race's pool laid on the road under the player's car, as a track chunk lays
    // one, and driven over.
    void PickUpACoin() {
        PooledObject* pooled = nullptr;
        ASSERT_TRUE(PoolManager::instance.lock()->GetFromPool(PoolId::Coin, pooled));
        auto* coin = dynamic_cast<CoinWorld*>(pooled);
        ASSERT_NE(coin, nullptr);
        Car& car = *Car::player.lock();
        const glm::vec3 at = car.transform().position();
        coin->transform().SetPosition(at);
        // The car would drive on from the coin, so its body is put back on the same spot before
        // each frame until the coin reports it was taken. Ten frames without a pickup fail the
        // assertion below.
        for (int frame = 0; frame < 10 && !coin->got; ++frame) {
            car.rb->SetPosition({at.x, at.y});
            world.Frame();
        }
        ASSERT_TRUE(coin->got);
    }
};

TEST_F(RaceScreenWiringTest, ACoinPickedUpRaisesTheCounter) {
    world.LoadScene("Splash");
    IntoARace();
    EXPECT_TRUE(Counter().gameObject().activeInHierarchy());
    EXPECT_EQ(Shown(), "0");
    PickUpACoin();
    world.RunFor(0.5);   // the car drives on
    // The second coin is laid wherever the car has got to by now, since PickUpACoin reads its
    // position afresh.
    PickUpACoin();
    world.RunFor(0.2);
    // Checks the tally and the label separately, so a failure tells whether the coin went
    // uncounted or the screen did not follow.
    EXPECT_EQ(GameManager::instance.lock()->EventCoins(), 2);
    EXPECT_EQ(Shown(), "2");
}

TEST_F(RaceScreenWiringTest, TheCounterFliesToTheMiddleAndComesBackStillCounting) {
    world.LoadScene("Splash");
    IntoARace();
    const glm::vec2 home = Counter().anchoredPosition;
    EXPECT_EQ(home, Screen().coinsInitPos);
    Screen().MoveCoinsToEndPos(0.5f);
    // Halfway through the half-second flight the counter must still be visible and already growing
    // from scale 1 towards 3.
    world.RunFor(0.25);
    EXPECT_TRUE(Counter().gameObject().activeSelf()) << "still on its way";
    EXPECT_GT(Counter().transform().localScale.x, 1.0f);
    world.RunFor(0.4);
    // 0.65 seconds have passed, so the flight is over. World positions are compared because
    // anchored positions are relative to each rectangle's own anchors.
    glm::vec3 at = Counter().transform().position(), centre = Screen().coinCenterPos.lock()->transform().position();
    EXPECT_NEAR(at.x, centre.x, 0.01f);
    EXPECT_NEAR(at.y, centre.y, 0.01f);
    EXPECT_FLOAT_EQ(Counter().transform().localScale.x, 3.0f);
    EXPECT_FALSE(Counter().gameObject().activeSelf());

    // The counter is inactive at this point, yet the coin must appear in its label once ResetCoins
    // has brought it back.
    PickUpACoin();   // counted while away
    world.RunFor(0.2);
    Screen().ResetCoins();
    EXPECT_TRUE(Counter().gameObject().activeSelf());
    EXPECT_EQ(Counter().anchoredPosition, home);
    EXPECT_FLOAT_EQ(Counter().transform().localScale.x, 1.0f);
    EXPECT_EQ(Shown(), "1");
}

TEST_F(RaceScreenWiringTest, ResetDuringAFlightLeavesTheCounterHome) {
    world.LoadScene("Splash");
    IntoARace();
    Screen().MoveCoinsToEndPos(1.0f);
    world.RunFor(0.3);
    Screen().ResetCoins();
    // Runs to 1.3 seconds after the start of a one-second flight. A flight that ResetCoins had not
    // stopped would have carried the counter off and hidden it by now.
    world.RunFor(1.0);
    EXPECT_TRUE(Counter().gameObject().activeSelf());
    EXPECT_EQ(Counter().anchoredPosition, Screen().coinsInitPos);
    EXPECT_FLOAT_EQ(Counter().transform().localScale.x, 1.0f);
}

TEST_F(RaceScreenWiringTest, ARestartedRaceCountsFromNought) {
    world.LoadScene("Splash");
    IntoARace();
    PickUpACoin();
    world.RunFor(0.2);
    ASSERT_EQ(Shown(), "1");
    auto& director = *MenuUI::instance.lock();
    director.OpenPauseMenu();
    world.RunFor(1.0);
    // The canvas holds its screen as a more general type, and the static_cast is unchecked: it
    // relies on this canvas holding a PauseMenu.
    static_cast<PauseMenu*>(director.pauseMenuCanvas.screen.lock())->OnRestart();
    world.RunFor(1.0);
    // The scene has the same name before and after a restart, so the proof of a new race is the
    // tally and label going from 1 back to 0.
    ASSERT_EQ(world.ActiveScene(), "Gameplay");
    EXPECT_EQ(GameManager::instance.lock()->EventCoins(), 0);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(RaceScreenWiringTest, TheNitroPlatesSlideInWithTheRaceScreenAndAPressBurnsNitro) {
    world.LoadScene("Splash");
    IntoARace();
    auto* plates = Screen().nitroControls.lock();
    ASSERT_NE(plates, nullptr) << "the race screen has its nitro plates";
    EXPECT_TRUE(plates->showing);
    auto* left = plates->nitroPlateLRect.lock();
    auto* right = plates->nitroPlateRRect.lock();
    // IntoARace has already run a second of the race screen, so the slide must have ended exactly
    // at the resting places.
    EXPECT_EQ(left->anchoredPosition, plates->leftOnPos);
    EXPECT_EQ(right->anchoredPosition, plates->rightOnPos);
    EXPECT_TRUE(plates->nitroPlateL.lock()->raycastTarget);

    Car& car = *Car::player.lock();
    // Nitro must burn only while the plate is held. Each pass feeds the press or release first and
    // then plays a frame for the game to act on it, and lifts pointer 0 before the next plate uses
    // it.
    for (engine::RectTransform* plate : {left, right}) {
        SCOPED_TRACE(plate == left ? "left plate" : "right plate");
        glm::vec2 centre = plate->screenRect().center();
        engine::Input::FeedPointerDown(0, centre);
        world.Frame();
        EXPECT_TRUE(car.nitroToggle);
        EXPECT_FALSE(TouchPlate::TouchActive()) << "a press on a plate does not drive";
        engine::Input::FeedPointerUp(0, centre);
        world.Frame();
        EXPECT_FALSE(car.nitroToggle);
    }
}

TEST_F(RaceScreenWiringTest, TheNitroPlatesTakeNoTouchWhileHidden) {
    world.LoadScene("Splash");
    IntoARace();
    auto& plates = *Screen().nitroControls.lock();
    auto* left = plates.nitroPlateLRect.lock();
    // Measured while the plate is still on screen, because hiding it moves its rectangle.
    glm::vec2 centre = left->screenRect().center();
    plates.Show(false, true, false);
    // No frame has run since Show, so this call must place the plate at once instead of sliding
    // it.
    EXPECT_EQ(left->anchoredPosition, plates.leftOffPos);
    // With the plate back under the press point, a miss cannot explain the unburnt nitro: the
    // hidden state itself has to refuse the touch.
    plates.nitroPlateLRect.lock()->anchoredPosition = plates.leftOnPos;   // even where it stood
    world.Frame();
    engine::Input::FeedPointerDown(0, centre);
    world.Frame();
    EXPECT_FALSE(Car::player.lock()->nitroToggle);
    // Lifts the pointer so that no press is left held when the test ends.
    engine::Input::FeedPointerUp(0, centre);
    world.Frame();
}

} // namespace
} // namespace Korvella::Core::testing
