// The claim popup on prizes won from the local test backend, in both orientations: the
// redemption layout for each way of redeeming, the e-mail section with its stored address,
// the terms and QR-code popups it opens, its events and the popup stack.
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/media/ZephylQrCodeView.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionEmailSection.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionInfo.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylRequestButton.h"
#include "ZephylSDK/core/util/DateTimeUtils.h"
#include "ZephylSDK/ui/text/ZephylTextFormat.h"
#include "engine/core/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISnapshot.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewAnimationStyleSet.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;
using L10n::TextBible;
using zephyl_test::FindPath;
using zephyl_test::Shown;
using Orientation = ZephylPresentationOrientation;

namespace {

constexpr int32_t NoOverride = ZephylPopupConstants::NoSortingOrderOverride;

// Builds the claim popup and the two popups it can open on top of it. They are built without
// animation, so Show and Hide take full effect before they return and the tests can check the
// result on the next line. AnimatedClaimPopup below covers the animated ones.
class ClaimPopup : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        claim = &ZephylPopupLayouts::BuildCampaignClaimPopup(nullptr, false);
        terms = &ZephylPopupLayouts::BuildTermsAndConditionsPopup(nullptr, false);
        qr = &ZephylPopupLayouts::BuildQrCodePopup(nullptr, false);
    }

    // Looked up on each call, because the active view changes with the orientation; a reference
    // kept from one orientation would point into the other view's tree.
    GameObject& Panel() { return zephyl_test::PanelOf(*claim); }
    std::string Text(const std::string& path) { return zephyl_test::LabelText(Panel(), path); }
    bool IsShown(const std::string& path) { return Shown(Panel(), path); }
    // Takes its root as a parameter, so it also reaches buttons outside the claim panel, such as
    // those of the QR popup.
    static void Press(GameObject& root, const std::string& path) { zephyl_test::PressButton(root, path); }
    // The ASSERT in here leaves this helper and not the test that called it; gtest marks the test
    // as failed and the caller runs on.
    void Show(const std::shared_ptr<IZephylReward>& reward, std::function<void()> onHidden = nullptr) {
        claim->Show(userId, reward, terms, qr, std::move(onHidden), NoOverride);
        ASSERT_TRUE(claim->isOpen());
    }
    // Returns the front entry of the user's campaign history, or null if the request failed or the
    // history is empty, so callers assert on it.
    std::shared_ptr<ZephylCampaignHistory> HistoryEntry() {
        std::shared_ptr<ZephylCampaignHistory> entry;
        bool done = false;
        sdk->RequestCampaignHistory(userId, [&](const auto& history, auto, auto&) {
            // Set whatever the answer is, so a failed request ends the wait at once and does not
            // run into the time limit.
            done = true;
            if (history && !history->empty()) entry = history->front();
        });
        EXPECT_TRUE(zephyl_test::PumpUntil(world, [&] { return done; }, 20));
        return entry;
    }

    ZephylCampaignClaimPopup* claim = nullptr;
    ZephylTermsAndConditionsPopup* terms = nullptr;
    ZephylQrCodePopup* qr = nullptr;
};

