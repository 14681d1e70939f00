// The older popup generation: showing and hiding on the shared popup stack in the view of
// the presentation orientation, the terms popup found through the scene, the claim popup's
// prize texts and its e-mail section, promotion browsing and claiming, the selection and
// showcase popups.
#include "ZephylSDK/core/ZephylSeenItemTypes.h"
#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/support/LegacyPopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopupBrowser.h"
#include "ZephylSDK/ui/legacy/ZephylRequestRedemptionEmailButtons.h"
#include "ZephylSDK/ui/legacy/ZephylRequestRedemptionEmailSection.h"
#include "ZephylSDK/ui/popups/ZephylPopupConstants.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionList.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionEmailSection.h"
#include "ZephylSDK/ui/widgets/ZephylGestureDetector.h"
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace QuillfenZephylSDK;
using zephyl_test::FindPath;
using zephyl_test::LabelText;
using zephyl_test::MadeUpCampaign;
using zephyl_test::MadeUpCampaigns;
using zephyl_test::PressButton;
using zephyl_test::Shown;
using Code = ZephylConnectResponseCode;

namespace {

// Exercises the older popups by showing them, pressing their buttons, feeding swipes and keys, and
// reading back labels, the popup stack, the log and the recorded events. The kit's fixture
// supplies the popups and the test backend, and a second fixture further down adds a won prize and
// the e-mail section. The popups share one stack, so what a test leaves open affects its later
// stack checks. Claims, e-mails and showcase data are answered later, so tests wait with Until
// before reading results, and locals captured by reference must outlive that wait.
class LegacyPopups : public zephyl_test::LegacyPopupTest {};

// --- The base popup and the terms popup ------------------------------------------------------

TEST_F(LegacyPopups, ShowsTheViewOfThePresentationOrientationAndHidesOnce) {
    struct Case { ZephylPresentationOrientation orientation; bool portrait; };
    for (const Case& c : {Case{ZephylPresentationOrientation::Landscape, false}, Case{ZephylPresentationOrientation::Portrait, true}}) {
        SCOPED_TRACE(c.portrait ? "portrait" : "landscape");
        // The orientation is set before Show, which picks the view by it; the view of the other
        // orientation must stay inactive.
        SetOrientation(c.orientation);
        auto& terms = *popups.terms;
        int closed = 0;
        terms.Show(std::string("Rules"), [&] { ++closed; });
        ASSERT_TRUE(terms.isOpen());
        EXPECT_EQ(terms.activeView(), c.portrait ? terms.portraitView.lock() : terms.landscapeView.lock());
        EXPECT_FALSE((c.portrait ? terms.landscapeView : terms.portraitView)->gameObject().activeSelf());
        EXPECT_EQ(LabelText(Panel(terms), "TermsText"), "Rules");
        EXPECT_TRUE(terms.enabled());
        EXPECT_TRUE(ZephylPopup::IsShowingZephylPopup());
        EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylTermsPopup");
        PressButton(Panel(terms), "CloseButton");
        EXPECT_FALSE(terms.isOpen());
        EXPECT_FALSE(terms.enabled()) << "its frame hook rests while it is hidden";
        EXPECT_FALSE(ZephylPopup::IsShowingZephylPopup());
        terms.OnHidden();   // a late animation end
        EXPECT_EQ(closed, 1);
    }
    EXPECT_TRUE(events.Has("OpenPopupContent") && events.Has("ZephylTermsPopup"));
}

// Show on an open popup must not push it again. With two entries, the single Hide would leave one
// behind and IsAPopupActive would stay true.
TEST_F(LegacyPopups, ShowingAgainWhileOpenKeepsOneStackEntry) {
    popups.terms->Show(std::string("a"), nullptr);
    popups.terms->Show(std::string("b"), nullptr);
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylTermsPopup");
    popups.terms->Hide();
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
}

TEST_F(LegacyPopups, WithoutAViewForTheOrientationNothingShowsOrStaysOnTheStack) {
    SetOrientation(ZephylPresentationOrientation::Portrait);
    popups.terms->portraitView.reset();
    bool closed = false;
    popups.terms->Show(std::string("Rules"), [&] { closed = true; });
    EXPECT_FALSE(popups.terms->isOpen());
    EXPECT_FALSE(ZephylPopups::IsAPopupActive()) << "nothing could hide it again";
    EXPECT_TRUE(log.Contains("has no portrait view"));
    // Hiding a popup that did not open must not run the callback, which belongs to a showing that
    // took place.
    popups.terms->Hide();
    EXPECT_FALSE(closed);
}

TEST_F(LegacyPopups, EscapeHidesALegacyPopupAboveACurrentOneAndNothingBelow) {
    auto& current = ZephylPopupLayouts::BuildTermsAndConditionsPopup(nullptr, false);
    current.Show(MadeUpCampaign("Below"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    popups.terms->Show(std::string("Above"), nullptr);
    // The stack string lists the newest popup first, one per line. Both popup generations share
    // this stack, so the legacy popup opened last stands above the current one.
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylTermsPopup\n- ZephylTermsAndConditionsPopup");
    world.Frame();
    // The key stays down for the frame that follows, and that frame must close the top popup and
    // leave the one below open.
    engine::Input::FeedKeyDown("escape");
    world.Frame();
    EXPECT_FALSE(popups.terms->isOpen());
    EXPECT_TRUE(current.isOpen()) << "one Escape closes one popup";
    engine::Input::FeedKeyUp("escape");
    world.Frame();
    current.Hide();
}

TEST_F(LegacyPopups, AnAnimatedPopupClosesWhenItsHideAnimationEnds) {
    auto& terms = ZephylLegacyPopupLayouts::BuildTermsPopup(nullptr, true);
    // The style is set before Show because the controller is picked by it: SCALE_UP gives the
    // landscape controller at index 1.
    terms.style = ZephylPopup::Style::SCALE_UP;
    int closed = 0;
    terms.Show(std::string("Rules"), [&] { ++closed; });
    auto* animator = terms.landscapeAnimator.lock();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->controller(), terms.landscapeAnimators[1]) << "the controller of its style";
    EXPECT_TRUE(animator->GetBool(ZephylPopupView::ShowId));
    world.Frames(20);
    // Hide clears the animator's show flag and leaves the popup open. The close, and with it the
    // callback, comes during the frames that follow, and twenty are enough for the animation here.
    terms.Hide();
    EXPECT_TRUE(terms.isOpen()) << "open until the animation ends";
    EXPECT_FALSE(animator->GetBool(ZephylPopupView::ShowId));
    world.Frames(20);
    EXPECT_FALSE(terms.isOpen());
    EXPECT_EQ(closed, 1);

    // No frame runs between this Show and the Hide, so there is no animation end to wait for.
    // closed goes from 1 to 2 at once, and the twenty frames after that must not raise it to 3.
    terms.Show(std::string("Again"), [&] { ++closed; });
    terms.Hide();   // in the same frame, before the show animation has begun
    EXPECT_FALSE(terms.isOpen()) << "a hide before the show animation closes at once";
    EXPECT_EQ(closed, 2);
    world.Frames(20);
    EXPECT_FALSE(terms.isOpen());
    EXPECT_EQ(closed, 2);
}

TEST_F(LegacyPopups, TheTermsPopupIsFoundThroughTheScene) {
    EXPECT_EQ(ZephylTermsPopup::instance.lock(), popups.terms);
    ZephylTermsPopup::ShowInScene(std::string("Fine print"), nullptr);
    EXPECT_TRUE(popups.terms->isOpen());
    EXPECT_EQ(LabelText(Panel(*popups.terms), "TermsText"), "Fine print");
    popups.terms->Hide();

    // DestroyImmediate takes effect without a frame, so the static instance can be checked on the
    // next line. popups.terms must not be used after this.
    engine::GameObject::DestroyImmediate(&popups.terms->gameObject());
    EXPECT_FALSE(ZephylTermsPopup::instance);
    bool closed = false;
    ZephylTermsPopup::ShowInScene(std::string("Fine print"), [&] { closed = true; });
    EXPECT_TRUE(log.Contains("ZephylTerms pop-up not found. It should be included in the scene."));
    EXPECT_TRUE(closed) << "the caller's closed callback still runs";
}

// --- The claim popup ------------------------------------------------------------------------

TEST_F(LegacyPopups, TheClaimPopupShowsTheCodeOrTheLinkAndLogsWhatItCannotShow) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    using M = ZephylRedemptionMethod;
    using F = ZephylRedemptionDisplayFlags;
    struct Case { M method; F flags; bool codeShown; const char* error; };
    // codeShown decides between CodeRoot and URLRoot, of which exactly one is visible in each
    // case. QR_CODE falls to the link with a log line. CODE_DYNAMIC with the Visit flag still
    // shows its code, so the flag is reported and not applied.
    const Case cases[] = {
        {M::CODE, F::Everything, true, nullptr},
        {M::URL_CODE_DYNAMIC, F::Everything, false, nullptr},
        {M::QR_CODE, F::Everything, false, "Legacy pop-up doesn't support QR code redemption!"},
        {M::CODE_DYNAMIC, F::Visit, true, "Legacy pop-up doesn't support redemption display flags!"},
    };
    auto& claim = *popups.claim;
    for (const Case& c : cases) {
        SCOPED_TRACE(RedemptionUtils::GetName(c.method));
        reward->SetRedemptionMethod(c.method);
        reward->SetRedemptionDisplayFlags(c.flags);
        reward->SetRedemptionCode(std::string("CODE-1234"));
        reward->SetWinningMessage(std::string("You won!"));
        // The clipboard and the log carry over between cases. Without the clearing, the CODE-1234
        // copied in the first case would fail the second, whose code is hidden and must not be
        // copied.
        platform.clipboard->text.clear();
        log.lines.clear();
        claim.Show(userId, reward, nullptr);
        ASSERT_TRUE(claim.isOpen()) << "it shows anyway";
        auto& panel = Panel(claim);
        EXPECT_EQ(LabelText(panel, "WinningMessage"), "You won!");
        EXPECT_EQ(LabelText(panel, "CodeRoot/CodeText"), "CODE-1234");
        EXPECT_EQ(Shown(panel, "CodeRoot"), c.codeShown);
        EXPECT_EQ(Shown(panel, "URLRoot"), !c.codeShown);
        EXPECT_EQ(platform.clipboard->text, c.codeShown ? "CODE-1234" : "");
        if (c.error) { EXPECT_TRUE(log.Contains(c.error)); }
        else EXPECT_FALSE(log.Contains("Legacy pop-up"));
        claim.Hide();
    }
    EXPECT_TRUE(events.Has("ZephylClaimPopup"));
}

TEST_F(LegacyPopups, TheClaimPopupsButtonsOpenTheLinkAndTheTerms) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    reward->SetRedemptionMethod(ZephylRedemptionMethod::URL_CODE);
    reward->SetRedemptionURL(std::string("https://prizes.example/redeem"));
    auto& claim = *popups.claim;
    claim.Show(userId, reward, nullptr);
    PressButton(Panel(claim), "URLRoot/VisitButton");
    ASSERT_EQ(platform.urlOpener->opened.size(), 1u);
    EXPECT_EQ(platform.urlOpener->opened[0], "https://prizes.example/redeem");
    PressButton(Panel(claim), "TermsButton");
    EXPECT_TRUE(popups.terms->isOpen());
    EXPECT_EQ(LabelText(Panel(*popups.terms), "TermsText"), TextOrEmpty(reward->termsAndConditions()));
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylTermsPopup\n- ZephylClaimPopup");
}

