// The history popup: one row per prize in either orientation, its texts by redemption method
// and logo, the redeem button opening the claim popup over the history, the empty form.
#include "ZephylSDK/core/records/ZephylCampaignHistoryInternal.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemCommon.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopup.h"
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::FindPath;
using zephyl_test::LabelText;
using zephyl_test::Shown;

namespace {

// Fills the history popup with prizes that differ in redemption method, logo and redeemed state,
// and reads the resulting rows by path. Rows are looked up after the popup is shown, and their
// buttons lead on to the claim and terms popups that were passed in. The fixture fixes the clock
// before building the popups, so that dates are judged against a known day. Orientation is chosen
// before showing, because it decides whether a row has separate labels or one description.
constexpr int32_t NoOverride = ZephylPopupConstants::NoSortingOrderOverride;

// Every entry carries both a code and a URL, so a row has to choose by redemption method and not
// by which field is present. The id starts with "c-", the mark the empty-form test searches for in
// the events. Without the logo flag the logo field is missing rather than empty, and a
// confirmation timestamp is what makes a prize redeemed.
std::shared_ptr<ZephylCampaignHistory> Entry(const std::string& method, bool logo, bool confirmed = false) {
    ZephylJson json = {{"campaign_id", "c-" + method}, {"campaign_name", "Spring " + method}, {"prize_name", "Kite"},
                       {"end_date", "2027-03-04 18:30:00"}, {"redemption_method", method}, {"redemption_code", "AB12"},
                       {"redemption_url", "https://example.com/r"}};
    if (logo) json["campaign_logo_image"] = "https://example.com/logo.png";
    if (confirmed) json["redemption_confirmed_timestamp"] = "2026-12-01 10:00:00";
    return std::make_shared<ZephylCampaignHistoryInternal>(json);
}

class HistoryPopup : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The fixed day lies after the redemption date of 2026-12-01 and before the end date of
        // 2027-03-04, so a prize can be redeemed and not yet expired.
        engine::Clock::Set(engine::DateTime{2026, 12, 26, 12, 0, 0});
        history = &ZephylCampaignPopupLayouts::BuildCampaignHistoryPopup(nullptr, false);
        claim = &ZephylPopupLayouts::BuildCampaignClaimPopup(nullptr, false);
        terms = &ZephylPopupLayouts::BuildTermsAndConditionsPopup(nullptr, false);
    }
    void TearDown() override {
        // The clock is set for the whole process, so it must be released or later tests would run
        // on the fixed day.
        engine::Clock::Release();
        PopupTest::TearDown();
    }
    // Returns a copy of the child list as it is now, so call it after the popup has been shown.
    std::vector<engine::Transform*> Rows() { return FindPath(zephyl_test::PanelOf(*history), "List/Content")->transform().children(); }

    ZephylCampaignHistoryPopup* history = nullptr;
    ZephylCampaignClaimPopup* claim = nullptr;
    ZephylTermsAndConditionsPopup* terms = nullptr;
};

TEST_F(HistoryPopup, LandscapeRowsShowTheCodeOnlyForCodePrizes) {
    ZephylConnect::List<ZephylCampaignHistory> entries =
        std::vector<std::shared_ptr<ZephylCampaignHistory>>{Entry("URL_CODE", true), Entry("CODE", false)};
    history->Show(std::string("u1"), entries, claim, terms, nullptr, nullptr, NoOverride);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    auto& link = rows[0]->gameObject();
    auto& code = rows[1]->gameObject();
    EXPECT_EQ(LabelText(link, "CampaignName"), "Spring URL_CODE");
    EXPECT_EQ(LabelText(link, "PrizeName"), "Kite");
    // The first check takes its expected text from the shared helper and would pass even if the
    // helper were wrong. The next one therefore looks for the date itself: 2027-03-04 must appear
    // as 3/4/27, month first.
    EXPECT_EQ(LabelText(link, "Expiration"), ZephylCampaignHistoryItemCommon::GetExpiration(*(*entries)[0]));
    EXPECT_NE(LabelText(link, "Expiration").find("3/4/27"), std::string::npos) << LabelText(link, "Expiration");
    // The URL_CODE record does hold the code AB12, yet its row must not show the code part.
    EXPECT_FALSE(Shown(link, "CodeContainer"));
    EXPECT_TRUE(Shown(link, "Logo"));
    EXPECT_TRUE(Shown(code, "CodeContainer"));
    EXPECT_EQ(LabelText(code, "CodeContainer/Code"), "AB12");
    EXPECT_FALSE(Shown(code, "Logo"));
    EXPECT_EQ(LabelText(code, "RedeemButton/Caption"), "Redeem");
}