// Each way of redeeming, in both orientations: which sections show and what they say.
TEST_F(ClaimPopup, RedemptionLayoutFollowsTheRewardsFlagsAndMethod) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    // The e-mail text names the button to press, so the expected text is formatted with that
    // button's own caption in the same language.
    const std::string emailInfo = L10n::FormatText(TextBible::GetTranslation("CLAIM_EMAIL_INFO"),
                                                   {TextBible::GetTranslation("REQUEST_REDEMPTION_EMAIL_BUTTON")});
    struct Case {
        const char* what;
        ZephylRedemptionDisplayFlags flags;
        ZephylRedemptionMethod method;
        const char* code;
        std::string info;
        const char* content;   // the one visit content shown, or null for no visit section
        bool email, orText;
    };
    // The display flags decide which sections appear, and the method then picks the visit content.
    // The "or" text joins two ways of redeeming, so it shows in the first case alone, the one with
    // both a link and an e-mail.
    const Case cases[] = {
        {"link and e-mail", ZephylRedemptionDisplayFlags::Everything, ZephylRedemptionMethod::URL_CODE, "", TextBible::GetTranslation("CLAIM_URL_INFO"),
         "UrlContent", true, true},
        {"e-mail only", ZephylRedemptionDisplayFlags::Email, ZephylRedemptionMethod::URL_CODE, "", emailInfo, nullptr, true, false},
        {"nothing to show", ZephylRedemptionDisplayFlags::None, ZephylRedemptionMethod::CODE, "AB-12", emailInfo, nullptr, false, false},
        {"a code", ZephylRedemptionDisplayFlags::Visit, ZephylRedemptionMethod::CODE_DYNAMIC, "AB-12",
         TextBible::GetTranslation("CLAIM_CODE_COPIED_TO_CLIP"), "CodeContent", false, false},
        {"a code method without a code", ZephylRedemptionDisplayFlags::Visit, ZephylRedemptionMethod::CODE, "",
         TextBible::GetTranslation("CLAIM_URL_INFO"), "CodeContent", false, false},
        {"a QR code", ZephylRedemptionDisplayFlags::Visit, ZephylRedemptionMethod::QR_CODE, "", TextBible::GetTranslation("CLAIM_QR_INFO"),
         "QrCodeContent", false, false},
    };
    for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        SetOrientation(orientation);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (orientation == Orientation::Landscape ? " (landscape)" : " (portrait)"));
            // One reward serves all twelve showings, six cases in two orientations, so flags,
            // method and code are all set again each time and nothing carries over from the case
            // before.
            reward->SetRedemptionDisplayFlags(c.flags);
            reward->SetRedemptionMethod(c.method);
            reward->SetRedemptionCode(std::string(c.code));
            // A marker put back for every case. Without it a code copied by an earlier case could
            // pass for one copied now, or hide an unwanted copy.
            platform.clipboard->text = "before";
            Show(reward);
            EXPECT_EQ(claim->activeView(), orientation == Orientation::Landscape ? claim->_landscapeView.get() : claim->_portraitView.get());
            EXPECT_EQ(Text("Redemption/InfoText"), c.info);
            EXPECT_EQ(IsShown("Redemption/VisitSection"), c.content != nullptr);
            for (const char* content : {"UrlContent", "CodeContent", "QrCodeContent"}) {
                // With the section hidden its contents are not on show at all, so they are
                // compared when a visit section is expected. Then exactly one of the three may be
                // visible.
                if (c.content) {
                    EXPECT_EQ(IsShown(std::string("Redemption/VisitSection/") + content), std::string(c.content) == content) << content;
                }
            }
            EXPECT_EQ(IsShown("Redemption/EmailSection"), c.email);
            EXPECT_EQ(IsShown("Redemption/OrText"), c.orText);
            if (c.content && std::string(c.content) == "CodeContent") {
                EXPECT_EQ(platform.clipboard->text, c.code) << "the code is on the clipboard as soon as the popup shows";
                EXPECT_EQ(Text("Redemption/VisitSection/CodeContent/CodeText"), c.code);
            } else {
                // Having a code is not enough: the case with nothing to show has AB-12 set, yet it
                // must leave the clipboard alone because no code section appears.
                EXPECT_EQ(platform.clipboard->text, "before");
            }
            EXPECT_EQ(Text("WinningMessage"), TextOrEmpty(reward->winningMessage()));
            claim->Hide();
            // Each case must leave the popup stack empty, or the next one would start on top of a
            // popup still open.
            EXPECT_FALSE(ZephylPopups::IsAPopupActive());
        }
    }
    EXPECT_FALSE(log.Contains("Invalid translation key")) << "every label of the layouts has its text";
}

