// The claim flow on the facade with the local test backend: one campaign is claimed at once
// and its prize shows in the claim popup; several go to the caller's selection step; without a
// user id or a campaign nothing is asked of the backend.
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/ui/flows/ClaimUtils.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/media/ZephylQrCodeView.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::FindPath;
using Code = ZephylConnectResponseCode;

namespace {

class ClaimFlow : public zephyl_test::PopupTest {
protected:
    // The campaigns the backend offers a new player; keeps the user id it hands out.
    ClaimUtils::Campaigns OfferedCampaigns(int count) {
        sdk->localTestApi()->SetRequestCampaignsCampaignCount(count);
        ClaimUtils::Campaigns offered;
        bool done = false;
        sdk->RequestCampaigns(std::nullopt, [&](const auto& campaigns, const ZephylText& user, Code code, const std::string&) {
            done = true;
            EXPECT_EQ(code, Code::IOk);
            offered = campaigns;
            userId = user;
        });
        Until([&] { return done; });
        EXPECT_TRUE(userId && offered && int(offered->size()) == count);
        return offered;
    }
    // How many prizes the backend has recorded for the player.
    size_t PrizesWon() {
        size_t won = 0;
        bool done = false;
        sdk->RequestCampaignHistory(userId, [&](const auto& history, Code, const std::string&) {
            done = true;
            won = history ? history->size() : 0;
        });
        Until([&] { return done; });
        return won;
    }
    // Lets a few backend delays pass, for answers that must not come.
    void Settle() {
        int frames = 0;
        Until([&] { return ++frames > 40; });
    }
    static ClaimUtils::Campaigns Only(const std::shared_ptr<ZephylCampaign>& campaign) {
        return std::vector<std::shared_ptr<ZephylCampaign>>{campaign};
    }
};

// A player claims each of the offered campaigns on its own, and each prize is shown in the
// claim popup the way the prize asks for: its code, its link or its QR code.
TEST_F(ClaimFlow, OneCampaignIsClaimedAtOnceAndItsPrizeShowsInTheClaimPopup) {
    auto& claim = ZephylPopupLayouts::BuildCampaignClaimPopup(nullptr, false);
    auto& terms = ZephylPopupLayouts::BuildTermsAndConditionsPopup(nullptr, false);
    auto& qr = ZephylPopupLayouts::BuildQrCodePopup(nullptr, false);
    auto offered = OfferedCampaigns(16);
    ASSERT_TRUE(offered);
    bool sawCode = false, sawLink = false, sawQr = false;
    for (const auto& campaign : *offered) {
        std::shared_ptr<ZephylCampaignReward> reward;
        Code code = Code::IUnknown;
        int completions = 0;
        bool selectionAsked = false;
        ASSERT_TRUE(ClaimUtils::SelectAndClaimCampaignPrizeCustom(
            userId, Only(campaign), [&](const auto&, const auto&, auto) { selectionAsked = true; },
            [&](const std::shared_ptr<ZephylCampaignReward>& r, Code c, const std::string&) {
                ++completions;
                reward = r;
                code = c;
            }));
        EXPECT_EQ(completions, 0) << "the claim is under way when the flow returns";
        Until([&] { return completions > 0; });
        EXPECT_FALSE(selectionAsked);
        ASSERT_EQ(code, Code::IOk);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->campaign(), campaign);

        claim.Show(userId, reward, &terms, &qr, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
        ASSERT_TRUE(claim.isOpen());
        auto& panel = zephyl_test::PanelOf(claim);
        const bool visit = (uint32_t(reward->redemptionDisplayFlags()) & uint32_t(ZephylRedemptionDisplayFlags::Visit)) != 0;
        const auto method = reward->redemptionMethod();
        if (visit && RedemptionUtils::IsQRCodeRedemptionMethod(method)) {
            sawQr = true;
            zephyl_test::PressButton(panel, "Redemption/VisitSection/QrCodeContent/ShowQrButton");
            ASSERT_TRUE(qr.isOpen());
            auto* view = FindPath(qr.activeView()->gameObject(), "Panel/QrCode")->GetComponent<ZephylQrCodeView>();
            Until([&] { return view->texture() != nullptr; });
            qr.Hide();
        } else if (visit && RedemptionUtils::IsCodeRedemptionMethod(method) && !TextOrEmpty(reward->redemptionCode()).empty()) {
            sawCode = true;
            EXPECT_EQ(zephyl_test::LabelText(panel, "Redemption/VisitSection/CodeContent/CodeText"), *reward->redemptionCode());
            EXPECT_EQ(platform.clipboard->text, *reward->redemptionCode());
        } else if (visit && zephyl_test::Shown(panel, "Redemption/VisitSection/UrlContent")) {
            sawLink = true;
            zephyl_test::PressButton(panel, "Redemption/VisitSection/UrlContent/VisitButton");
            ASSERT_FALSE(platform.urlOpener->opened.empty());
            EXPECT_EQ(platform.urlOpener->opened.back(), TextOrEmpty(reward->redemptionURL()));
        }
        claim.Hide();
        EXPECT_FALSE(ZephylPopups::IsAPopupActive());
    }
    EXPECT_TRUE(sawCode && sawLink && sawQr) << "code " << sawCode << ", link " << sawLink << ", QR " << sawQr;
    EXPECT_EQ(PrizesWon(), offered->size());
}

// Several campaigns: the caller's selection step gets the user, the list and the completion,
// and nothing is claimed until it picks one.
TEST_F(ClaimFlow, SeveralCampaignsGoToTheSelectionStep) {
    auto offered = OfferedCampaigns(3);
    ASSERT_TRUE(offered);
    ClaimUtils::OnClaimCompleted picked;
    std::shared_ptr<ZephylCampaignReward> reward;
    ASSERT_TRUE(ClaimUtils::SelectAndClaimCampaignPrizeCustom(
        userId, offered,
        [&](const ZephylText& user, const ClaimUtils::Campaigns& campaigns, ClaimUtils::OnClaimCompleted onClaimCompleted) {
            EXPECT_EQ(user, userId);
            EXPECT_EQ(campaigns, offered);
            picked = std::move(onClaimCompleted);
        },
        [&](const std::shared_ptr<ZephylCampaignReward>& r, Code code, const std::string&) {
            EXPECT_EQ(code, Code::IOk);
            reward = r;
        }));
    ASSERT_TRUE(picked);
    Settle();
    EXPECT_EQ(PrizesWon(), 0u) << "nothing is claimed before a pick";

    // The pick claims through the facade with the completion the flow handed over.
    sdk->ClaimCampaignPrize(userId, offered->at(1), picked);
    Until([&] { return reward != nullptr; });
    EXPECT_EQ(reward->campaign(), offered->at(1));

    // Without a selection step the flow still counts as started, and nothing is claimed.
    EXPECT_TRUE(ClaimUtils::SelectAndClaimCampaignPrizeCustom(userId, offered, nullptr, [](const auto&, Code, const std::string&) {
        ADD_FAILURE() << "no claim without a pick";
    }));
    Settle();
    EXPECT_EQ(PrizesWon(), 1u);
}

// Nothing to claim with or nothing to claim: false, no request and no completion.
TEST_F(ClaimFlow, WithoutUserOrCampaignNothingIsClaimed) {
    auto offered = OfferedCampaigns(1);
    ASSERT_TRUE(offered);
    const ZephylText player = userId;
    struct Case {
        const char* what;
        ZephylText user;
        ClaimUtils::Campaigns campaigns;
    };
    const Case cases[] = {
        {"no user id", std::nullopt, offered},
        {"an empty user id", std::string(), offered},
        {"no list", player, std::nullopt},
        {"an empty list", player, std::vector<std::shared_ptr<ZephylCampaign>>{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ClaimUtils::SelectAndClaimCampaignPrizeCustom(
            c.user, c.campaigns, [](const auto&, const auto&, auto) { ADD_FAILURE() << "no selection"; },
            [](const auto&, Code, const std::string&) { ADD_FAILURE() << "no completion"; }));
    }
    Settle();
    EXPECT_EQ(PrizesWon(), 0u);

    // With the facade gone there is nobody to claim with: nothing starts, and it is logged.
    engine::GameObject::DestroyImmediate(&sdk->gameObject());
    EXPECT_FALSE(ClaimUtils::SelectAndClaimCampaignPrizeCustom(player, offered, nullptr,
                                                               [](const auto&, Code, const std::string&) { ADD_FAILURE() << "no completion"; }));
    EXPECT_TRUE(log.Contains("no ZephylConnect"));
}

// A claim that fails on the way reaches the caller through the completion, with no prize.
TEST_F(ClaimFlow, AFailedClaimReportsItsCode) {
    auto offered = OfferedCampaigns(1);
    ASSERT_TRUE(offered);
    sdk->localTestApi()->NetworkErrorProbability = 1;
    bool done = false;
    ASSERT_TRUE(ClaimUtils::SelectAndClaimCampaignPrizeCustom(userId, offered, nullptr,
                                                              [&](const std::shared_ptr<ZephylCampaignReward>& reward, Code code, const std::string&) {
                                                                  done = true;
                                                                  EXPECT_EQ(code, Code::ENetworkError);
                                                                  EXPECT_FALSE(reward);
                                                              }));
    Until([&] { return done; });
}

} // namespace