// --- The e-mail section ---------------------------------------------------------------------

class LegacyEmailSection : public zephyl_test::LegacyPopupTest {
protected:
    // The base SetUp comes first because the prize and the claim popup come from what it prepares.
    // The stored address is deleted so that one kept by an earlier test cannot fill the field. If
    // no prize is won, the fatal assertion ends SetUp and the test body does not run, so no test
    // meets the section pointer while it is still null for that reason.
    void SetUp() override {
        LegacyPopupTest::SetUp();
        engine::Prefs::DeleteKey(ZephylRedemptionEmailSection::StoredEmailAddressKey());
        reward = WinAPrize();
        ASSERT_TRUE(reward);
        section = popups.claim->requestRedemptionEmailSection.lock();
    }
    void Open() { popups.claim->Show(userId, reward, nullptr); }
    engine::GameObject& Email() { return *FindPath(Panel(*popups.claim), "EmailSection"); }
    engine::InputField& Field() { return *FindPath(Email(), "EmailField")->GetComponent<engine::InputField>(); }
    // Goes through the field and the button, so what is sent is the text the field kept, which can
    // be shorter than the address passed in.
    void Send(const std::string& address) {
        Field().SetText(address);
        PressButton(Email(), "SendEmailButton");
    }
    std::shared_ptr<ZephylCampaignReward> reward;
    // Not owned: it points into the claim popup and is valid while that popup lives.
    ZephylRequestRedemptionEmailSection* section = nullptr;
};