TEST_F(ClaimPopup, OpenAndCloseEventsCarryThePopupAndTheReward) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    bool hidden = false;
    Show(reward, [&] { hidden = true; });
    // ASSERT, since back() on the next line needs at least one event.
    ASSERT_TRUE(events.Has("OpenPopupContent"));
    // A reference to the list's last element. It is read in full before the press on the close
    // button adds more events.
    const std::string& open = events.events.back();
    EXPECT_NE(open.find("Popup: ZephylCampaignClaimPopup"), std::string::npos) << open;
    EXPECT_NE(open.find(*reward->id()), std::string::npos) << open;
    EXPECT_NE(open.find("Context: ZephylCampaignClaimPopup"), std::string::npos) << open;
    Press(claim->activeView()->gameObject(), "Panel/CloseButton");
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
    // The close event has to be the last one, after anything the button press itself reports.
    EXPECT_NE(events.events.back().find("ClosePopupContent"), std::string::npos);
    // The context names the popup on top when the event is sent. After the popup left the stack
    // its name could no longer appear here.
    EXPECT_NE(events.events.back().find("Context: ZephylCampaignClaimPopup"), std::string::npos) << "the close event goes out before the popup leaves the stack";
}

TEST_F(ClaimPopup, TermsOpenOnTopAndEscapeClosesOnlyThem) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    // The terms belong to the campaign and not to the reward, and they are set before Show so the
    // popup opened later can read them.
    reward->campaign()->SetTermsAndConditions(std::string("No purchase necessary."));
    for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        SetOrientation(orientation);
        Show(reward);
        Press(Panel(), "TermsButton");
        ASSERT_TRUE(terms->isOpen());
        // The stack is listed from the top down, so the terms come first.
        EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- ZephylTermsAndConditionsPopup\n- ZephylCampaignClaimPopup");
        auto* text = FindPath(terms->activeView()->gameObject(), "Panel/TermsText")->GetComponent<engine::Label>();
        EXPECT_EQ(text->text, "No purchase necessary.");
        EXPECT_GT(terms->GetSortingOrder(), claim->GetSortingOrder()) << "the terms are drawn above the claim popup";
        EXPECT_TRUE(events.Has("Popup: ZephylTermsAndConditionsPopup"));
        // Each press is a key down, a frame, a key up and another frame. The release in between
        // makes the second escape a new press, and one press may close no more than the topmost
        // popup.
        engine::Input::FeedKeyDown("escape");
        world.Frame();
        engine::Input::FeedKeyUp("escape");
        world.Frame();
        EXPECT_FALSE(terms->isOpen());
        EXPECT_TRUE(claim->isOpen());
        // With the terms gone the claim popup is topmost, so the same key now closes it.
        engine::Input::FeedKeyDown("escape");
        world.Frame();
        engine::Input::FeedKeyUp("escape");
        world.Frame();
        EXPECT_FALSE(claim->isOpen());
    }
}

TEST_F(ClaimPopup, QrButtonOpensTheQrPopupWithTheBackendsCode) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    reward->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Visit);
    reward->SetRedemptionMethod(ZephylRedemptionMethod::QR_CODE);
    reward->SetRedemptionSteps(std::string("Show this code at the till."));
    for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        SetOrientation(orientation);
        Show(reward);
        Press(Panel(), "Redemption/VisitSection/QrCodeContent/ShowQrButton");
        ASSERT_TRUE(qr->isOpen());
        auto& qrView = qr->activeView()->gameObject();
        EXPECT_EQ(FindPath(qrView, "Panel/RedemptionSteps")->GetComponent<engine::Label>()->text, "Show this code at the till.");
        auto* code = FindPath(qrView, "Panel/QrCode")->GetComponent<ZephylQrCodeView>();
        // The code is fetched from the backend, so its texture appears some frames after the popup
        // has opened.
        Until([&] { return code->texture() != nullptr; });
        EXPECT_GT(code->texture()->width(), 20);
        // The spinner covers the waiting time and must be gone once the texture is there.
        EXPECT_FALSE(Shown(qrView, "Panel/QrCode/Spinner"));
        EXPECT_TRUE(CachedQRCode(reward.get())) << "the answer is kept in the cache";
        Press(qrView, "Panel/DoneButton");
        // Done closes the QR popup alone; the claim popup beneath it stays open and is hidden by
        // the test itself.
        EXPECT_FALSE(qr->isOpen());
        EXPECT_TRUE(claim->isOpen());
        claim->Hide();
    }
}

