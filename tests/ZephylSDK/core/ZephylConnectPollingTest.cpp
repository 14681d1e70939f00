/*
 * Drives the facade's notification polling against its local simulated backend, counting requests
 * in the log and collecting what the callback receives. Starting sends one request at once and
 * then one per interval, and each answer is filtered against the ids already recorded for that
 * user. Routines and recorded ids are separate state per user: stopping ends the routine but keeps
 * the ids, and the reset flag makes them deliverable again. Most checks rely on the backend
 * answering within the start call; one test sets a delay so that an answer arrives after polling
 * has stopped.
 */
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/records/ZephylNotificationDataInternal.h"
#include "engine/core/Time.h"
#include "engine/platform/Culture.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// A facade on the local backend whose user "u" has claimed a campaign with an in-game
// reward, so every poll reports "Gift_RewardNotification" until the reward is claimed.
class Polling : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Culture::SetCurrent("en-US");
        GameObject::Instantiate([](GameObject& root) {
            root.AddComponent<ZephylConnectInternal>()._zephylEnvironment = ZephylEnvironment::LocalTest;
        }, nullptr, "ZephylConnect");
        sdk = ZephylConnectInternal::baseInstance.get();
        local = sdk->localTestApi();
        // With no delay the answer arrives inside the request, so a test can look at the result
        // right after starting.
        local->DelaySeconds = 0;
        // Polls() counts these request lines in the log. Without this flag it would stay at 0.
        local->LogFlags = ZephylLocalTestAPILogFlags::Requests;
        ZephylJson campaign = {{"campaign_id", "Gift"}, {"campaign_name", "Gift"}, {"end_date", "2099-01-01 00:00:00"},
                               {"in_game_reward", {{"campaign_id", "Gift"}, {"campaign_name", "Gift"},
                                                   {"currency", {{"currency_name", "Coins"}}}, {"currency_amount", 5}}}};
        auto reward = local->CreateCampaignReward(std::make_shared<ZephylCampaignInternal>(campaign));
        // The claimed reward is put straight into the user's history, so no claim request has to
        // be made first.
        local->_campaignHistoryByUserId["u"].push_back(local->CreateCampaignHistoryReward(reward));
        // Drops whatever the setup logged, so that counts and text checks see only the test's own
        // lines.
        log.lines.clear();
    }
    void TearDown() override {
        if (sdk && !sdk->IsDestroyed()) GameObject::DestroyImmediate(&sdk->gameObject());
        // The time scale is process-wide and one test sets it to 0; left there, it would pause the
        // tests that follow.
        engine::Time::timeScale = 1;
    }
    // Turns each callback into one string, such as "u: Gift_RewardNotification". It captures the
    // fixture, which outlives the polling because TearDown destroys the facade first.
    ZephylConnect::OnNotificationsPolled Record() {
        return [this](const std::string& user, const std::vector<std::shared_ptr<ZephylNotificationData>>& list) {
            std::string ids = user + ":";
            for (auto& n : list) ids += " " + n->id().value_or("<null>");
            polled.push_back(ids);
        };
    }
    size_t Polls() const {
        size_t n = 0;
        // The comparison adds 1 for a matching line and 0 for the others. Requests are counted
        // here, not answers, so a failed poll would count too.
        for (auto& l : log.lines) n += l.text.find("Simulating request: RequestNotifications") != std::string::npos;
        return n;
    }

    engine::testing::World world;
    engine::testing::FakePlatform platform;
    engine::testing::LogCapture log;
    ZephylConnectInternal* sdk = nullptr;
    ZephylLocalTestAPI* local = nullptr;
    std::vector<std::string> polled;
};

// Takes the id as JSON so that a test can also pass null and get a notification without an id.
std::shared_ptr<ZephylNotificationData> Note(ZephylJson id) {
    return std::make_shared<ZephylNotificationDataInternal>(ZephylJson{{"notification_id", id}});
}

} // namespace