TEST_F(HistoryPopup, PortraitRowsTellThePrizeInOneDescription) {
    SetOrientation(ZephylPresentationOrientation::Portrait);
    ZephylConnect::List<ZephylCampaignHistory> entries = std::vector<std::shared_ptr<ZephylCampaignHistory>>{
        Entry("URL_CODE", true), Entry("CODE", false), Entry("CODE_DYNAMIC", true)};
    history->Show(std::string("u1"), entries, claim, terms, nullptr, nullptr, NoOverride);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // All entries share one end date, so the expiry of the first also serves for the third row.
    const std::string expiry = ZephylCampaignHistoryItemCommon::GetExpiration(*(*entries)[0]);
    EXPECT_EQ(LabelText(rows[0]->gameObject(), "Description"), "Kite\nExpires: " + expiry);
    // The CODE entry has no logo, and its description leaves out the expiry line. The CODE_DYNAMIC
    // entry with a logo has both the code and the expiry.
    EXPECT_EQ(LabelText(rows[1]->gameObject(), "Description"), "Kite\nCode: AB12");
    EXPECT_EQ(LabelText(rows[2]->gameObject(), "Description"), "Kite\nCode: AB12\nExpires: " + expiry);
}

TEST_F(HistoryPopup, ARedeemedPrizeStillOpensTheClaimPopupOverTheHistory) {
    ZephylConnect::List<ZephylCampaignHistory> entries = std::vector<std::shared_ptr<ZephylCampaignHistory>>{Entry("CODE", true, true)};
    history->Show(std::string("u1"), entries, claim, terms, nullptr, nullptr, NoOverride);
    // The vector from Rows() is gone after this line, but the row stays valid because the vector
    // holds only pointers to objects in the scene.
    auto& row = Rows().at(0)->gameObject();
    EXPECT_EQ(LabelText(row, "RedeemButton/Caption"), "Redeemed");
    zephyl_test::PressButton(row, "RedeemButton");
    // Stops here if the claim popup did not open, as the text read next belongs to its panel.
    ASSERT_TRUE(claim->isOpen());
    EXPECT_TRUE(history->isOpen());
    EXPECT_NE(LabelText(zephyl_test::PanelOf(*claim), "Redemption/InfoText").find("You redeemed this prize"), std::string::npos);
    // The claim popup is closed first, so the terms popup is then opened from the history row
    // itself.
    claim->Hide();
    zephyl_test::PressButton(row, "TermsButton");
    EXPECT_TRUE(terms->isOpen());
}

TEST_F(HistoryPopup, TheEmptyFormListsNothingAndItsEventsCarryNoIds) {
    history->ShowEmpty(nullptr, NoOverride);
    EXPECT_TRUE(history->isOpen());
    EXPECT_TRUE(Rows().empty());
    history->Hide();
    EXPECT_TRUE(events.Has("ZephylCampaignHistoryPopup"));
    for (auto& e : events.events)
        if (e.find("ZephylCampaignHistoryPopup") != std::string::npos) {
            EXPECT_EQ(e.find("c-"), std::string::npos) << e;
        }
}

TEST_F(HistoryPopup, TheClaimAndTermsPopupsAreRequired) {
    // The list is left out in both calls and exactly one popup is null, so each throw can be
    // traced to that popup.
    EXPECT_THROW(history->Show(std::string("u1"), std::nullopt, nullptr, terms, nullptr, nullptr, NoOverride), ZephylArgumentNullError);
    EXPECT_THROW(history->Show(std::string("u1"), std::nullopt, claim, nullptr, nullptr, nullptr, NoOverride), ZephylArgumentNullError);
    EXPECT_FALSE(history->isOpen());
}

} // namespace