TEST_F(ClaimPopup, QrButtonWithoutAQrPopupDoesNothing) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    reward->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Visit);
    reward->SetRedemptionMethod(ZephylRedemptionMethod::QR_CODE_DYNAMIC);
    // The QR popup is optional, so null is accepted here. The terms popup is required, and the
    // last line of the test checks that leaving it out throws.
    claim->Show(userId, reward, terms, nullptr, nullptr, NoOverride);
    Press(Panel(), "Redemption/VisitSection/QrCodeContent/ShowQrButton");
    // One popup on the stack means that the press opened nothing and closed nothing.
    EXPECT_EQ(ZephylPopups::Popups().size(), 1u);
    EXPECT_THROW(claim->Show(userId, reward, nullptr, qr, nullptr, NoOverride), ZephylArgumentError);
}

TEST_F(ClaimPopup, VisitButtonOpensTheRedemptionLink) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    reward->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Visit);
    reward->SetRedemptionMethod(ZephylRedemptionMethod::URL_CODE);
    reward->SetRedemptionURL(std::string("https://partner.example/redeem"));
    Show(reward);
    Press(Panel(), "Redemption/VisitSection/UrlContent/VisitButton");
    // The test platform records addresses and opens no browser. back() below needs at least one of
    // them.
    ASSERT_FALSE(platform.urlOpener->opened.empty());
    EXPECT_EQ(platform.urlOpener->opened.back(), "https://partner.example/redeem");
}

TEST_F(ClaimPopup, AcceptedEmailAddressIsKeptPrivatelyAndFillsTheNextPopup) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    reward->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Everything);
    for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        SetOrientation(orientation);
        // The first orientation stores an address. Without clearing it the second would start with
        // a filled field and fail the check that it is empty.
        engine::Prefs::DeleteAll();
        Show(reward);
        auto* field = FindPath(Panel(), "Redemption/EmailSection/EmailField")->GetComponent<engine::InputField>();
        EXPECT_EQ(field->text(), "");
        auto* send = FindPath(Panel(), "Redemption/EmailSection/SendEmailButton")->GetComponent<ZephylRequestButton>();

        // A blank address: the backend's refusal, in the player's language.
        field->SetText("   ");
        // Invokes the button's event directly, and the request counts as ongoing as soon as this
        // returns, before a frame has run.
        send->Button()->onClick.Invoke();
        EXPECT_EQ(send->ongoingRequestCount(), 1);
        EXPECT_TRUE(IsShown("Redemption/EmailSection/SendEmailButton/Spinner"));
        // The count falls back to 0 when the answer has been handled, so the texts can be checked
        // straight after the wait.
        Until([&] { return send->ongoingRequestCount() == 0; });
        EXPECT_TRUE(IsShown("Redemption/EmailSection/ErrorText"));
        EXPECT_EQ(Text("Redemption/EmailSection/ErrorText"), TextBible::GetResponseCodeTranslation(ZephylConnectResponseCode::EInvalidEmailAddress));
        // An address is stored once the backend has accepted it, so the refused one must leave no
        // key behind.
        EXPECT_FALSE(engine::Prefs::HasKey("Z_korvella_Email"));

        field->SetText("ann@example.com");
        send->Button()->onClick.Invoke();
        Until([&] { return send->ongoingRequestCount() == 0; });
        EXPECT_TRUE(IsShown("Redemption/EmailSection/SuccessText"));
        // Sending again clears the error of the first attempt, so success and error never stand
        // side by side.
        EXPECT_FALSE(IsShown("Redemption/EmailSection/ErrorText"));
        // Once the mail is sent there is no second way left to choose, so the "or" goes although
        // the flags still ask for both sections.
        EXPECT_FALSE(IsShown("Redemption/OrText"));
        EXPECT_EQ(engine::Prefs::GetString("Z_korvella_Email"), "ann@example.com");
        struct stat info {};
        ASSERT_EQ(::stat((engine::Paths::persistentDataPath() / "prefs.json").c_str(), &info), 0);
        // The mask drops the file type bits and keeps the permissions. 0600 is read and write for
        // the owner and nothing for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "the address is readable by the user only";
        claim->Hide();

        Show(reward);
        // Found again after the new showing; the stored address must already be in the field
        // without any input.
        field = FindPath(Panel(), "Redemption/EmailSection/EmailField")->GetComponent<engine::InputField>();
        EXPECT_EQ(field->text(), "ann@example.com");
        EXPECT_FALSE(IsShown("Redemption/EmailSection/SuccessText")) << "a new showing starts with fresh texts";
        claim->Hide();
    }
}

