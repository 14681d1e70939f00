// The promotion popup browsing its campaigns and in its two modes, and the selection popup
// that opens it on a pick: accepting or a successful claim closes both, a failed claim
// leaves both open.
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupBrowser.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "ZephylSDK/ui/widgets/ZephylGestureDetector.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::LabelText;
using zephyl_test::PanelOf;
using zephyl_test::PressButton;
using zephyl_test::Shown;
using Code = ZephylConnectResponseCode;

namespace {

// Shows the promotion and selection popups with made-up or offered campaigns, presses their
// buttons by name and reads the result back from the panel's labels and visible parts. The fixture
// builds both popups and a terms popup afresh before a test, and the selection is handed the
// promotion popup it opens when a row is picked. Callbacks write into local journals, so the tests
// can check the order in which popups close and report as well as the final state. The claim test
// works with campaigns from the test SDK and has to wait for the answer, while the accept tests
// finish within the button press.
constexpr int32_t NoOverride = ZephylPopupConstants::NoSortingOrderOverride;

// The id and description are derived from the name, so "A" gives "id-A" and "A description". The
// browsing steps rebuild the description from the name on screen, and the event test searches for
// the ids, so both forms must stay as they are. The reward object is added only on request, which
// is what lets a test tell campaigns with a reward from those without.
std::shared_ptr<ZephylCampaign> Campaign(const std::string& name, bool inGameReward = false) {
    ZephylJson json = {{"campaign_id", "id-" + name}, {"campaign_name", name}, {"campaign_description", name + " description"},
                       {"end_date", "2099-01-01 00:00:00"}};
    if (inGameReward) json["in_game_reward"] = {{"currency", {{"currency_name", "Coins"}}}, {"currency_amount", 5}};
    return std::make_shared<ZephylCampaignInternal>(json);
}

ZephylConnect::List<ZephylCampaign> Campaigns(std::initializer_list<std::shared_ptr<ZephylCampaign>> list) {
    return std::vector<std::shared_ptr<ZephylCampaign>>(list);
}

class CampaignPopups : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The builders return references, so these pointers are plain handles that own nothing.
        // They are set again before each test.
        promotion = &ZephylCampaignPopupLayouts::BuildCampaignPromotionPopup(nullptr, false);
        selection = &ZephylCampaignPopupLayouts::BuildCampaignSelectionPopup(nullptr, false);
        terms = &ZephylPopupLayouts::BuildTermsAndConditionsPopup(nullptr, false);
    }
    std::string ShownName() { return LabelText(PanelOf(*promotion), "CampaignName"); }
    ZephylCampaignPromotionPopupBrowser& Browser() { return *PanelOf(*promotion).GetComponent<ZephylCampaignPromotionPopupBrowser>(); }
    // Invokes the detector's event directly with a finished swipe, so the detector's own limits on
    // length and duration play no part here. Only the sign of x matters to these tests: negative
    // moves to the next campaign and positive to the previous one.
    void Swipe(float x) {
        ZephylGesture gesture{ZephylGestureType::Swipe, std::make_shared<ZephylSwipeGesture>(ZephylSwipeGesture{{x, 0}})};
        zephyl_test::FindPath(PanelOf(*promotion), "SwipeArea")->GetComponent<ZephylGestureDetector>()->OnGestureDetected.Invoke(gesture);
    }

    ZephylCampaignPromotionPopup* promotion = nullptr;
    ZephylCampaignSelectionPopup* selection = nullptr;
    ZephylTermsAndConditionsPopup* terms = nullptr;
};

