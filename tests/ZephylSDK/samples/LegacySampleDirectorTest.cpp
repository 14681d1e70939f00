// The sample of the older popups, end to end: the scene as the program builds it, its buttons
// pressed in turn against the local test backend, with the animated popups and nothing faked
// between the director, the popups, the flows and the facade.
#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/samples/LegacySampleScene.h"
#include "ZephylSDK/samples/SampleDirector.h"
#include "ZephylSDK/support/LegacyPopupTestKit.h"
#include "engine/core/Runtime.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace QuillfenZephylSDK;
using zephyl_test::FindPath;
using zephyl_test::LabelText;
using zephyl_test::PressButton;
using zephyl_test::Shown;

namespace {

// Walks the older sample through whole sessions: SetUp empties the seen-items store, fixes the
// orientation, builds the scene and takes the director, its root and its canvas from it. Each step
// presses a button by path, waits for a popup or a status, then checks. The popups animate, so
// opening and closing are awaited with UntilOpen and not read straight after a press. The
// director's status text tells which stage a flow has reached.
class LegacySample : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        ZephylSeenItems::InternalDatabase.reset();
        ZephylSeenItems::ClearAndSaveToDisk();
        // Set before the scene is built; the history check further down reads the portrait rows.
        SetOrientation(ZephylPresentationOrientation::Portrait);
        LegacySampleScene::Build();
        world.Frames(2);
        director = engine::Runtime::current().FindObjectOfType<SampleDirector>();
        ASSERT_TRUE(director);
        root = &director->gameObject();
        canvas = FindPath(*root, "Canvas");
    }
    void TearDown() override {
        // Prints the captured log only for a failed test, each entry cut to 300 characters.
        if (HasFailure()) for (auto& l : log.lines) std::fprintf(stderr, "LOG %s\n", l.text.substr(0, 300).c_str());
        ZephylSeenItems::ClearAndSaveToDisk();
        PopupTest::TearDown();
    }
    // The true includes inactive objects, so a popup is found before it has opened. The result is
    // dereferenced, so the scene must contain one of the type.
    template <class T> T& Popup() { return *root->GetComponentInChildren<T>(true); }
    // Asks for the active view on every call, so it is used only once the popup is open.
    template <class T> engine::GameObject& PanelOf(T& popup) { return *FindPath(popup.activeView()->gameObject(), "Panel"); }
    template <class T> void UntilOpen(T& popup, bool open = true) { Until([&] { return popup.isOpen() == open; }); }

    SampleDirector* director = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(LegacySample, PromotesClaimsShowsThePrizeAndTheHistory) {
    EXPECT_EQ(director->status(), "No active campaigns");
    EXPECT_FALSE(Shown(*canvas, "RewardButton"));

    // Campaigns: several, so the promo-selection popup; a pick opens the promo popup on top.
    PressButton(*canvas, "CampaignsButton");
    // Read before any wait: the press itself sets this text, and the answer replaces it later.
    EXPECT_EQ(director->status(), "Getting campaigns...");
    auto& promoSelection = Popup<ZephylPromoSelectionPopup>();
    UntilOpen(promoSelection);
    EXPECT_EQ(director->status(), "5 active campaigns");
    const std::string userId = FindPath(*canvas, "UserIdField")->GetComponent<engine::InputField>()->text();
    EXPECT_FALSE(userId.empty()) << "the backend's new user id fills the field";
    PressButton(promoSelection.content()->items()[0]->gameObject(), "SelectButton");
    auto& promo = Popup<ZephylPromoPopup>();
    UntilOpen(promo);
    // The promo popup lies over the selection, so the two are closed from the top down, each
    // awaited before the next press.
    PressButton(PanelOf(promo), "CloseButton");
    UntilOpen(promo, false);
    PressButton(PanelOf(promoSelection), "CloseButton");
    UntilOpen(promoSelection, false);
    EXPECT_TRUE(Shown(*canvas, "RewardButton")) << "the closed promotion offers the reward";

    // Reward: the claim selection, a pick, the claim; both close and the prize opens.
    PressButton(*canvas, "RewardButton");
    EXPECT_EQ(director->status(), "Getting reward...");
    auto& claimSelection = Popup<ZephylClaimSelectionPopup>();
    UntilOpen(claimSelection);
    PressButton(claimSelection.content()->items()[2]->gameObject(), "SelectButton");
    // This is the same popup object as in the promotion above, now opened to claim.
    UntilOpen(promo);
    PressButton(PanelOf(promo), "ClaimButton");
    auto& claim = Popup<ZephylClaimPopup>();
    UntilOpen(claim);
    // The prize can be open while the two popups beneath are still animating out, so their closing
    // is awaited separately before the status is read.
    Until([&] { return !promo.isOpen() && !claimSelection.isOpen(); });
    EXPECT_EQ(director->status(), "");
    EXPECT_FALSE(Shown(*canvas, "RewardButton"));
    ASSERT_TRUE(claim.reward());
    auto& prize = PanelOf(claim);
    EXPECT_EQ(LabelText(prize, "WinningMessage"), TextOrEmpty(claim.reward()->winningMessage()));
    // The test does not fix which redemption method the prize has, so both are covered. A code
    // must also be on the clipboard already, with no copy button pressed.
    if (RedemptionUtils::IsCodeRedemptionMethod(claim.reward()->redemptionMethod())) {
        EXPECT_TRUE(Shown(prize, "CodeRoot"));
        EXPECT_EQ(LabelText(prize, "CodeRoot/CodeText"), TextOrEmpty(claim.reward()->redemptionCode()));
        EXPECT_EQ(platform.clipboard->text, TextOrEmpty(claim.reward()->redemptionCode()));
    } else {
        EXPECT_TRUE(Shown(prize, "URLRoot"));
    }
    PressButton(prize, "CloseButton");
    UntilOpen(claim, false);

    // History: the prize just won, opening again in the claim popup.
    PressButton(*canvas, "HistoryButton");
    EXPECT_EQ(director->status(), " Getting history...");
    auto& history = Popup<ZephylHistoryPopup>();
    UntilOpen(history);
    // One claim was made after the store and backend were set up, hence one prize.
    EXPECT_EQ(director->status(), "1 prizes in history");
    auto& rows = *history.portraitHistoryContent.lock();
    ASSERT_GE(rows.childCount(), 1);
    PressButton(rows.GetChild(0)->gameObject(), "RedeemButton");
    UntilOpen(claim);
    // The stack is listed from the top: the claim popup lies over the history it was opened from.
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylClaimPopup\n- ZephylHistoryPopup");
    PressButton(PanelOf(claim), "CloseButton");
    UntilOpen(claim, false);
    PressButton(PanelOf(history), "CloseButton");
    UntilOpen(history, false);
    EXPECT_EQ(director->status(), "") << "closing the history empties the status";
}