TEST_F(ClaimPopup, AnEmailAnswerForAnEarlierShowingOnlyEndsTheRequest) {
    auto first = WinAPrize();
    ASSERT_TRUE(first);
    auto entry = HistoryEntry();
    ASSERT_TRUE(entry);
    // A new id makes the history entry pass for a different prize, which is how the popup can tell
    // that the answer belongs to an earlier showing.
    entry->SetId(std::string("another-prize"));
    entry->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Email);
    // Both prizes show the e-mail section, so a misdirected answer would have a visible place to
    // land.
    first->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Email);

    Show(first);
    auto* field = FindPath(Panel(), "Redemption/EmailSection/EmailField")->GetComponent<engine::InputField>();
    auto* send = FindPath(Panel(), "Redemption/EmailSection/SendEmailButton")->GetComponent<ZephylRequestButton>();
    field->SetText("ann@example.com");
    send->Button()->onClick.Invoke();
    // Hidden while the request is still open, so the answer finds the popup either closed or
    // showing something else.
    claim->Hide();
    Show(entry);   // the first prize's answer arrives while another prize shows
    Until([&] { return send->ongoingRequestCount() == 0; });
    // A few frames more, so that a text switched on late would be seen by the checks below.
    world.Frames(3);
    EXPECT_FALSE(IsShown("Redemption/EmailSection/SuccessText"));
    EXPECT_FALSE(IsShown("Redemption/EmailSection/ErrorText"));
    // The stale answer must not store the address either; all it may do is bring the button's
    // request count back to 0.
    EXPECT_FALSE(engine::Prefs::HasKey("Z_korvella_Email"));
}

