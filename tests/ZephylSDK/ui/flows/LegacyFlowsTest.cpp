// The claim and promotion flows with the older popups: by the number of campaigns, nothing,
// the promo popup or a direct claim, or the selection popup whose pick opens the promo popup.
#include "ZephylSDK/support/LegacyPopupTestKit.h"
#include "ZephylSDK/ui/flows/ClaimUtils.h"
#include "ZephylSDK/ui/flows/PromotionUtils.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::LabelText;
using zephyl_test::MadeUpCampaigns;
using zephyl_test::PressButton;
using zephyl_test::Shown;
using Code = ZephylConnectResponseCode;

namespace {

// Adds nothing to the kit's fixture but a suite name; sdk, popups, world and the helpers used
// below are inherited.
class LegacyFlows : public zephyl_test::LegacyPopupTest {};

// Runs one table through the promotion flow. Each row gives the number of campaigns, whether the
// flow should report a start, and the popup stack expected right after the call.
TEST_F(LegacyFlows, PromotionByTheNumberOfCampaigns) {
    struct Case { int count; bool started; const char* stack; };
    // The stack is written top first, one popup per line, and is empty when nothing is open. The
    // count -1 stands for a default-made list, kept apart from a list of no campaigns.
    const Case cases[] = {{-1, false, ""}, {0, false, ""}, {1, true, "- ZephylPromoPopup"}, {3, true, "- ZephylPromoSelectionPopup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        int closed = 0;
        const auto campaigns = c.count < 0 ? ZephylConnect::List<ZephylCampaign>() : MadeUpCampaigns(c.count);
        EXPECT_EQ(PromotionUtils::PromoteCampaigns(campaigns, popups.promoSelection, popups.promo, [&] { ++closed; }), c.started);
        EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), c.stack);
        if (c.count == 3) {
            // Items count from zero, so this picks the third campaign, whose name is C2. Finding
            // that name in the promo popup shows that the pick itself was handed on, not just any
            // campaign.
            PressButton(popups.promoSelection->content()->items()[2]->gameObject(), "SelectButton");
            EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylPromoPopup\n- ZephylPromoSelectionPopup");
            EXPECT_EQ(LabelText(Panel(*popups.promo), "CampaignName"), "C2");
            EXPECT_TRUE(Shown(Panel(*popups.promo), "AcceptButton"));
            popups.promo->Hide();
            EXPECT_EQ(closed, 0) << "closing the promo popup on top does not end the flow";
            // Hiding the selection popup is what ends this flow, so the count checked below goes
            // from 0 to 1 here.
            popups.promoSelection->Hide();
        } else if (c.count == 1) {
            PressButton(Panel(*popups.promo), "AcceptButton");
            EXPECT_FALSE(popups.promo->isOpen()) << "accepting closes the promotion";
        }
        // Comparing with exactly 1 also catches a callback that runs twice, and with 0 one that
        // runs for a flow that never started.
        EXPECT_EQ(closed, c.started ? 1 : 0);
    }
}

TEST_F(LegacyFlows, ClaimWithoutUserOrCampaignsStartsNothing) {
    int answers = 0;
    // One counter serves all four calls, so a single stray answer from whichever of them fails the
    // test.
    auto count = [&](const auto&, Code, const std::string&) { ++answers; };
    auto claim = [&](const ZephylText& user, const ClaimUtils::Campaigns& campaigns) {
        return ClaimUtils::SelectAndClaimCampaignPrize(user, campaigns, popups.claimSelection, popups.promo, count, nullptr);
    };
    // The first two calls have campaigns but no usable user id, the last two a user id but no
    // campaigns, so each call lacks just one thing. One and two campaigns cover both the direct
    // claim and the selection popup.
    EXPECT_FALSE(claim(std::string(), MadeUpCampaigns(1)));
    EXPECT_FALSE(claim(std::nullopt, MadeUpCampaigns(2)));
    EXPECT_FALSE(claim(std::string("u"), MadeUpCampaigns(0)));
    EXPECT_FALSE(claim(std::string("u"), std::nullopt));
    // Answers arrive on later frames, so a few must pass before their absence means anything.
    world.Frames(5);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
}