TEST_F(LegacyEmailSection, StartsWithTheOrTextAndTheStoredAddress) {
    engine::Prefs::SetString(ZephylRedemptionEmailSection::StoredEmailAddressKey(), "kept@example.com");
    Open();
    EXPECT_TRUE(Shown(Panel(*popups.claim), "OrText"));
    EXPECT_FALSE(Shown(Email(), "SuccessText"));
    EXPECT_FALSE(Shown(Email(), "ErrorText"));
    EXPECT_EQ(Field().text(), "kept@example.com");
    EXPECT_EQ(section->userID(), userId);
    EXPECT_EQ(section->campaignID(), reward->id());
}

TEST_F(LegacyEmailSection, ShowsTheAnswerAndKeepsOnlyAnAcceptedAddress) {
    struct Case { std::string address; bool accepted; };
    // Even the address of spaces starts a request, as the busy check shows, and gets the error
    // answer. The second case reopens the same popup, so it also needs the section to have
    // recovered from the first.
    const Case cases[] = {{"   ", false}, {"player@example.com", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Open();
        Send(c.address);
        EXPECT_TRUE(section->requestOngoing());
        EXPECT_FALSE(FindPath(Email(), "SendEmailButton")->GetComponent<engine::Button>()->interactable()) << "no presses while it runs";
        EXPECT_TRUE(Shown(Email(), "SendEmailButton/Spinner"));
        Until([&] { return !section->requestOngoing(); });
        EXPECT_EQ(Shown(Email(), "SuccessText"), c.accepted);
        EXPECT_EQ(Shown(Email(), "ErrorText"), !c.accepted);
        EXPECT_FALSE(Shown(Panel(*popups.claim), "OrText"));
        EXPECT_TRUE(FindPath(Email(), "SendEmailButton")->GetComponent<engine::Button>()->interactable());
        popups.claim->Hide();
    }
    EXPECT_EQ(engine::Prefs::GetString(ZephylRedemptionEmailSection::StoredEmailAddressKey()), "player@example.com");
}

TEST_F(LegacyEmailSection, ARunningRequestKeepsItsPairAndALaterPairDropsItsAnswer) {
    Open();
    Send("first@example.com");
    // Counting the matching events before and after the second press tells whether it started
    // anything, without relying on a fixed number of events per request.
    const int requests = int(std::count_if(events.events.begin(), events.events.end(),
                                           [](const std::string& e) { return e.find("RedemptionEmail") != std::string::npos; }));
    // The handler is called directly because the button is not interactable while a request runs.
    section->OnRequestRedemptionEmail();   // a second press while it runs
    EXPECT_EQ(int(std::count_if(events.events.begin(), events.events.end(),
                                [](const std::string& e) { return e.find("RedemptionEmail") != std::string::npos; })),
              requests)
        << "no second request";
    section->Init(userId, reward->id());
    EXPECT_TRUE(section->requestOngoing()) << "the same pair again changes nothing";

    // A new campaign detaches the section at once: requestOngoing turns false while the backend
    // may still be working on the first request. The waits that follow let that answer arrive, so
    // the hidden texts show that it was dropped and is not merely late.
    section->Init(userId, std::string("another-campaign"));
    EXPECT_FALSE(section->requestOngoing());
    world.Frames(30);
    Until([&] { return !sdk->localTestApi()->SingleRequestOngoing(); });
    world.Frames(2);
    EXPECT_FALSE(Shown(Email(), "SuccessText")) << "the first pair's answer is not shown for the second";
    EXPECT_FALSE(Shown(Email(), "ErrorText"));
}

TEST_F(LegacyEmailSection, HostileAddressesEndInAnAnswer) {
    // The first address is 1,048,576 letters plus the 12 characters of @example.com, far over the
    // limit of 254. The second holds a line break and control characters. Either answer will do,
    // as the test asks for an end to the request and a visible result.
    const std::string cases[] = {std::string(1 << 20, 'a') + "@example.com", std::string("evil\r\nBcc: all@example.com\x01\x1b")};
    for (const auto& address : cases) {
        Open();
        Send(address);
        EXPECT_LE(Field().text().size(), 254u) << "a paste is cut at the longest address mail can carry";
        Until([&] { return !section->requestOngoing(); });
        EXPECT_TRUE(Shown(Email(), "SuccessText") || Shown(Email(), "ErrorText"));
        popups.claim->Hide();
    }
}

// --- Promotion ------------------------------------------------------------------------------

TEST_F(LegacyPopups, OneCampaignHasNothingToBrowse) {
    auto& promo = *popups.promo;
    promo.ShowAccept(MadeUpCampaign("Solo"), nullptr);
    auto& panel = Panel(promo);
    EXPECT_EQ(LabelText(panel, "CampaignName"), "Solo");
    EXPECT_EQ(LabelText(panel, "CampaignDescription"), "Solo text");
    EXPECT_TRUE(Shown(panel, "AcceptButton"));
    EXPECT_FALSE(Shown(panel, "ClaimButton"));
    EXPECT_FALSE(Shown(panel, "PreviousButton"));
    EXPECT_FALSE(Shown(panel, "NextButton"));
    EXPECT_TRUE(Shown(panel, "PageDots")) << "the dots stay, showing none";
    EXPECT_EQ(FindPath(panel, "PageDots/Row")->transform().childCount(), 0);
    auto& browser = *panel.GetComponent<ZephylPromoPopupBrowser>();
    browser.OnBrowseToNext();
    EXPECT_EQ(browser.currentCampaignIndex(), 0);
}

TEST_F(LegacyPopups, BrowsingWrapsAroundBothWaysAndFollowsSwipes) {
    auto& promo = *popups.promo;
    promo.ShowAccept(MadeUpCampaigns(3), 1, nullptr);
    auto& panel = Panel(promo);
    auto& browser = *panel.GetComponent<ZephylPromoPopupBrowser>();
    // Invokes the detector's event directly, so the recognition of gestures is not covered here. A
    // negative x browses forward and a positive x goes back.
    auto swipe = [&](float x) {
        ZephylGesture gesture{ZephylGestureType::Swipe, std::make_shared<ZephylSwipeGesture>(ZephylSwipeGesture{{x, 0}})};
        FindPath(panel, "SwipeArea")->GetComponent<ZephylGestureDetector>()->OnGestureDetected.Invoke(gesture);
    };
    EXPECT_EQ(LabelText(panel, "CampaignName"), "C1");
    EXPECT_EQ(FindPath(panel, "PageDots/Row")->transform().childCount(), 3);
    struct Step { std::function<void()> act; const char* shown; };
    // From index 1 of 3, the steps visit 2, then 0 (wrapped past the end), 2 (wrapped before the
    // start), 0 and 2.
    const Step steps[] = {
        {[&] { PressButton(panel, "NextButton"); }, "C2"},
        {[&] { PressButton(panel, "NextButton"); }, "C0"},
        {[&] { PressButton(panel, "PreviousButton"); }, "C2"},
        {[&] { swipe(-0.3f); }, "C0"},
        {[&] { swipe(0.3f); }, "C2"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(LabelText(panel, "CampaignName"), s.shown);
        // The popup's own campaign must move with the label, so that what is on screen and what
        // the popup reports cannot drift apart.
        EXPECT_EQ(TextOrEmpty(promo.campaign()->campaignName()), s.shown);
    }
    EXPECT_EQ(browser.currentCampaignIndex(), 2);
    promo.Hide();
    EXPECT_FALSE(browser.configured());
}

TEST_F(LegacyPopups, AClaimOfTheCampaignOnScreenHidesThePromoPopup) {
    auto offered = Offered(2);
    ASSERT_TRUE(offered && offered->size() == 2);
    auto& promo = *popups.promo;
    std::vector<Code> answers;
    promo.ShowClaim(userId, offered, 1, [&](const auto&, Code code, const std::string&) { answers.push_back(code); }, nullptr);
    EXPECT_FALSE(Shown(Panel(promo), "AcceptButton"));
    PressButton(Panel(promo), "ClaimButton");
    // The claim is answered later, so the popup is checked after the answer has come. The callback
    // writes to answers by reference, so the vector has to live until then.
    Until([&] { return !answers.empty(); });
    EXPECT_EQ(answers[0], Code::IOk);
    EXPECT_FALSE(promo.isOpen());
}

TEST_F(LegacyPopups, AShowWithoutACampaignAtItsIndexShowsNothing) {
    // Index 5 lies past a list of 2, and the second call has no list, so index 0 is missing there
    // too. Both calls return with the popup closed, and the log check accepts a line from either.
    popups.promo->ShowAccept(MadeUpCampaigns(2), 5, nullptr);
    EXPECT_FALSE(popups.promo->isOpen());
    popups.promo->ShowAccept(std::nullopt, 0, nullptr);
    EXPECT_FALSE(popups.promo->isOpen());
    EXPECT_TRUE(log.Contains("no campaign at index"));
}

// --- Selection and showcase -----------------------------------------------------------------

TEST_F(LegacyPopups, SelectionRowsReportTheirIndexAndCampaign) {
    auto campaigns = MadeUpCampaigns(3);
    struct Which { ZephylSelectionPopup* popup; const char* name; };
    // The two popups take the same list in turn. Hide at the end of each round empties the rows,
    // so pointers from items() must not be kept past it, and it clears the stack for the next
    // popup's check.
    for (const Which& w : {Which{popups.claimSelection, "ZephylClaimSelectionPopup"}, Which{popups.promoSelection, "ZephylPromoSelectionPopup"}}) {
        SCOPED_TRACE(w.name);
        std::vector<std::pair<int, std::string>> clicks;
        w.popup->Show(campaigns, [&](int32_t i, const std::shared_ptr<ZephylCampaign>& c) { clicks.emplace_back(i, *c->campaignName()); }, nullptr);
        ASSERT_TRUE(w.popup->isOpen());
        EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), std::string("- ") + w.name);
        auto* list = w.popup->content();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->items().size(), 3u);
        PressButton(list->items()[1]->gameObject(), "SelectButton");
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0], std::make_pair(1, std::string("C1")));
        EXPECT_TRUE(events.Has(w.name));
        w.popup->Hide();
        EXPECT_TRUE(list->items().empty());
    }
}