TEST_F(ClaimPopup, AConfirmedRedemptionShowsItsTimeAndNoSections) {
    // Needed so that the history has an entry; the prize itself is not used, and the assertion on
    // the entry below catches a failed win.
    WinAPrize();
    auto entry = HistoryEntry();
    ASSERT_TRUE(entry);
    // Fixes the clock and puts local time 60 minutes ahead. Timestamps are kept in UTC and shown
    // in local time, so 09:30 must read 10:30 and 18:15 must read 19:15.
    engine::Clock::Set(engine::DateTime{2026, 12, 26, 12, 0, 0}, 60);   // local time one hour ahead of UTC
    const int64_t confirmed = DateTimeUtils::ToTicks(engine::DateTime{2026, 3, 4, 9, 30, 0});
    const int64_t claimed = DateTimeUtils::ToTicks(engine::DateTime{2026, 3, 5, 18, 15, 0});
    // Asks for every section on purpose: the confirmed timestamp set next must override the flags
    // and hide them all.
    entry->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Everything);
    entry->SetRedemptionConfirmedTimestamp(confirmed);
    const std::string redeemed = L10n::FormatText(TextBible::GetTranslation("CLAIM_OFFER_REDEEMED_INFO"),
                                                  {DateTimeUtils::GetDateTimeDisplayString(engine::DateTime{2026, 3, 4, 10, 30, 0})});

    // Without an in-game reward the text is the redemption line alone, with no second paragraph.
    entry->SetInGameRewardForRedemption(nullptr);
    Show(entry);
    EXPECT_EQ(Text("Redemption/InfoText"), redeemed);
    EXPECT_FALSE(IsShown("Redemption/VisitSection"));
    EXPECT_FALSE(IsShown("Redemption/EmailSection"));
    EXPECT_FALSE(IsShown("InGameReward"));
    claim->Hide();

    bool listed = false;
    std::shared_ptr<ZephylInGameRewardData> inGame;
    // One answer may hold no campaign with an in-game reward, so up to ten are requested, stopping
    // at the first that has one.
    for (int attempt = 0; attempt < 10 && !inGame; ++attempt) {
        // Cleared for each attempt, otherwise the wait would end at once on the previous answer.
        listed = false;
        sdk->RequestCampaigns(userId, [&](auto&, auto&, auto, auto&) { listed = true; });
        Until([&] { return listed; });
        // With no campaigns loaded yet the loop runs over an empty list. The list comes back by
        // value and lives until the loop ends.
        for (auto& c : sdk->_currentCampaigns.value_or(ZephylConnect::List<ZephylCampaign>::value_type{}))
            if (c->inGameRewardForRedemption()) inGame = c->inGameRewardForRedemption();
    }
    ASSERT_TRUE(inGame) << "the local backend offers in-game rewards";
    entry->SetInGameRewardForRedemption(inGame);
    entry->SetInGameRewardForRedemptionClaimTimestamp(claimed);
    Show(entry);
    // The two statements are separate paragraphs, divided by a blank line, and each shows its own
    // local time.
    EXPECT_EQ(Text("Redemption/InfoText"),
              redeemed + "\n\n" +
                  L10n::FormatText(TextBible::GetTranslation("CLAIM_IN_GAME_REWARD_CLAIMED_INFO"),
                                   {DateTimeUtils::GetDateTimeDisplayString(engine::DateTime{2026, 3, 5, 19, 15, 0})}));
    EXPECT_TRUE(IsShown("InGameReward"));
    EXPECT_EQ(Text("InGameReward/CurrencyAmount"), engine::Culture::FormatN0(inGame->currencyAmount()));
    claim->Hide();
    // This value marks a reward not yet claimed, so the second paragraph changes its wording and
    // carries no time.
    entry->SetInGameRewardForRedemptionClaimTimestamp(IZephylReward::NoTimestampValue);
    Show(entry);
    EXPECT_EQ(Text("Redemption/InfoText"), redeemed + "\n\n" + TextBible::GetTranslation("CLAIM_IN_GAME_REWARD_NOT_CLAIMED_INFO"));
    claim->Hide();
    // The clock is set through a static call and not through this fixture, so the test hands it
    // back itself.
    engine::Clock::Release();
}

TEST_F(ClaimPopup, TextsFollowTheTablesLanguage) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    reward->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Visit);
    reward->SetRedemptionMethod(ZephylRedemptionMethod::QR_CODE);
    // Chosen before Show, which is when the popup takes its texts.
    ASSERT_TRUE(TextBible::SetLanguageStatic(std::string("de")));
    Show(reward);
    // The expected texts name the language outright, so they do not depend on the switch they are
    // meant to check.
    EXPECT_EQ(Text("Redemption/InfoText"), TextBible::GetTranslation(std::string("de"), std::string("CLAIM_QR_INFO")));
    EXPECT_EQ(Text("Title"), TextBible::GetTranslation(std::string("de"), std::string("CLAIM_TITLE")));
    EXPECT_EQ(Text("TermsButton/Caption"), TextBible::GetTranslation(std::string("de"), std::string("TERMS_BUTTON")));
    claim->Hide();
}

} // namespace

