// The QR-code, terms and in-game reward popups on records from the local test backend, in
// both orientations.
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/media/ZephylQrCodeView.h"
#include "ZephylSDK/ui/popups/ZephylInGameRewardPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/text/ZephylTextFormat.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;
using L10n::TextBible;
using zephyl_test::FindPath;
using Orientation = ZephylPresentationOrientation;

namespace {

constexpr int32_t NoOverride = ZephylPopupConstants::NoSortingOrderOverride;
// The order matters to the QR-code test, where the landscape pass fills the cache that the
// portrait pass relies on.
constexpr Orientation Both[] = {Orientation::Landscape, Orientation::Portrait};

class SmallPopups : public zephyl_test::PopupTest {
protected:
    // Paths start at the panel of the popup, so the same path serves both orientations.
    template <class P> std::string Text(P& popup, const std::string& path) { return zephyl_test::LabelText(zephyl_test::PanelOf(popup), path); }
    template <class P> void Press(P& popup, const std::string& path) { zephyl_test::PressButton(zephyl_test::PanelOf(popup), path); }
    // A campaign of the backend that pays an in-game reward.
    std::shared_ptr<ZephylCampaign> CampaignWithInGameReward() {
        // One answer may list no campaign with an in-game reward, so the request is repeated up to
        // ten times. Null after the last try is left for the caller to assert on.
        for (int attempt = 0; attempt < 10; ++attempt) {
            bool listed = false;
            sdk->RequestCampaigns(userId, [&](auto&, const ZephylText& user, auto, auto&) {
                listed = true;
                // Later requests go out under the user id that the backend answered with.
                userId = user;
            });
            EXPECT_TRUE(zephyl_test::PumpUntil(world, [&] { return listed; }, 20));
            if (sdk->_currentCampaigns)
                for (auto& c : *sdk->_currentCampaigns)
                    if (c->inGameRewardForRedemption()) return c;
        }
        return nullptr;
    }
};

TEST_F(SmallPopups, QrCodeFromTheCacheShowsAtOnceAndIsRefreshed) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    auto& qr = ZephylPopupLayouts::BuildQrCodePopup(nullptr, false);
    for (Orientation o : Both) {
        SetOrientation(o);
        // Read before Show, because Show sends the request whose answer fills the cache.
        const bool cached = bool(CachedQRCode(reward.get()));
        qr.Show(userId, reward, nullptr, NoOverride);
        // Looked up in each pass, since each orientation has its own active view with its own QR
        // view.
        auto* view = FindPath(qr.activeView()->gameObject(), "Panel/QrCode")->GetComponent<ZephylQrCodeView>();
        if (o == Orientation::Landscape) {
            EXPECT_FALSE(cached);
            EXPECT_EQ(view->texture(), nullptr) << "the first time the code comes from the backend";
            Until([&] { return view->texture() != nullptr; });
        } else {
            EXPECT_TRUE(cached);
            EXPECT_NE(view->texture(), nullptr) << "a cached code shows at once";
        }
        EXPECT_TRUE(events.Has("Popup: ZephylQrCodePopup"));
        Press(qr, "DoneButton");
        EXPECT_FALSE(qr.isOpen());
        EXPECT_EQ(view->texture(), nullptr) << "the view gives its texture up when the popup hides";
        world.Frames(30);   // the refresh request runs out without touching the closed view
    }
}

TEST_F(SmallPopups, QrAnswerForAReleasedViewIsIgnored) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    auto& qr = ZephylPopupLayouts::BuildQrCodePopup(nullptr, false);
    qr.Show(userId, reward, nullptr, NoOverride);
    auto* view = FindPath(qr.activeView()->gameObject(), "Panel/QrCode")->GetComponent<ZephylQrCodeView>();
    // Only the QR view is released while the popup stays open, so the answer still arrives but has
    // no view waiting for it.
    view->Release();   // before the answer arrives
    // The cache is filled even though the view is gone, which makes it the sign that the answer
    // has come. The three extra frames give a late texture the chance to show up.
    Until([&] { return bool(CachedQRCode(reward.get())); });
    world.Frames(3);
    EXPECT_EQ(view->texture(), nullptr);
    qr.Hide();
}

