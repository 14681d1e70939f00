// How many campaigns decide what the promotion and claim flows put in front of the player.
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/flows/ClaimUtils.h"
#include "ZephylSDK/ui/flows/PromotionUtils.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

namespace {

// Drives the promotion and claim entry points with campaign lists of different sizes and checks
// which popup opens, what the call returns and whether the close callback runs. The fixture builds
// a selection, a promotion and a terms popup for each test and hands them to the flow as raw
// pointers. A flow that starts returns true and leaves its popup open, so a test closes it by Hide
// or a button press before it reads the callback or goes on. A null popup is reported by an
// exception that names the parameter.
ZephylConnect::List<ZephylCampaign> Campaigns(int count) {
    std::vector<std::shared_ptr<ZephylCampaign>> list;
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_shared<ZephylCampaignInternal>(ZephylJson{{"campaign_id", "c" + std::to_string(i)}, {"campaign_name", "C"}}));
    return list;
}

class Flows : public zephyl_test::PopupTest {
protected:
    // The base SetUp runs first. The popups are built afresh for each test, so one left open does
    // not carry over through these pointers.
    void SetUp() override {
        PopupTest::SetUp();
        selection = &ZephylCampaignPopupLayouts::BuildCampaignSelectionPopup(nullptr, false);
        promotion = &ZephylCampaignPopupLayouts::BuildCampaignPromotionPopup(nullptr, false);
        terms = &ZephylPopupLayouts::BuildTermsAndConditionsPopup(nullptr, false);
    }
    ZephylCampaignSelectionPopup* selection = nullptr;
    ZephylCampaignPromotionPopup* promotion = nullptr;
    ZephylTermsAndConditionsPopup* terms = nullptr;
};

TEST_F(Flows, PromotionOpensByTheCountOfCampaigns) {
    struct Case { const char* what; ZephylConnect::List<ZephylCampaign> campaigns; bool started, selectionOpen, promotionOpen; };
    // A missing list and an empty one are separate inputs with the same result: Campaigns(0)
    // returns a list that is present but has no entries.
    const std::vector<Case> cases{
        {"no list", std::nullopt, false, false, false},
        {"an empty list", Campaigns(0), false, false, false},
        {"one campaign", Campaigns(1), true, false, true},
        {"three campaigns", Campaigns(3), true, true, false},
    };
    for (const auto& c : cases) {
        int hidden = 0;
        EXPECT_EQ(PromotionUtils::PromoteCampaigns(c.campaigns, selection, promotion, terms, [&] { ++hidden; }), c.started) << c.what;
        EXPECT_EQ(selection->isOpen(), c.selectionOpen) << c.what;
        EXPECT_EQ(promotion->isOpen(), c.promotionOpen) << c.what;
        // Both popups are hidden whichever one opened, so the next case starts with both closed.
        // With one campaign, hiding the selection that did not open must add nothing to the count,
        // which stays at 1.
        selection->Hide();
        promotion->Hide();
        EXPECT_EQ(hidden, c.started ? 1 : 0) << c.what << ": onHidden runs once when the popups close";
    }
}

TEST_F(Flows, OnePromotedCampaignShowsWithoutPageDots) {
    ASSERT_TRUE(PromotionUtils::PromoteCampaigns(Campaigns(1), selection, promotion, terms, nullptr));
    EXPECT_FALSE(zephyl_test::Shown(zephyl_test::PanelOf(*promotion), "PageDots"));
    zephyl_test::PressButton(zephyl_test::PanelOf(*promotion), "AcceptButton");
    EXPECT_FALSE(promotion->isOpen());
}

TEST_F(Flows, MissingPopupsAreNamedAndNothingStarts) {
    struct Case { ZephylCampaignSelectionPopup* selection; ZephylCampaignPromotionPopup* promotion; ZephylTermsAndConditionsPopup* terms; const char* named; };
    // Each row supplies one popup more than the row before, so the name expected is that of the
    // first null in parameter order.
    const std::vector<Case> cases{{nullptr, nullptr, nullptr, "selectionPopup"},
                                  {selection, nullptr, nullptr, "promotionPopup"},
                                  {selection, promotion, nullptr, "termsAndConditionsPopup"}};
    for (const auto& c : cases) {
        for (int flow = 0; flow < 2; ++flow) {
            try {
                if (flow == 0) PromotionUtils::PromoteCampaigns(Campaigns(2), c.selection, c.promotion, c.terms, nullptr);
                else ClaimUtils::SelectAndClaimCampaignPrize(std::string("u"), Campaigns(2), c.selection, c.promotion, c.terms, nullptr, nullptr);
                // Reached when the flow returns without throwing. ADD_FAILURE records the failure
                // and lets the remaining cases run.
                ADD_FAILURE() << c.named << " was not asked for";
            } catch (const ZephylArgumentError& e) {
                EXPECT_EQ(e.paramName, c.named);
            }
        }
    }
    EXPECT_FALSE(selection->isOpen());
}

TEST_F(Flows, ClaimingWithSeveralCampaignsOpensTheSelectionInClaimMode) {
    bool hidden = false;
    // This first call is refused and leaves the selection closed, so the opening checked further
    // down comes from the second call alone.
    EXPECT_FALSE(ClaimUtils::SelectAndClaimCampaignPrize(std::string(""), Campaigns(2), selection, promotion, terms, nullptr, nullptr));
    EXPECT_FALSE(selection->isOpen());
    EXPECT_TRUE(ClaimUtils::SelectAndClaimCampaignPrize(std::string("u"), Campaigns(2), selection, promotion, terms, nullptr, [&] { hidden = true; }));
    ASSERT_TRUE(selection->isOpen());
    EXPECT_EQ(zephyl_test::LabelText(zephyl_test::PanelOf(*selection), "Title"), "Claim your prize");
    selection->Hide();
    EXPECT_TRUE(hidden);
}

} // namespace