namespace {

// The popups as the game builds them: they slide or scale in and out in real time, and the
// stack and callbacks follow the animations' ends.
class AnimatedClaimPopup : public zephyl_test::PopupTest {};

TEST_F(AnimatedClaimPopup, ClosesWhenItsHideAnimationEnds) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    // Built with the default arguments, which is what gives these popups their animations, unlike
    // those of the fixture above.
    auto& terms = ZephylPopupLayouts::BuildTermsAndConditionsPopup();
    auto& claim = ZephylPopupLayouts::BuildCampaignClaimPopup();
    bool hidden = false;
    claim.Show(userId, reward, &terms, nullptr, [&] { hidden = true; }, NoOverride);
    auto* panel = claim.activeView()->gameObject().transform().Find("Panel")->gameObject().GetComponent<engine::RectTransform>();
    world.Frame();
    // The panel rests at y = 0. After a single frame it must still be more than 100 units below
    // that, so it has not jumped into place.
    EXPECT_LT(panel->anchoredPosition.y, -100) << "the panel slides in from below";
    EXPECT_TRUE(events.Has("OpenPopupContent")) << "the content is filled as the show starts";
    engine::Time::timeScale = 0;   // a paused game does not hold the popup up
    // Time is scaled to 0, yet half a second is enough to bring the panel to rest, so the
    // animation must run on unscaled time.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 0);
    claim.Hide();
    EXPECT_TRUE(claim.isOpen()) << "still on the stack while it slides out";
    // Until the slide has ended the popup stays on the stack as the topmost one; the hidden
    // callback and the removal follow at the end.
    EXPECT_TRUE(ZephylPopups::IsTopmostPopup(&claim));
    world.RunFor(0.5);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(claim.isOpen());
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
    // The scale is a static value shared by everything that runs after this, so normal speed is
    // put back before the second part.
    engine::Time::timeScale = 1;

    // Hiding while it is still opening turns it round at once.
    hidden = false;
    claim.Show(userId, reward, &terms, nullptr, [&] { hidden = true; }, NoOverride);
    // Three frames in, the panel is still on its way up when Hide arrives. The callback must
    // nevertheless run within the same half second.
    world.Frames(3);
    claim.Hide();
    world.RunFor(0.5);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(log.Contains("has no handler"));
    EXPECT_FALSE(log.Contains("not found"));
}

TEST_F(AnimatedClaimPopup, StyleSetsGiveControllersByStyle) {
    auto set = engine::Assets::Load<ZephylPopupViewAnimationStyleSet>(ZephylPopupViewAnimationStyleSet::DefaultAsset);
    for (auto style : {ZephylPopupViewAnimationStyle::Slide, ZephylPopupViewAnimationStyle::Scale}) {
        ASSERT_TRUE(set->GetAnimatorController(style));
        // Both styles use the same parameter name, so switching style changes the controller and
        // not the parameter that drives it.
        EXPECT_EQ(set->GetAnimationParameter(style), "Show");
    }
    ZephylPopupViewAnimationStyleSet empty;
    EXPECT_FALSE(empty.GetAnimatorController(ZephylPopupViewAnimationStyle::Scale));
    // A missing style is not an exception: the lookup returns nothing and writes a line naming the
    // style.
    EXPECT_TRUE(log.Contains("Style Scale not found."));
    // Valid JSON with a style name that does not exist. Unlike a missing style, this must fail
    // while the asset is being read, not later when a popup asks for it.
    nlohmann::json bad = {{"styleConfigs", {{{"style", "Wobble"}, {"animatorController", "Zephyl/Animations/PopupScale"}}}}};
    engine::AssetReader reader(bad, "Zephyl/Bad.json");
    ZephylPopupViewAnimationStyleSet broken;
    EXPECT_THROW(broken.Read(reader), engine::AssetError);
}

} // namespace