TEST_F(CampaignPopups, ThreeCampaignsBrowseRoundWithButtonsAndSwipes) {
    auto list = Campaigns({Campaign("A"), Campaign("B", true), Campaign("C")});
    promotion->ShowAccept(list, 0, nullptr, terms, nullptr, NoOverride);
    auto& panel = PanelOf(*promotion);
    EXPECT_EQ(ShownName(), "A");
    EXPECT_TRUE(Shown(panel, "PageDots"));
    EXPECT_TRUE(Shown(panel, "PreviousButton") && Shown(panel, "NextButton"));
    EXPECT_FALSE(Shown(panel, "InGameReward"));

    // The steps form one chain, each starting where the last one stopped: from A back to C, on to
    // A, then B, A and B again. Moving or removing a step changes what the later ones must show.
    // Only B carries a reward, so the flag also proves that the reward part is switched off again
    // on leaving B.
    struct Step { const char* what; std::function<void()> act; const char* shown; bool reward; };
    const std::vector<Step> steps{
        {"previous from the first", [&] { PressButton(panel, "PreviousButton"); }, "C", false},
        {"next from the last", [&] { PressButton(panel, "NextButton"); }, "A", false},
        {"a left swipe is next", [&] { Swipe(-0.3f); }, "B", true},
        {"a right swipe is previous", [&] { Swipe(0.3f); }, "A", false},
        {"next again", [&] { PressButton(panel, "NextButton"); }, "B", true},
    };
    for (auto& step : steps) {
        step.act();
        EXPECT_EQ(ShownName(), step.shown) << step.what;
        EXPECT_EQ(Shown(panel, "InGameReward"), step.reward) << step.what;
        EXPECT_EQ(LabelText(panel, "CampaignDescription"), std::string(step.shown) + " description") << step.what;
    }
    // The chain ends on B, the second of the three campaigns, hence index 1.
    EXPECT_EQ(Browser().campaignIndex(), 1);
}

TEST_F(CampaignPopups, OneCampaignHasNothingToBrowse) {
    promotion->ShowAccept(Campaigns({Campaign("Solo")}), 0, nullptr, terms, nullptr, NoOverride);
    auto& panel = PanelOf(*promotion);
    EXPECT_FALSE(Shown(panel, "PageDots"));
    EXPECT_FALSE(Shown(panel, "PreviousButton"));
    EXPECT_FALSE(Shown(panel, "NextButton"));
    // With the buttons hidden a swipe can still reach the popup, so the browser has to stay on the
    // single campaign by itself.
    Swipe(-0.5f);
    EXPECT_EQ(ShownName(), "Solo");
}

TEST_F(CampaignPopups, AcceptHidesThePopupBeforeReportingTheCampaignOnScreen) {
    auto list = Campaigns({Campaign("A"), Campaign("B")});
    std::vector<std::string> journal;
    // Starts at index 1, so that reporting B shows the start index is respected. The callback asks
    // the popup whether it is open at the moment of the call, and the hide callback writes to the
    // same journal, which together fix the order: hide first, then report.
    promotion->ShowAccept(list, 1, [&](const std::shared_ptr<ZephylCampaign>& c) {
        journal.push_back("accepted " + *c->campaignName() + (promotion->isOpen() ? " while open" : " after hiding"));
    }, terms, [&] { journal.push_back("hidden"); }, NoOverride);
    auto& panel = PanelOf(*promotion);
    EXPECT_FALSE(Shown(panel, "ClaimButton"));
    PressButton(panel, "AcceptButton");
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden", "accepted B after hiding"}));
    EXPECT_TRUE(events.Has("ZephylCampaignPromotionPopup"));
}

TEST_F(CampaignPopups, TheOpenAndCloseEventsListEveryCampaign) {
    promotion->ShowAccept(Campaigns({Campaign("A"), Campaign("B")}), 0, nullptr, terms, nullptr, NoOverride);
    promotion->Hide();
    int withBoth = 0;
    // Counts the events that name the popup and both ids. Showing gives one and hiding gives
    // another, hence 2, although only A was ever on screen.
    for (auto& e : events.events)
        if (e.find("ZephylCampaignPromotionPopup") != std::string::npos && e.find("id-A") != std::string::npos &&
            e.find("id-B") != std::string::npos)
            ++withBoth;
    EXPECT_EQ(withBoth, 2) << ::testing::PrintToString(events.events);
}

TEST_F(CampaignPopups, ATermsPopupIsRequired) {
    auto list = Campaigns({Campaign("A")});
    EXPECT_THROW(promotion->ShowAccept(list, 0, nullptr, nullptr, nullptr, NoOverride), ZephylArgumentNullError);
    // Here the null argument is the promotion popup, since the selection takes it before the terms
    // popup. Without it a pick would have nothing to open. Both calls must throw before anything
    // is shown.
    EXPECT_THROW(selection->ShowAccept(list, nullptr, terms, nullptr, NoOverride), ZephylArgumentNullError);
    EXPECT_FALSE(promotion->isOpen());
    EXPECT_FALSE(selection->isOpen());
}