TEST_F(LegacyFlows, OneCampaignIsClaimedAtOnce) {
    auto offered = Offered(1);
    ASSERT_TRUE(offered && offered->size() == 1);
    std::shared_ptr<ZephylCampaignReward> won;
    bool answered = false;
    // Starts as a failure code, so IOk below can only have come from the callback.
    Code code = Code::EUnknown;
    EXPECT_TRUE(ClaimUtils::SelectAndClaimCampaignPrize(userId, offered, popups.claimSelection, popups.promo,
                                                        [&](const auto& reward, Code c, const std::string&) {
                                                            won = reward;
                                                            code = c;
                                                            answered = true;
                                                        },
                                                        nullptr));
    // The call returns true for a claim that was started; its result comes later through the
    // callback, which is why the test then pumps frames.
    EXPECT_FALSE(answered) << "true before the answer";
    EXPECT_FALSE(ZephylPopups::IsAPopupActive()) << "no popup for one campaign";
    Until([&] { return answered; });
    EXPECT_EQ(code, Code::IOk);
    ASSERT_TRUE(won);
    // The reward carries the id of the campaign it was claimed from, which ties the answer to the
    // one offered.
    EXPECT_EQ(won->id(), offered->front()->id());
}

// Follows a pick through both popups: selection, promo popup, claim, answer. The promo popup must
// lie on top of the selection and show the picked campaign, and success must take both away.
TEST_F(LegacyFlows, ASuccessfulClaimFromTheSelectionClosesBothPopups) {
    auto offered = Offered(3);
    ASSERT_TRUE(offered && offered->size() == 3);
    std::vector<Code> answers;
    int selectionClosed = 0;
    EXPECT_TRUE(ClaimUtils::SelectAndClaimCampaignPrize(userId, offered, popups.claimSelection, popups.promo,
                                                        [&](const auto&, Code c, const std::string&) { answers.push_back(c); },
                                                        [&] { ++selectionClosed; }));
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylClaimSelectionPopup");
    PressButton(popups.claimSelection->content()->items()[1]->gameObject(), "SelectButton");
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylPromoPopup\n- ZephylClaimSelectionPopup");
    EXPECT_EQ(popups.promo->campaign()->id(), (*offered)[1]->id());
    // The claim flow shows a ClaimButton in the same popup where the promotion flow shows an
    // AcceptButton.
    EXPECT_TRUE(Shown(Panel(*popups.promo), "ClaimButton"));
    PressButton(Panel(*popups.promo), "ClaimButton");
    // The press only starts the claim, so the popups are checked once the answer is in.
    Until([&] { return !answers.empty(); });
    EXPECT_EQ(answers[0], Code::IOk);
    EXPECT_FALSE(ZephylPopups::IsAPopupActive()) << "the promo popup, then the selection popup";
    // Here the selection popup is closed by the flow and not by the test, and its close callback
    // still runs once.
    EXPECT_EQ(selectionClosed, 1);
}

TEST_F(LegacyFlows, AFailedClaimLeavesBothOpenAndStillAnswers) {
    auto offered = Offered(2);
    ASSERT_TRUE(offered && offered->size() == 2);
    std::vector<Code> answers;
    ClaimUtils::SelectAndClaimCampaignPrize(userId, offered, popups.claimSelection, popups.promo,
                                            [&](const auto&, Code c, const std::string&) { answers.push_back(c); }, nullptr);
    PressButton(popups.claimSelection->content()->items()[0]->gameObject(), "SelectButton");
    // Set only now, after the campaigns were fetched, so that the claim is the request that fails.
    // A probability of 1 makes the failure certain instead of random.
    sdk->localTestApi()->NetworkErrorProbability = 1;
    PressButton(Panel(*popups.promo), "ClaimButton");
    Until([&] { return !answers.empty(); });
    EXPECT_EQ(answers[0], Code::ENetworkError);
    // The stack is the same as before the claim: a failure reaches the caller as a code and closes
    // neither popup.
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylPromoPopup\n- ZephylClaimSelectionPopup");
}

} // namespace