TEST_F(Polling, ClampsTheIntervalAndPollsInRealTimeWhileTheGameIsPaused) {
    engine::Time::timeScale = 0;
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 10, StartPollingNotificationsFlags::None, Record());
    EXPECT_TRUE(log.Contains("Attempted to poll every 10 seconds. Clamping to every 30 seconds."));
    EXPECT_TRUE(log.Contains("Started polling notifications every 30 seconds."));
    EXPECT_EQ(Polls(), 1u);   // the first poll goes out at once
    EXPECT_EQ(polled, std::vector<std::string>{"u: Gift_RewardNotification"});
    // Brackets the clamped interval: nothing new after 29.9 seconds, one more poll by 30.2. With
    // the requested 10 seconds there would have been extra polls by now.
    world.RunFor(29.9, 0.1f);
    EXPECT_EQ(Polls(), 1u);
    world.RunFor(0.3, 0.1f);
    EXPECT_EQ(Polls(), 2u);
    // The second answer held nothing new, and the callback was not called at all; an empty list
    // would have added "u:" to polled.
    EXPECT_EQ(polled.size(), 1u);   // the same notification is not handed over twice
    // Two more intervals pass, with polls at about 60 and 90 seconds, which makes four with the
    // first two.
    world.RunFor(60, 0.5f);
    EXPECT_EQ(Polls(), 4u);
}

TEST_F(Polling, DeliveredIdsStayDeliveredUntilAReset) {
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::None, Record());
    sdk->StopPollingNotifications(std::string("u"));
    EXPECT_TRUE(log.Contains("Stopped polling notifications."));
    // The id was recorded for the user before the stop, so the first answer after this restart has
    // nothing new to hand over.
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::None, Record());
    EXPECT_EQ(polled.size(), 1u);
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::ResetPreviouslyPolledNotifications,
                                   Record());
    EXPECT_EQ(polled.size(), 2u);
    // A filter without in-game rewards yields nothing.
    sdk->StartPollingNotifications(std::string("u"), std::vector{ZephylNotificationType::UNKNOWN}, 30,
                                   StartPollingNotificationsFlags::ResetPreviouslyPolledNotifications, Record());
    // The ids were reset in the same call, so the count can have stayed at 2 only because of the
    // type filter.
    EXPECT_EQ(polled.size(), 2u);
}

TEST_F(Polling, StartingAgainKeepsOneRoutineAndTheNewCallback) {
    std::vector<std::string> first;
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::None,
                                   [&](auto& u, auto&) { first.push_back(u); });
    // Without the reset the new callback would get nothing, since the first start has already
    // recorded the only id.
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::ResetPreviouslyPolledNotifications,
                                   Record());
    EXPECT_EQ(sdk->_pollNotificationsRoutinesByUserId.size(), 1u);
    world.RunFor(31, 0.5f);
    EXPECT_EQ(Polls(), 3u);   // two starts, then one routine's next poll
    EXPECT_EQ(first.size(), 1u);
    // The poll at 30 seconds belongs to the new callback but brings the same id again, so each
    // callback has been called once.
    EXPECT_EQ(polled.size(), 1u);
}

TEST_F(Polling, NullArgumentsAreRefused) {
    EXPECT_THROW(sdk->StartPollingNotifications(std::nullopt, std::nullopt, 30, StartPollingNotificationsFlags::None, Record()),
                 ZephylArgumentNullError);
    try {
        sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::None, nullptr);
        ADD_FAILURE();
    } catch (const ZephylArgumentNullError& e) {
        // Two arguments of this method can be null, so the error has to name the one that was.
        EXPECT_EQ(e.paramName, "onPolled");
    }
    EXPECT_THROW(sdk->StopPollingNotifications(std::nullopt), ZephylArgumentNullError);
    // The refusal comes before anything is registered, so no routine is left behind for the user.
    EXPECT_TRUE(sdk->_pollNotificationsRoutinesByUserId.empty());
}

TEST_F(Polling, AnAnswerAfterStoppingIsRecordedButNotHandedOver) {
    // Holds the answer back long enough for the stop below to come first, while the request is
    // already on its way.
    local->DelaySeconds = 0.125f;
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::None, Record());
    sdk->StopPollingNotifications(std::string("u"));
    world.RunFor(0.5);
    EXPECT_TRUE(polled.empty());
    // The id counts as polled although nobody received it, so a later start without the reset flag
    // would filter it out.
    EXPECT_EQ(sdk->_previouslyPolledNotificationIdsByUserId["u"], std::vector<std::string>{"Gift_RewardNotification"});
}