TEST_F(LegacyPopups, AHugeCampaignListShowsItsFirstRowsAndSkipsNullEntries) {
    // The elements first share one campaign. With index 0 set to null, the rows begin at list
    // index 1, so items()[1] stands for list index 2, and a click must report 2 and not 1. The
    // null does not use up a row either, as MaxRows rows are still made.
    ZephylConnect::List<ZephylCampaign> campaigns = std::vector<std::shared_ptr<ZephylCampaign>>(200000, MadeUpCampaign("Same"));
    (*campaigns)[0] = nullptr;
    (*campaigns)[2] = MadeUpCampaign("Third");
    std::vector<int> clicks;
    popups.claimSelection->Show(campaigns, [&](int32_t i, const std::shared_ptr<ZephylCampaign>&) { clicks.push_back(i); }, nullptr);
    auto* list = popups.claimSelection->content();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->items().size(), ZephylSelectionPopup::MaxRows);
    EXPECT_TRUE(log.Contains("the first 1000 are shown"));
    PressButton(list->items()[1]->gameObject(), "SelectButton");
    EXPECT_EQ(clicks, std::vector<int>{2}) << "the row's place in the whole list";

    // Opens at the last index, 199999, so one press of Next wraps to 0. The index lands there
    // although that entry is null, so browsing does not skip gaps.
    popups.promo->ShowAccept(campaigns, 199999, nullptr);
    auto& panel = Panel(*popups.promo);
    EXPECT_EQ(FindPath(panel, "PageDots/Row")->transform().childCount(), 0) << "browsed without a dot each";
    PressButton(panel, "NextButton");
    EXPECT_EQ(panel.GetComponent<ZephylPromoPopupBrowser>()->currentCampaignIndex(), 0);
}

