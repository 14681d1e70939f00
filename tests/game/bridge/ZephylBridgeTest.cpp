// The game's prize flows on the local test backend: the showcase skipped when nothing is new,
// the promotion that allows one claim, the history with and without a user id, the device
// language, and the answers that must change nothing.
#include "game/bridge/BridgeTestKit.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "engine/platform/Culture.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using bridge_test::BridgeTest;
using Code = ZephylConnectResponseCode;

namespace {

// Drives the bridge and the claimer against the local test backend, whose campaign count and error
// rate the tests set directly. A flow starts with a call and its answer comes some frames later,
// so the tests check at once what must happen immediately, then use Until for an expected result
// or Settle for one that must not come. What links the flows is ZephylDataShunt: a promotion
// stores the user id and the flag that lets a claim start, and the history reads the id.
TEST_F(BridgeTest, TheShowcaseOpensOnlyWithSomethingNewInIt) {
    bridge->HandleCampaignShowcaseFlow();
    EXPECT_TRUE(indicator->activeSelf()) << "shown while the request waits";
    Until([&] { return showcase->isOpen(); });
    EXPECT_FALSE(indicator->activeSelf());
    showcase->Hide();
    bridge->HandleCampaignShowcaseFlow();   // the same three entries, all seen now
    // The indicator going off marks the arrival of the answer; Settle then leaves time for a popup
    // that should not open.
    Until([&] { return !indicator->activeSelf(); });
    Settle();
    EXPECT_FALSE(showcase->isOpen());
}

// The claim flow uses up the PromotedCampaigns flag as it starts, before its answer arrives, so a
// repeated call finds nothing to do.
TEST_F(BridgeTest, APromotionAllowsOneClaimFlowOnAFreshList) {
    auto* api = sdk->localTestApi();
    PromoteAndClose(3);
    ASSERT_TRUE(ZephylDataShunt::PromotedCampaigns);
    EXPECT_TRUE(ZephylDataShunt::GetUserID());
    // The id is also written to the preferences, not just held in memory.
    EXPECT_EQ(engine::Prefs::GetString(ZephylDataShunt::UserIDPrefKey), *ZephylDataShunt::GetUserID());

    claimer->HandleClaimFlow();
    EXPECT_FALSE(ZephylDataShunt::PromotedCampaigns);
    EXPECT_TRUE(api->SingleRequestOngoing()) << "the campaigns are asked for again";
    Until([&] { return selection->isOpen(); });
    selection->Hide();
    claimer->HandleClaimFlow();   // a second claim flow right after does nothing
    EXPECT_FALSE(api->SingleRequestOngoing());
    EXPECT_FALSE(indicator->activeSelf());
}

// With a single campaign there is nothing to choose, so the flow goes on to the prize without the
// selection popup.
TEST_F(BridgeTest, ClaimingTheOnlyCampaignShowsThePrize) {
    PromoteAndClose(1);
    claimer->HandleClaimFlow();
    Until([&] { return claim->isOpen(); });
    EXPECT_FALSE(selection->isOpen());
    EXPECT_FALSE(zephyl_test::LabelText(zephyl_test::PanelOf(*claim), "Redemption/InfoText").empty());
}

// An empty list still calls back exactly once, so the caller can go on, but it leaves the flag
// unset and the later claim sends no request.
TEST_F(BridgeTest, NoCampaignsFinishesThePromotionAtOnceAndAllowsNoClaim) {
    ZephylDataShunt::SetUserID(std::string("u7"));
    sdk->localTestApi()->SetRequestCampaignsCampaignCount(0);
    int finished = 0;
    bridge->HandleCampaignPromotionFlow([&] { ++finished; });
    Until([&] { return finished > 0; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ZephylDataShunt::GetUserID(), "u7") << "an answer without a user id keeps the player's";
    EXPECT_FALSE(ZephylDataShunt::PromotedCampaigns);
    claimer->HandleClaimFlow();
    EXPECT_FALSE(sdk->localTestApi()->SingleRequestOngoing());
}

TEST_F(BridgeTest, TheHistoryOfAPlayerWithoutAnIdOpensEmptyWithoutARequest) {
    // No wait is needed: without an id the popup opens within the call itself.
    bridge->HandleCampaignHistoryFlow();
    EXPECT_TRUE(history->isOpen());
    EXPECT_FALSE(sdk->localTestApi()->SingleRequestOngoing());
    EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(BridgeTest, AnUnknownPlayersHistoryStillOpens) {
    ZephylDataShunt::SetUserID(std::string("stranger"));
    bridge->HandleCampaignHistoryFlow();
    Until([&] { return history->isOpen(); });
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(BridgeTest, FailedAnswersAreLoggedAndOpenNothing) {
    // With a probability of 1 every request fails, so the outcome does not depend on chance.
    sdk->localTestApi()->NetworkErrorProbability = 1;
    ZephylDataShunt::SetUserID(std::string("u"));
    int finished = 0;
    bridge->HandleCampaignShowcaseFlow();
    Settle();
    EXPECT_FALSE(indicator->activeSelf()) << "showcase";
    bridge->HandleCampaignPromotionFlow([&] { ++finished; });
    Settle();
    EXPECT_FALSE(indicator->activeSelf()) << "promotion";
    EXPECT_EQ(finished, 1) << "a failed promotion still finishes";
    EXPECT_FALSE(showcase->isOpen() || selection->isOpen() || promotion->isOpen());
    EXPECT_EQ(ZephylDataShunt::GetUserID(), "u");
    // At least one error for each of the two flows.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2u) << ::testing::PrintToString(log.Texts());
}

TEST_F(BridgeTest, ABusyBackendRefusesTheSecondRequestAndTheFirstStillOpens) {
    bridge->HandleCampaignShowcaseFlow();
    bridge->HandleCampaignShowcaseFlow();   // refused at once: another request is in flight
    Until([&] { return showcase->isOpen(); });
    // The one error is the refusal of the second call; the first request is not disturbed by it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << ::testing::PrintToString(log.Texts());
}

TEST_F(BridgeTest, ABridgeDestroyedBeforeTheAnswerIgnoresIt) {
    // The callback holds a reference to this counter, which therefore has to live until the wait
    // is over.
    int finished = 0;
    bridge->HandleCampaignPromotionFlow([&] { ++finished; });
    // The claimer and the indicator sit under the same root and go too, so only the SDK's popups
    // are looked at afterwards.
    engine::GameObject::DestroyImmediate(&bridge->gameObject());
    Settle();
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(selection->isOpen() || promotion->isOpen());
    EXPECT_FALSE(ZephylDataShunt::CachedUserID) << "the answer was not stored";
}

// A language is taken over only if the culture maps to a code and the text table has a column for
// it. For de-DE with a table of just en and fr, the first holds and the second does not, so both
// stay at "en".
TEST_F(BridgeTest, TheDeviceLanguagePicksTheSdkLanguage) {
    struct Case { const char* culture; const char* table; const char* expected; };
    const std::vector<Case> cases{
        {"de-DE", nullptr, "de"},                         // the SDK's table has German
        {"de-DE", "KEY,en,fr\nOK_BUTTON,OK,OK\n", "en"},  // a table without it changes nothing
        {"ja-JP", nullptr, "en"},                         // no code for Japanese
    };
    for (const auto& c : cases) {
        auto* table = L10n::TextBible::InternalInstance.get();
        if (c.table) {
            engine::GameObject::DestroyImmediate(&table->gameObject());
            engine::GameObject::Instantiate([&](engine::GameObject& root) { root.AddComponent<L10n::TextBible>()._translationCSV = c.table; },
                                            nullptr, "TextBible");
            // The old pointer is dead after the destruction, so the new table is fetched. It stays
            // in place for the cases that follow.
            table = L10n::TextBible::InternalInstance.get();
        }
        // Both start from English in each round, so an expected "en" means that nothing was
        // changed.
        table->SetLanguage("en");
        sdk->SetLanguage("en");
        engine::Culture::SetCurrent(c.culture);
        bridge->UseSystemLanguageIfAvailable();
        EXPECT_EQ(table->currentLanguage(), c.expected) << c.culture;
        EXPECT_EQ(sdk->language(), c.expected) << c.culture;
    }
    EXPECT_EQ(ZephylBridge::GetLanguageKey("pt"), "pt");
    EXPECT_EQ(ZephylBridge::GetLanguageKey("ja"), std::nullopt);
}

} // namespace