TEST_F(SmallPopups, QrCustomDoneRunsOnlyItsCallback) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    auto& qr = ZephylPopupLayouts::BuildQrCodePopup(nullptr, false);
    int done = 0;
    // With ShowCustom the callback takes the place of closing: Done hands over the user and the
    // same reward object, and the popup stays open until Hide is called.
    qr.ShowCustom(userId, reward, [&](const ZephylText& user, const std::shared_ptr<IZephylReward>& r) {
        ++done;
        EXPECT_EQ(user, userId);
        EXPECT_EQ(r, std::static_pointer_cast<IZephylReward>(reward));
    }, nullptr, NoOverride);
    Press(qr, "DoneButton");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(qr.isOpen());
    qr.Hide();
}

TEST_F(SmallPopups, TermsOfACampaignAndOfAPrize) {
    auto reward = WinAPrize();
    ASSERT_TRUE(reward);
    auto& terms = ZephylPopupLayouts::BuildTermsAndConditionsPopup(nullptr, false);
    auto campaign = reward->campaign();
    // Set on the campaign that the reward points to, so the same text is expected whether the
    // popup is shown for the campaign or for the prize.
    campaign->SetTermsAndConditions(std::string("Campaign terms."));
    for (Orientation o : Both) {
        SetOrientation(o);
        terms.Show(campaign, nullptr, NoOverride);
        EXPECT_EQ(Text(terms, "TermsText"), "Campaign terms.");
        EXPECT_NE(events.events.back().find(*campaign->id()), std::string::npos);
        terms.Hide();
        // The cast picks the overload for rewards. The text still comes from the reward's
        // campaign, while the events carry the id of the reward.
        terms.Show(std::static_pointer_cast<IZephylReward>(reward), nullptr, NoOverride);
        EXPECT_EQ(Text(terms, "TermsText"), "Campaign terms.");
        EXPECT_NE(events.events.back().find(*reward->id()), std::string::npos) << "a prize's own id in the events";
        terms.Hide();
        EXPECT_NE(events.events.back().find("ClosePopupContent"), std::string::npos);
        EXPECT_NE(events.events.back().find(*reward->id()), std::string::npos);
        // A typed empty pointer selects the campaign overload, which a bare nullptr could not do.
        terms.Show(std::shared_ptr<ZephylCampaign>(), nullptr, NoOverride);
        EXPECT_EQ(Text(terms, "TermsText"), "") << "no campaign: an empty popup";
        terms.Hide();
    }
}

TEST_F(SmallPopups, InGameRewardNamesTheCampaignAndTheAmount) {
    auto campaign = CampaignWithInGameReward();
    ASSERT_TRUE(campaign) << "the local backend offers in-game rewards";
    auto reward = campaign->inGameRewardForRedemption();
    // A fixed amount above a thousand, so that the digit grouping shows: 12500 becomes "12,500".
    reward->SetCurrencyAmount(12500);
    auto& popup = ZephylPopupLayouts::BuildInGameRewardPopup(nullptr, false);
    for (Orientation o : Both) {
        SetOrientation(o);
        popup.Show(reward, nullptr, NoOverride);
        // The expected text is built from the same translation entry, so the test checks which
        // name is filled in and does not depend on the wording.
        EXPECT_EQ(Text(popup, "Message"), L10n::FormatText(TextBible::GetTranslation("IN_GAME_REWARD_INFO"), {TextOrEmpty(reward->campaignName())}));
        EXPECT_EQ(Text(popup, "InGameReward/CurrencyAmount"), "12,500");
        EXPECT_NE(events.events.back().find(TextOrEmpty(reward->campaignId())), std::string::npos);
        Press(popup, "OkButton");
        EXPECT_FALSE(popup.isOpen());
    }
    // A missing campaign name is filled in as empty text, and the popup still opens.
    reward->SetCampaignName(std::nullopt);
    int ok = 0;
    popup.ShowCustom(reward, [&] { ++ok; }, nullptr, NoOverride);
    EXPECT_EQ(Text(popup, "Message"), L10n::FormatText(TextBible::GetTranslation("IN_GAME_REWARD_INFO"), {""}));
    Press(popup, "OkButton");
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(popup.isOpen());
    // ShowCustom leaves the popup open after OK, so it is hidden here. Otherwise the stack check
    // below would find this showing and not the refused one.
    popup.Hide();
    EXPECT_THROW(popup.Show(std::shared_ptr<ZephylInGameRewardPopupContentData>(), nullptr, NoOverride), ZephylArgumentError);
    EXPECT_FALSE(ZephylPopups::IsAPopupActive()) << "a refused show leaves nothing on the stack";
}

} // namespace