TEST_F(LegacyPopups, TheShowcaseMarksItsEntriesSeen) {
    // Seen items are saved to disk, so both the database in memory and the saved state are cleared
    // to start with nothing seen. The test clears them again at its end for those that follow.
    ZephylSeenItems::InternalDatabase.reset();
    ZephylSeenItems::ClearAndSaveToDisk();
    bool done = false;
    ZephylConnect::List<ZephylCampaignShowcaseData> entries;
    sdk->RequestCampaignShowcase([&](const auto& list, Code, const std::string&) {
        done = true;
        entries = list;
    });
    Until([&] { return done; });
    ASSERT_TRUE(entries && !entries->empty());
    EXPECT_FALSE(ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(*entries));
    // The gap goes into a copy, since the original list is needed for the check afterwards.
    // Inserting at position 1 is valid because the list was asserted to be non-empty, and the gap
    // must not keep the real entries from being marked.
    auto withGap = *entries;
    withGap.insert(withGap.begin() + 1, nullptr);   // a broken entry gets no item
    popups.showcase->Show(withGap, nullptr);
    EXPECT_TRUE(popups.showcase->isOpen());
    EXPECT_TRUE(ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(*entries));
    EXPECT_TRUE(events.Has("ZephylShowcasePopup"));
    popups.showcase->Hide();
    ZephylSeenItems::ClearAndSaveToDisk();
}

} // namespace
