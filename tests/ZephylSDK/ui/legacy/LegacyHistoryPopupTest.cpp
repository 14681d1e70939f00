// The older history popup: rows from a history it is given or one it fetches itself, rows
// kept for the next showing, its rows' texts in both orientations, and the fetch's roads
// (success, an error, the popup gone before the answer, a very long answer).
#include "ZephylSDK/core/records/ZephylCampaignHistoryInternal.h"
#include "ZephylSDK/support/LegacyPopupTestKit.h"
#include "ZephylSDK/ui/legacy/ZephylHistoryItem.h"
#include "ZephylSDK/ui/media/ZephylMediaAccess.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemCommon.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::LabelText;
using zephyl_test::PressButton;
using zephyl_test::Shown;

namespace {

// Shows the older history popup with lists built here and with a history fetched from the test
// backend, then reads the row objects back from its content. Entry and Entries make the data,
// while Rows, ActiveRows and Row look into the content of the current orientation, so a test sets
// the orientation before it calls them. The four-argument Show takes a ready history; the
// three-argument one starts a fetch that a test has to wait out. Rows outlive a Hide, which is why
// ActiveRows counts active children and not all of them.
std::shared_ptr<ZephylCampaignHistory> Entry(const std::string& name, const std::string& method = "CODE") {
    ZephylJson json = {{"campaign_id", "c-" + name}, {"campaign_name", name}, {"prize_name", "Kite"}, {"end_date", "2027-03-04 18:30:00"},
                       {"redemption_method", method}, {"redemption_code", "AB12"}, {"redemption_url", "https://example.com/r"},
                       {"terms_and_conditions", name + " terms"}};
    return std::make_shared<ZephylCampaignHistoryInternal>(json);
}

// Names run from E0, so a row can be traced to its entry: Entries(3) gives E0 to E2 with the ids
// c-E0 to c-E2.
ZephylHistoryPopup::History Entries(int count) {
    std::vector<std::shared_ptr<ZephylCampaignHistory>> list;
    for (int i = 0; i < count; ++i) list.push_back(Entry("E" + std::to_string(i)));
    return list;
}

class LegacyHistory : public zephyl_test::LegacyPopupTest {
protected:
    // Each orientation has a content object of its own. The weak pointer is locked and used at
    // once, so the popup must still exist when this is called.
    engine::Transform& Rows() {
        auto& h = *popups.history;
        return *(ZephylPopup::PortraitPresentation() ? h.portraitHistoryContent : h.landscapeHistoryContent).lock();
    }
    int ActiveRows() {
        int n = 0;
        for (auto* child : Rows().children()) n += child->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // The index counts hidden children too, so a row kept from an earlier, longer history can be
    // reached as well.
    ZephylHistoryItem& Row(int i) { return *Rows().GetChild(i)->gameObject().GetComponent<ZephylHistoryItem>(); }
};

TEST_F(LegacyHistory, AShorterHistoryUsesTheFirstRowsAgainAndHidesTheRest) {
    auto& history = *popups.history;
    history.Show(userId, Entries(5), nullptr, nullptr);
    ASSERT_EQ(Rows().childCount(), 5);
    // The addresses are kept to tell reuse from replacement: equal counts alone would also fit
    // rows destroyed and made again.
    auto* first = &Row(0);
    auto* second = &Row(1);
    history.Hide();
    history.Show(userId, Entries(2), nullptr, nullptr);
    EXPECT_EQ(Rows().childCount(), 5) << "no row is made or destroyed";
    EXPECT_EQ(ActiveRows(), 2);
    EXPECT_EQ(&Row(0), first);
    EXPECT_EQ(&Row(1), second);
    EXPECT_EQ(LabelText(Row(1).gameObject(), "Title"), "E1");
}

TEST_F(LegacyHistory, RowsShowTheirPrizeInEachOrientation) {
    // codeCaption is read in the landscape branch alone. In portrait the code is expected inside
    // the description text.
    struct Case { ZephylPresentationOrientation orientation; std::string method; bool codeCaption; };
    const Case cases[] = {
        {ZephylPresentationOrientation::Landscape, "CODE", true},
        {ZephylPresentationOrientation::Landscape, "URL_CODE", false},
        {ZephylPresentationOrientation::Portrait, "CODE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        SetOrientation(c.orientation);
        auto entry = Entry("Spring", c.method);
        popups.history->Show(userId, std::vector<std::shared_ptr<ZephylCampaignHistory>>{entry}, nullptr, nullptr);
        auto& row = Row(0).gameObject();
        EXPECT_EQ(LabelText(row, "Title"), "Spring");
        if (c.orientation == ZephylPresentationOrientation::Landscape) {
            EXPECT_EQ(LabelText(row, "Description"), "Kite");
            EXPECT_EQ(LabelText(row, "Expiration"), ZephylCampaignHistoryItemCommon::GetExpiration(*entry));
            EXPECT_EQ(Shown(row, "YourCodeLabel"), c.codeCaption);
            EXPECT_EQ(LabelText(row, "Code"), c.codeCaption ? "AB12" : "");
        } else {
            const std::string description = LabelText(row, "Description");
            EXPECT_NE(description.find("Kite"), std::string::npos) << description;
            EXPECT_NE(description.find("AB12"), std::string::npos) << description;
        }
        popups.history->Hide();
    }
}

TEST_F(LegacyHistory, TheRowsButtonsHandBackTheirEntryAndShowItsTerms) {
    std::vector<std::string> redeemed;
    popups.history->Show(std::string("u-1"), Entries(3),
                         [&](const ZephylText& user, const std::shared_ptr<IZephylReward>& reward) {
                             redeemed.push_back(*user + "/" + *ZephylMediaAccess::RewardId(reward.get()));
                         },
                         nullptr);
    // Different rows are pressed for the two buttons, so a handler bound to one fixed entry would
    // fail at least one check: row 2 gives c-E2 and row 1 gives the terms of E1.
    PressButton(Row(2).gameObject(), "RedeemButton");
    ASSERT_EQ(redeemed.size(), 1u);
    EXPECT_EQ(redeemed[0], "u-1/c-E2");
    PressButton(Row(1).gameObject(), "TermsButton");
    EXPECT_TRUE(popups.terms->isOpen());
    EXPECT_EQ(LabelText(Panel(*popups.terms), "TermsText"), "E1 terms");
}

TEST_F(LegacyHistory, FetchesTheHistoryOnceAndShowsItWhenItArrives) {
    // The prize gives the user at least one history entry, which the row check after the fetch
    // relies on.
    ASSERT_TRUE(WinAPrize());
    auto& history = *popups.history;
    int closed = 0;
    history.Show(userId, nullptr, [&] { ++closed; });
    EXPECT_TRUE(history.fetchingHistory());
    EXPECT_TRUE(Shown(Panel(history), "Spinner"));
    EXPECT_EQ(ActiveRows(), 0);
    auto& spinner = *zephyl_test::FindPath(Panel(history), "Spinner");
    world.Frames(3);
    const float angle = spinner.transform().angle();   // 0 to 360
    // A clockwise turn lowers the angle from 0 and wraps, so a turn of -30 degrees reads as 330.
    // The upper half of the range means clockwise as long as three frames turn it by less than 180
    // degrees.
    EXPECT_TRUE(angle > 180 && angle < 360) << angle << ": it turns clockwise while the history loads";
    history.Show(userId, nullptr, [&] { ++closed; });   // again while it runs: no second request, which the busy backend would refuse
    EXPECT_TRUE(history.fetchingHistory());
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylHistoryPopup");
    Until([&] { return !history.fetchingHistory(); });
    EXPECT_FALSE(Shown(Panel(history), "Spinner"));
    ASSERT_TRUE(history.history());
    EXPECT_EQ(ActiveRows(), int(history.history()->size()));
    EXPECT_GE(ActiveRows(), 1) << "the first answer, not a busy refusal";
    EXPECT_FLOAT_EQ(history.landscapeHistoryScroll->verticalNormalizedPosition(), 0) << "scrolled to the end";
    history.Hide();
    // Both calls to Show passed a callback that raises the same counter, yet one close must count
    // once.
    EXPECT_EQ(closed, 1);
}

TEST_F(LegacyHistory, AFailedFetchShowsNoRowsAndStopsTheSpinner) {
    sdk->localTestApi()->NetworkErrorProbability = 1;
    auto& history = *popups.history;
    history.Show(std::string("someone"), nullptr, nullptr);
    Until([&] { return !history.fetchingHistory(); });
    EXPECT_FALSE(history.history());
    EXPECT_EQ(ActiveRows(), 0);
    EXPECT_FALSE(Shown(Panel(history), "Spinner"));
    EXPECT_TRUE(history.isOpen());
}

TEST_F(LegacyHistory, APopupGoneBeforeTheAnswerIsNotCalled) {
    ASSERT_TRUE(WinAPrize());
    popups.history->Show(userId, nullptr, nullptr);
    // The popup is destroyed without a Hide while the request runs, so popups.history must not be
    // used from here on. The waits let the answer come in, and the popup stack must end up empty
    // although nothing closed the popup.
    engine::GameObject::Destroy(&popups.history->gameObject());
    world.Frames(30);
    Until([&] { return !sdk->localTestApi()->SingleRequestOngoing(); });
    world.Frames(2);
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
}

TEST_F(LegacyHistory, AVeryLongHistoryShowsItsFirstRows) {
    // The 200000 elements share one entry, so the list costs pointers and not records. The null at
    // index 3 must neither break the showing nor bring the count of active rows below MaxRows.
    ZephylHistoryPopup::History entries = std::vector<std::shared_ptr<ZephylCampaignHistory>>(200000, Entry("Same"));
    (*entries)[3] = nullptr;
    popups.history->Show(userId, entries, nullptr, nullptr);
    EXPECT_EQ(ActiveRows(), int(ZephylHistoryPopup::MaxRows));
    EXPECT_TRUE(log.Contains("the first 1000 are shown"));
}

} // namespace