TEST_F(CampaignPopups, AcceptingFromTheSelectionClosesThePromotionThenTheSelection) {
    auto list = Campaigns({Campaign("A"), Campaign("B"), Campaign("C")});
    std::vector<std::string> journal;
    // The entry depends on whether the promotion is still open when the selection hides, so the
    // wrong closing order would show up as a different text.
    selection->ShowAccept(list, promotion, terms, [&] { journal.push_back(promotion->isOpen() ? "selection hidden first" : "selection hidden"); },
                          NoOverride);
    auto& panel = PanelOf(*selection);
    EXPECT_EQ(LabelText(panel, "Title"), "Choose your prize");
    // Rows follow the order of the list, so items[2] belongs to C. This is a reference to the live
    // child list, not a copy.
    auto& items = zephyl_test::FindPath(panel, "List/Content")->transform().children();
    ASSERT_EQ(items.size(), 3u);
    PressButton(items[2]->gameObject(), "SelectButton");
    EXPECT_EQ(ShownName(), "C");
    promotion->Hide();                       // closing the promotion goes back to the list
    EXPECT_TRUE(selection->isOpen());
    PressButton(items[2]->gameObject(), "SelectButton");   // the same pick again
    EXPECT_EQ(ShownName(), "C");
    PressButton(PanelOf(*promotion), "AcceptButton");
    EXPECT_FALSE(promotion->isOpen());
    EXPECT_FALSE(selection->isOpen());
    // A single entry also shows that hiding the promotion earlier, on the way back to the list,
    // did not run the selection's hide callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"selection hidden"}));
}

TEST_F(CampaignPopups, AFailedClaimLeavesBothOpenAndASuccessfulOneClosesBoth) {
    auto offered = Offered(3);
    // The test later picks rows 0 and 1 and reads the second offered campaign, so it stops here if
    // the list is not complete.
    ASSERT_TRUE(offered && offered->size() == 3u);
    std::vector<Code> codes;
    std::shared_ptr<ZephylCampaignReward> won;
    sdk->localTestApi()->NetworkErrorProbability = 1;   // the first claim fails
    selection->ShowClaim(userId, offered, promotion, [&](const auto& reward, Code code, const std::string&) {
        // Both outcomes end up in codes, but won is set on success alone. The two waits below
        // depend on that difference.
        codes.push_back(code);
        if (code == Code::IOk) won = reward;
    }, terms, nullptr, NoOverride);
    EXPECT_EQ(LabelText(PanelOf(*selection), "Title"), "Claim your prize");
    auto& items = zephyl_test::FindPath(PanelOf(*selection), "List/Content")->transform().children();
    PressButton(items[0]->gameObject(), "SelectButton");
    EXPECT_FALSE(Shown(PanelOf(*promotion), "AcceptButton"));
    PressButton(PanelOf(*promotion), "ClaimButton");
    // The outcome is not there when the press returns, so the test waits for the callback before
    // looking at the popups.
    Until([&] { return !codes.empty(); });
    EXPECT_EQ(codes.back(), Code::ENetworkError);
    EXPECT_TRUE(promotion->isOpen());
    EXPECT_TRUE(selection->isOpen());
    EXPECT_TRUE(zephyl_test::Shown(PanelOf(*promotion), "ClaimButton")) << "the claim button takes presses again";
    sdk->localTestApi()->NetworkErrorProbability = 0;
    // A failed claim closes nothing, so both popups have to be hidden by hand before the selection
    // is shown again.
    promotion->Hide();
    selection->Hide();

    selection->ShowClaim(userId, offered, promotion, [&](const auto& reward, Code code, const std::string&) {
        codes.push_back(code);
        if (code == Code::IOk) won = reward;
    }, terms, nullptr, NoOverride);
    // Since items refers to the live child list, it now gives the rows of the second showing.
    PressButton(items[1]->gameObject(), "SelectButton");
    PressButton(PanelOf(*promotion), "ClaimButton");
    // Waits on won and not on codes, because codes still holds the first failure and would end the
    // wait at once.
    Until([&] { return won != nullptr; });
    // Compares shared pointers, so the reward must refer to the very campaign object that was
    // offered, not to an equal copy.
    EXPECT_EQ(won->campaign(), (*offered)[1]);
    EXPECT_FALSE(promotion->isOpen());
    EXPECT_FALSE(selection->isOpen());
}

} // namespace