TEST_F(LegacySample, TheShowcaseOpensOnceAndItsResetOpensItAgain) {
    auto& showcase = Popup<ZephylShowcasePopup>();
    PressButton(*canvas, "ShowcaseButton");
    EXPECT_EQ(director->status(), "Campaign showcase...");
    UntilOpen(showcase);
    PressButton(PanelOf(showcase), "CloseButton");
    UntilOpen(showcase, false);
    PressButton(*canvas, "ShowcaseButton");
    // With everything seen no popup opens, so the wait is on the status text.
    Until([&] { return director->status() == "All campaigns in showcase have been seen already"; });
    EXPECT_FALSE(showcase.isOpen());
    PressButton(*canvas, "ResetSeenButton");
    PressButton(*canvas, "ShowcaseButton");
    UntilOpen(showcase);
}

TEST_F(LegacySample, FailuresShowTheirTextAndTheCodeFieldsKeepTwoLetters) {
    director->OnCountryCodeChange(std::string("deu"));
    EXPECT_EQ(FindPath(*canvas, "CountryField")->GetComponent<engine::InputField>()->text(), "DE");
    director->OnLanguageCodeChange(std::string("FRA"));
    EXPECT_EQ(FindPath(*canvas, "LanguageField")->GetComponent<engine::InputField>()->text(), "fr");
    // A probability of 1 makes the request fail for certain.
    sdk->localTestApi()->NetworkErrorProbability = 1;
    PressButton(*canvas, "CampaignsButton");
    // Waits for the text to change, not for the expected one, so a wrong message shows up in the
    // comparison below.
    Until([&] { return director->status() != "Getting campaigns..."; });
    EXPECT_EQ(director->status(), L10n::TextBible::GetResponseCodeTranslation(ZephylConnectResponseCode::ENetworkError));
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
}

} // namespace