namespace {

// The claim popup as a player meets it, read through the UI dump and tapped where the dump
// says its buttons are, in both orientations.
class ClaimPopupOnScreen : public ClaimPopup {
protected:
    // Presses and releases the pointer at the centre of a button, with a frame after each so that
    // the input is handled as two steps. A failed lookup leaves this helper and not the calling
    // test; the message lists what could have been tapped.
    void Tap(const std::string& name) {
        // Taken anew for each tap, since popups open and close in between. It must stay alive as
        // long as target, which points into it.
        auto ui = engine::UISnapshot::Take();
        auto* target = ui.FindTappable(name);
        ASSERT_TRUE(target) << name << " is not tappable; tappable: " << ui.Names([](auto& e) { return e.visible && e.interactable; });
        const glm::vec2 at = target->rect.center();
        engine::Input::FeedPointerDown(0, at);
        world.Frame();
        engine::Input::FeedPointerUp(0, at);
        world.Frame();
    }
};

TEST_F(ClaimPopupOnScreen, TextsAndButtonsWhereThePlayerSeesThem) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    reward->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Everything);
    reward->SetRedemptionMethod(ZephylRedemptionMethod::URL_CODE);
    reward->SetRedemptionURL(std::string("https://partner.example/redeem"));
    reward->campaign()->SetTermsAndConditions(std::string("Open to residents of Quillfen."));
    struct Case { Orientation orientation; int width, height; };
    for (const Case& c : {Case{Orientation::Landscape, 960, 540}, Case{Orientation::Portrait, 540, 960}}) {
        SCOPED_TRACE(c.width > c.height ? "landscape" : "portrait");
        // The screen gets the matching shape together with the orientation, so the size checks
        // below measure the layout at the proportions it is meant for.
        engine::Screen::width = c.width;
        engine::Screen::height = c.height;
        SetOrientation(c.orientation);
        Show(reward);
        // Gives the layout a frame to settle before its rectangles are read.
        world.Frame();
        auto ui = engine::UISnapshot::Take();
        EXPECT_TRUE(ui.FindVisibleText(TextBible::GetTranslation("CLAIM_URL_INFO")));
        EXPECT_TRUE(ui.FindVisibleText(TextBible::GetTranslation("CLAIM_TITLE")));
        EXPECT_TRUE(ui.FindVisibleText(TextBible::GetTranslation("CLAIM_OR")));
        EXPECT_FALSE(ui.FindVisible("CodeText")) << "a link prize shows no code";
        EXPECT_NE(ui.ToJson().find(TextOrEmpty(reward->winningMessage())), std::string::npos);
        const auto* popupPanel = ui.FindVisible("Panel");
        ASSERT_TRUE(popupPanel);
        // Compared with the screen of this round: at most 960 by 540 in landscape and 540 by 960
        // in portrait.
        EXPECT_LE(popupPanel->rect.width, float(c.width)) << "the panel fits the screen";
        EXPECT_LE(popupPanel->rect.height, float(c.height));

        Tap("TermsButton");
        ASSERT_TRUE(terms->isOpen());
        // A snapshot does not follow later changes, so the terms are found in a new one.
        // popupPanel pointed into the old one and is not used after this.
        ui = engine::UISnapshot::Take();
        EXPECT_TRUE(ui.FindVisibleText("Open to residents of Quillfen."));
        // The button is still there, but covered. A lookup by name alone would find it, while a
        // player could not press it.
        EXPECT_FALSE(ui.FindTappable("VisitButton")) << "the claim popup's buttons lie under the terms";
        Tap("CloseButton");   // the topmost one: the terms popup's
        EXPECT_FALSE(terms->isOpen());
        EXPECT_TRUE(claim->isOpen());

        Tap("VisitButton");
        ASSERT_FALSE(platform.urlOpener->opened.empty());
        // The same name as before now reaches the claim popup's own button, because the terms no
        // longer lie over it.
        Tap("CloseButton");
        EXPECT_FALSE(claim->isOpen());
        // No panel of any popup may remain on screen, which also leaves a clear start for the next
        // orientation.
        EXPECT_FALSE(engine::UISnapshot::Take().FindVisible("Panel"));
        EXPECT_TRUE(events.Has("PressButton")) << "taps are reported";
    }
}

} // namespace
