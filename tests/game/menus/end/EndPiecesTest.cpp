// The small pieces of the end of a race, each on its own: the bonus bar, the flying coins and
// stars, the coin packets, the star coins, the task toasts and the share card.
#include "engine/app/Display.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"
#include "game/core/GameManager.h"
#include "game/core/data/EventsList.h"
#include "game/race/TrackManager.h"
#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/end/EndMultiplierModal.h"
#include "game/menus/end/EndScreenCoin.h"
#include "game/menus/end/EndScreenMenu.h"
#include "game/menus/end/NotificationMenu.h"
#include "game/menus/end/ShareRect.h"
#include "game/menus/end/UIStarAnimation.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Korvella::Core {
namespace {

using engine::GameObject;

// A screen canvas to build UI under.
GameObject& UiRoot() {
    auto& root = GameObject::Create("Root");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    return root;
}

std::vector<int> Packets(int coins) {
    std::vector<int> packets;
    // The step subtracts the packet just pushed. The loop ends only because PacketSize gives at
    // least 1 for any positive remainder; a packet of 0 would keep it running for good.
    for (int remaining = coins; remaining > 0; remaining -= packets.back()) packets.push_back(EndScreenMenu::PacketSize(remaining));
    return packets;
}

// A packet stays smaller than what is left, until the last single coin. For 100, four packets of
// 20 leave 20, which is no longer above 20, so 10 follows, then 5 out of 10, 4 out of 5, and 1.
TEST(EndScreenCoins, FlyToTheBankInPacketsBelowWhatRemains) {
    const struct { int coins; std::vector<int> packets; } cases[] = {
        {0, {}}, {1, {1}}, {2, {1, 1}}, {3, {2, 1}}, {7, {5, 1, 1}}, {100, {20, 20, 20, 20, 10, 5, 4, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Packets(c.coins), c.packets) << c.coins;
}

// The quarter is cut to a whole number: 10 pays 2, 50 pays 12 and 3 pays nothing. A record of 0 or
// -1 counts as no star yet and pays in full.
TEST(EndScreenCoins, AStarPaysAQuarterOnceTheLevelHoldsAStar) {
    const struct { int full, recorded, paid; } cases[] = {{10, 0, 10}, {10, -1, 10}, {10, 1, 2}, {3, 2, 0}, {50, 3, 12}};
    for (const auto& c : cases) EXPECT_EQ(EndScreenMenu::StarCoins(c.full, c.recorded), c.paid) << c.full << " " << c.recorded;
}

TEST(MultiplierSegment, ShowsWholeAmountsWithoutDecimals) {
    EXPECT_EQ(MultiplierSegment::AmountText(25), "+25");
    EXPECT_EQ(MultiplierSegment::AmountText(400), "+400");
    EXPECT_EQ(MultiplierSegment::AmountText(2.5f), "+2.5");
}

class BonusBarTest : public ::testing::Test {
protected:
    // The bar is reached through the end screen that owns it, and one frame runs before any test
    // reads its layout.
    BonusBarTest() {
        GameVars::Init();
        auto& root = UiRoot();
        screen = &EndScreenMenu::Create(GameObject::Create("End Screen", &root.transform()));
        bar = screen->endMultiplierModal.lock();
        world.Frame();
    }
    // The marker's segment index under its x, as the bar sees it.
    void RunUntilSegment(int segment) {
        // The limit of 2000 frames keeps a marker that never arrives from hanging the test. The
        // ASSERT after it ends this helper but not the test that called it.
        for (int i = 0; i < 2000 && bar->selectedSegment != segment; ++i) world.Frame();
        ASSERT_EQ(bar->selectedSegment, segment);
    }
    std::string Text(const engine::Ref<engine::Label>& label) { return label.lock()->text; }

    engine::testing::World world;
    EndScreenMenu* screen = nullptr;
    EndMultiplierModal* bar = nullptr;
};

TEST_F(BonusBarTest, ASmallRaceGetsTheLargerMiddlePrize) {
    // 19 and 20 lie on either side of the small race limit: the middle prize drops from 400 to 300
    // and the others stay.
    bar->Init(19);
    EXPECT_EQ(bar->extraValues, (std::vector<int>{25, 100, 400, 100, 25}));
    EXPECT_EQ(Text(bar->segments[2].lock()->amount), "+400");
    EXPECT_EQ(Text(bar->collectAmount), "19");
    bar->Init(20);
    EXPECT_EQ(bar->extraValues, (std::vector<int>{25, 100, 300, 100, 25}));
}

TEST_F(BonusBarTest, TheSegmentsSpanTheBarLeftToRight) {
    const float w = bar->miniGameContainer.lock()->sizeDelta.x;
    ASSERT_EQ(bar->segmentPositions.size(), 5u);
    // Left edges as shares of the bar's width, measured from its centre. The gaps give widths of
    // 0.25, 0.175, 0.15, 0.175 and 0.25, which add up to the whole bar.
    const float lefts[] = {-0.5f, -0.25f, -0.075f, 0.075f, 0.25f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(bar->segmentPositions[size_t(i)], lefts[i] * w, 0.01f) << i;
    EXPECT_NEAR(bar->segments[2].lock()->rectTransform.lock()->sizeDelta.x, 0.15f * w, 0.01f);
}

TEST_F(BonusBarTest, TheMarkerBouncesAtBothEndsAndTheSelectionFollowsIt) {
    bar->Init(10);
    RunUntilSegment(4);   // past the middle to the right end
    EXPECT_EQ(bar->adRewardAmount, 25);
    // Entering the last segment is not yet the turn, so the marker gets up to 200 more frames to
    // reach the end and change direction.
    for (int i = 0; i < 200 && bar->arrowDir > 0; ++i) world.Frame();
    EXPECT_LT(bar->arrowDir, 0);
    RunUntilSegment(2);   // on the way back
    EXPECT_EQ(bar->adRewardAmount, 400);
    EXPECT_EQ(Text(bar->adMultiplierAmount), "+400");
    EXPECT_EQ(Text(bar->adCoinAmount), "400");
    // The selected segment's amount stands at full size and its neighbour's at 0.8.
    EXPECT_EQ(bar->segments[2].lock()->amount.lock()->transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(bar->segments[1].lock()->amount.lock()->transform().localScale.x, 0.8f);
    RunUntilSegment(0);
    for (int i = 0; i < 200 && bar->arrowDir < 0; ++i) world.Frame();
    EXPECT_GT(bar->arrowDir, 0);
    // Reaching segment 1 again shows that the marker really leaves the left end after its
    // direction changes.
    RunUntilSegment(1);
}

TEST_F(BonusBarTest, TheBonusStartsFromTheFirstSegmentAtEveryRace) {
    bar->Init(10);
    RunUntilSegment(2);
    screen->OnMultiply();   // stops the marker in the green
    EXPECT_FALSE(bar->moveMultiplier);
    EXPECT_EQ(bar->adRewardAmount, 400);
    // The next race: the marker is where it stopped, but the offer is the first segment's
    // until the marker's segment is read again.
    bar->Init(10);
    EXPECT_EQ(bar->selectedSegment, 0);
    EXPECT_EQ(bar->adRewardAmount, 25);
    world.Frame();
    EXPECT_EQ(bar->adRewardAmount, 400);
}

TEST_F(BonusBarTest, HidingStopsTheMarker) {
    bar->Init(10);
    bar->HideButtons();
    EXPECT_FALSE(bar->adButton.lock()->activeSelf());
    EXPECT_FALSE(bar->collectButton.lock()->activeSelf());
    // Taken once the buttons are hidden but before the bar is, so the ten frames that follow test
    // HideMultiplier alone.
    const float t = bar->arrowPosT;
    bar->HideMultiplier();
    world.Frames(10);
    EXPECT_EQ(bar->arrowPosT, t);
    EXPECT_FALSE(bar->miniGameContainer.lock()->gameObject().activeSelf());
}

class FlightTest : public ::testing::Test {
protected:
    FlightTest() {
        // The static state is reset first, then the save, the manager and the screen are built in
        // that order, so each test starts without leftovers from the one before.
        GameVars::Init();
        Save::SaveSystem::Init();
        GameManager::OnLaunch();
        EventsTaskList::OnLaunch();
        // The first car and the events list are filled in by the callback, while the object is
        // being put together, not after Instantiate has returned it.
        auto& saveObject = GameObject::Instantiate([](GameObject& go) {
            auto& s = go.AddComponent<Save::SaveSystem>();
            s.firstCar = engine::AssetRef<CarBodyData>("Cars/Dustrunner");
            s.eventsList = &go.AddComponent<EventsList>();
        }, nullptr, "SaveSystem");
        save = saveObject.GetComponent<Save::SaveSystem>();
        manager = &GameObject::Create("GameManager").AddComponent<GameManager>();
        root = &UiRoot();
        screen = &EndScreenMenu::Create(GameObject::Create("End Screen", &root->transform()));
        world.Frame();
    }
    // The template knows no screen, so the coin is given one here, before any test calls Init. The
    // reference is good only until the coin lands and is destroyed.
    EndScreenCoin& Coin() {
        auto& object = GameObject::Instantiate(screen->endScreenCoinTemplate, &root->transform(), "Coin");
        auto* coin = object.GetComponent<EndScreenCoin>();
        coin->endScreenMenu = screen;
        return *coin;
    }

    engine::testing::World world;
    // Puts the static state back for the tests that follow. A destructor's body runs before the
    // members go, so the world still exists at this point.
    ~FlightTest() override {
        GameVars::Init();
        Save::SaveSystem::Init();
        GameManager::OnLaunch();
        EventsTaskList::OnLaunch();
    }

    Save::SaveSystem* save = nullptr;
    GameManager* manager = nullptr;
    GameObject* root = nullptr;
    EndScreenMenu* screen = nullptr;
};

TEST_F(FlightTest, AStarCoinRaisesTheRaceTallyAndItsLabelNotTheBank) {
    const int bank = save->Coins();
    const int tally = manager->EventCoins();
    // A Ref goes empty when its object is destroyed, which lets the test check that the coin is
    // gone; a plain reference would dangle.
    engine::Ref<EndScreenCoin> coin = &Coin();
    coin.lock()->Init({10, 10, 0}, {300, 400, 0}, 1, false);
    world.Frame();
    EXPECT_EQ(manager->EventCoins(), tally);   // still flying
    world.RunFor(3);
    EXPECT_FALSE(coin.lock());
    EXPECT_EQ(manager->EventCoins(), tally + 1);
    EXPECT_EQ(screen->coinsText.lock()->text, std::to_string(tally + 1));
    EXPECT_EQ(save->Coins(), bank);
}

TEST_F(FlightTest, ABankCoinCreditsTheBankWhereItLands) {
    const int bank = save->Coins();
    auto& coin = Coin();
    // The last argument sends the coin's 5 to the bank; the star coin above passes false and
    // raises the race tally instead.
    coin.Init({10, 10, 0}, {200, 100, 0}, 5, true);
    world.RunFor(3);
    EXPECT_EQ(save->Coins(), bank + 5);
}

TEST_F(FlightTest, AFlightOfNoDistanceEndsAtOnceButStillPauses) {
    const int bank = save->Coins();
    auto& coin = Coin();
    // With no radius the burst covers no distance either, so neither part of the flight has any
    // way to go.
    coin.radius = 0;
    coin.Init({50, 50, 0}, {50, 50, 0}, 1, true);
    world.Frames(5);
    EXPECT_EQ(save->Coins(), bank);   // the pause between burst and flight
    // Half a second is enough for the pause to end and the coin to pay.
    world.RunFor(0.5);
    EXPECT_EQ(save->Coins(), bank + 1);
}

TEST_F(FlightTest, AStarFlightLastsAtMostASecondAndCreditsOnLanding) {
    auto& object = GameObject::Create("Star", &root->transform());
    object.AddComponent<engine::RectTransform>();
    auto& star = object.AddComponent<UIStarAnimation>();
    const int stars = save->Stars();
    star.Init({0, 0, 0}, {5000, 5000, 0}, 1);   // far: 10 s per unit would take hours
    // The two runs bracket the limit: no star after 0.9 seconds, and the star credited by 1.1.
    world.RunFor(0.9);
    EXPECT_EQ(save->Stars(), stars);
    world.RunFor(0.2);
    EXPECT_EQ(save->Stars(), stars + 1);
}

class ToastTest : public ::testing::Test {
protected:
    ToastTest() {
        GameVars::Init();
        EventsTaskList::OnLaunch();
        // Two tasks with targets of 5 and 3, both at zero, are in place before the menu is
        // created.
        EventsTaskList::activeList = EventsPageTaskList{{{NitroCharge::Nudge, 5}, {NitroCharge::Jump, 3}}};
        EventsTaskList::listProgress = {{NitroCharge::Nudge, 0}, {NitroCharge::Jump, 0}};
        auto& root = UiRoot();
        menu = &Save::NotificationMenu::Create(GameObject::Create("Notifications", &root.transform()));
        world.Frame();
        toast = menu->uiTask.lock();
    }
    // The task list is static and would carry these two tasks into later tests.
    ~ToastTest() override { EventsTaskList::OnLaunch(); }

    engine::testing::World world;
    Save::NotificationMenu* menu = nullptr;
    TaskListMenuItem* toast = nullptr;
};

TEST_F(ToastTest, TwoCountsOfOneTaskShowOneToastCountingTwice) {
    EventsTaskList::RegisterTaskComplete(NitroCharge::Nudge);
    world.Frame();
    ASSERT_TRUE(menu->animationInProgress);
    EXPECT_EQ(toast->currentTask, NitroCharge::Nudge);
    EXPECT_EQ(toast->progressText.lock()->text, "1/5");
    EventsTaskList::RegisterTaskComplete(NitroCharge::Nudge);
    // A further count of the task on show goes into its toast rather than the queue. No frame runs
    // in between, so the label changes within the call itself.
    EXPECT_TRUE(menu->completeTasks.empty());
    EXPECT_EQ(toast->progressText.lock()->text, "2/5");
}

TEST_F(ToastTest, AnotherTasksCountWaitsForTheToastOnShow) {
    EventsTaskList::RegisterTaskComplete(NitroCharge::Nudge);
    world.Frame();
    EventsTaskList::RegisterTaskComplete(NitroCharge::Jump);
    // A count for another task is queued with its progress and target, here 1 of 3, so its toast
    // can be shown later.
    ASSERT_EQ(menu->completeTasks.size(), 1u);
    EXPECT_EQ(menu->completeTasks.front().task, NitroCharge::Jump);
    EXPECT_EQ(menu->completeTasks.front().got, 1);
    EXPECT_EQ(menu->completeTasks.front().target, 3);
    int frames = 0;
    while (toast->inAnimation && frames < 600) world.Frame(), ++frames;
    EXPECT_GT(frames, 60);   // the count-up holds the toast over a second
    world.Frame();           // the toast is over
    EXPECT_FALSE(menu->animationInProgress);
    EXPECT_EQ(menu->completeTasks.size(), 1u);
    world.Frame();           // the next starts on the following frame
    EXPECT_TRUE(menu->animationInProgress);
    EXPECT_EQ(toast->currentTask, NitroCharge::Jump);
    EXPECT_TRUE(menu->completeTasks.empty());
}

// The length is checked first because the two readers below index bytes 16 to 23 unchecked; call
// them only on data that passed here.
bool IsPng(const std::string& bytes) { return bytes.size() > 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0; }
// PNG stores the width as four bytes, highest first: 0, 0, 1, 194 is 256 + 194 = 450. The casts
// keep bytes above 127 from turning negative where char is signed.
int PngWidth(const std::string& b) { return (uint8_t(b[16]) << 24) | (uint8_t(b[17]) << 16) | (uint8_t(b[18]) << 8) | uint8_t(b[19]); }
int PngHeight(const std::string& b) { return (uint8_t(b[20]) << 24) | (uint8_t(b[21]) << 16) | (uint8_t(b[22]) << 8) | uint8_t(b[23]); }

class ShareCardTest : public ::testing::Test {
protected:
    ShareCardTest() {
        GameVars::Init();
        // No track manager may linger from another test; the card is expected to show a time of
        // 00:00:00 without one.
        TrackManager::instance.reset();
        display = &world.runtime().AddSystem(engine::Display::OpenOffscreen(540, 960));
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        auto& root = UiRoot();
        // Twice the display in both directions, so everything on the canvas is drawn at half its
        // size.
        root.GetComponent<engine::Canvas>()->referenceResolution = {1080, 1920};
        card = &ShareRect::Create(root);
        world.Frame();
    }
    static std::string Read(const std::filesystem::path& file) {
        // Binary mode keeps line ends untouched, which both the signature and the comparison of
        // the two files need. A file that cannot be opened reads as empty, and IsPng turns that
        // down.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The platform and the log are declared before the world, so they outlive it while it shuts
    // down.
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    engine::testing::World world;
    engine::Display* display = nullptr;
    ShareRect* card = nullptr;
};

TEST_F(ShareCardTest, TheCardIsCapturedAsAPngInBothFoldersAndShared) {
    GameVars::lastPos = 3;
    card->OnShare();
    // The capture is not finished when OnShare returns; three frames give it time to be drawn,
    // written and shared.
    world.Frames(3);
    const std::string png = Read(ShareRect::CacheFile());
    // An ASSERT, since reading the size of anything shorter would run past its end.
    ASSERT_TRUE(IsPng(png));
    EXPECT_EQ(PngWidth(png), 450);    // the 900 x 1200 card on a half-size screen
    EXPECT_EQ(PngHeight(png), 600);
    EXPECT_EQ(Read(ShareRect::DataFile()), png);
    ASSERT_EQ(platform.shareSheet->shared.size(), 1u);
    const auto& request = platform.shareSheet->shared[0];
    EXPECT_EQ(request.filePath, ShareRect::CacheFile().string());
    EXPECT_EQ(request.subject, "KORVELLA");
    EXPECT_EQ(request.text, "CHECK OUT MY SCORE ON KORVELLA!");
    EXPECT_TRUE(log.Contains("Share result: Shared, selected app: fake"));
    EXPECT_EQ(card->posText.lock()->text, "3");
    EXPECT_EQ(card->titleText.lock()->text, "KORVELLA");
    EXPECT_EQ(card->timeText.lock()->text, "00:00:00");
    // The card is shown just for the capture and must be hidden again afterwards, along with its
    // background.
    EXPECT_FALSE(card->shareCanvas.lock()->activeSelf());
    EXPECT_FALSE(card->screenshotBG.lock()->enabled());
}

TEST_F(ShareCardTest, AFailedWriteSharesNothingAndLeavesNoCardBehind) {
    // A directory under the file's own name makes opening it for writing fail.
    std::filesystem::create_directories(ShareRect::CacheFile());   // the file's place is taken
    card->OnShare();
    world.Frames(3);
    EXPECT_TRUE(platform.shareSheet->shared.empty());
    EXPECT_TRUE(log.Contains("Could not write"));
    // The clean-up has to happen on the failing path too, or the card would stay over the screen.
    EXPECT_FALSE(card->shareCanvas.lock()->activeSelf());
    EXPECT_FALSE(card->screenshotBG.lock()->enabled());
}

} // namespace
} // namespace Korvella::Core