TEST_F(Polling, AFailedPollIsLoggedAndPollingGoesOn) {
    // A probability of 1 makes each simulated request fail, and 0 further down lets the next one
    // through.
    local->NetworkErrorProbability = 1;
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::None, Record());
    const std::string failure = "RequestNotifications(userId=\"u\", types=<null>) failed due to a simulated network error.";
    size_t errors = 0;
    for (auto& l : log.lines) errors += l.level == engine::LogLevel::Error && l.text == failure;
    EXPECT_EQ(errors, 1u);   // the facade logs the answer's message as an error
    local->NetworkErrorProbability = 0;
    world.RunFor(30.5, 0.5f);
    // The failed poll recorded no id, so the next poll, 30 seconds later, still hands the
    // notification over.
    EXPECT_EQ(polled, std::vector<std::string>{"u: Gift_RewardNotification"});
}

TEST_F(Polling, FilteringKeepsTheLastOfRepeatedIdsAndEntriesWithoutId) {
    // "a" stands first and last. The earlier one is dropped, leaving b, the null entry, the one
    // without an id, and the last a. Entries without an id cannot be compared, so they are kept.
    std::vector<std::shared_ptr<ZephylNotificationData>> list{Note("a"), Note("b"), nullptr, Note(nullptr), Note("a")};
    sdk->UpdatePolledNotifications("v", list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->id(), "b");
    EXPECT_EQ(list[1], nullptr);
    EXPECT_FALSE(list[2]->id());
    EXPECT_EQ(list[3]->id(), "a");
    // Each id is recorded once, and the two entries without an id leave no trace here.
    EXPECT_EQ(sdk->_previouslyPolledNotificationIdsByUserId["v"], (std::vector<std::string>{"a", "b"}));

    std::vector<std::shared_ptr<ZephylNotificationData>> empty;
    sdk->UpdatePolledNotifications("w", empty);
    // Checked with contains, because operator[] would itself create the entry. An answer with no
    // notifications must not add a list for the user.
    EXPECT_FALSE(sdk->_previouslyPolledNotificationIdsByUserId.contains("w"));
}

TEST_F(Polling, StoppingOrRestartingInsideTheFirstAnswerTakesEffect) {
    // The local backend answers at once: the first callback runs inside StartPollingNotifications.
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::None,
                                   [this](const std::string& user, const auto&) {
                                       polled.push_back(user);
                                       // Runs before the outer start has returned. The outer call
                                       // must notice the stop and not leave its own routine in
                                       // place afterwards.
                                       sdk->StopPollingNotifications(user);
                                   });
    EXPECT_EQ(polled.size(), 1u);
    // Long enough for three more polls at 30 seconds each, had the routine survived.
    world.RunFor(95, 0.5f);
    EXPECT_EQ(Polls(), 1u);
    EXPECT_TRUE(sdk->_pollNotificationsRoutinesByUserId.empty());

    // Polls() reads the log, so clearing it starts the count again at zero for the second half.
    log.lines.clear();
    bool restarted = false;
    sdk->StartPollingNotifications(std::string("u"), std::nullopt, 30, StartPollingNotificationsFlags::ResetPreviouslyPolledNotifications,
                                   [this, &restarted](const std::string& user, const auto&) {
                                       // Allows one restart only, should this callback be called
                                       // again.
                                       if (restarted) return;
                                       restarted = true;
                                       sdk->StartPollingNotifications(user, std::nullopt, 60, StartPollingNotificationsFlags::None, Record());
                                   });
    EXPECT_EQ(Polls(), 2u);   // the first routine's poll, then the restarted one's
    // A surviving 30-second routine would have polled once more by now. The final second then
    // takes the time past 60 and brings the restarted routine's next poll.
    world.RunFor(59.5, 0.5f);
    EXPECT_EQ(Polls(), 2u);   // only the restarted routine polls, every 60 seconds
    world.RunFor(1, 0.5f);
    EXPECT_EQ(Polls(), 3u);
    // The entry left is the one made inside the callback; the outer start must neither replace nor
    // remove it when it finishes.
    EXPECT_EQ(sdk->_pollNotificationsRoutinesByUserId.size(), 1u);
}
