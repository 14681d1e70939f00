/*
 * Gives the bridge tests a ready set of SDK popups with one ZephylBridge and one
 * ZephylPrizeClaimer wired to them. Both components sit on the same root object and share the
 * popups and the loading indicator, so a test can start a flow on either and watch the same
 * objects. State kept in statics, such as the seen items and ZephylDataShunt, is reset before and
 * after each test.
 */
#pragma once
// The game's prize bridge over the SDK's popups, built without animations, on the facade of
// the SDK's popup tests (the local test backend unless a test points it elsewhere).
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopup.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopup.h"
#include "ZephylSDK/core/ZephylSeenItems.h"
#include "engine/platform/Prefs.h"
#include "game/bridge/ZephylBridge.h"
#include "game/bridge/ZephylDataShunt.h"
#include "game/bridge/ZephylPrizeClaimer.h"

namespace bridge_test {

// The popup and component pointers are filled in SetUp and are valid only while their objects
// live. Destroying the bridge's game object also takes the claimer and the indicator with it.
class BridgeTest : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        engine::Prefs::Reload();
        ZephylDataShunt::OnLaunch();
        // The reset has to come before the clearing below, which would otherwise work on the old
        // store.
        QuillfenZephylSDK::ZephylSeenItems::InternalDatabase.reset();   // a store of an earlier test knows another folder
        QuillfenZephylSDK::ZephylSeenItems::ClearAndSaveToDisk();
        using namespace QuillfenZephylSDK;
        const auto popups = ZephylCampaignPopupLayouts::BuildCampaignPopups(nullptr, false);
        claim = popups.claim;
        qr = popups.qrCode;
        terms = popups.terms;
        showcase = popups.showcase;
        selection = popups.selection;
        promotion = popups.promotion;
        history = popups.history;
        engine::GameObject::Instantiate([this](engine::GameObject& root) {
            indicator = &engine::GameObject::Create("Loading", &root.transform());
            // Starts hidden, so a test that finds it active knows that a flow has switched it on.
            indicator->SetActive(false);
            bridge = &root.AddComponent<ZephylBridge>();
            bridge->_campaignShowcasePopup = showcase;
            bridge->_campaignSelectionPopup = selection;
            bridge->_campaignPromotionPopup = promotion;
            bridge->_campaignClaimPopup = claim;
            bridge->_campaignHistoryPopup = history;
            bridge->_termsAndConditionsPopup = terms;
            bridge->_qrCodePopup = qr;
            bridge->_loadingIndicator = indicator;
            // The claimer gets no showcase or history popup; those two belong to the bridge alone.
            claimer = &root.AddComponent<ZephylPrizeClaimer>();
            claimer->_campaignSelectionPopup = selection;
            claimer->_campaignPromotionPopup = promotion;
            claimer->_campaignClaimPopup = claim;
            claimer->_termsAndConditionsPopup = terms;
            claimer->_qrCodePopup = qr;
            claimer->_loadingIndicator = indicator;
        }, nullptr, "Bridge");
    }
    void TearDown() override {
        QuillfenZephylSDK::ZephylSeenItems::ClearAndSaveToDisk();
        ZephylDataShunt::OnLaunch();
        PopupTest::TearDown();
    }
    // Lets a few backend delays pass, for answers that must not come.
    void Settle() {
        int frames = 0;
        // The condition only counts its own calls and turns true on the 31st, so the wait ends
        // whether or not anything happened.
        Until([&] { return ++frames > 30; });
    }
    // Runs the promotion flow to its popups and closes them: the campaigns are then promoted.
    void PromoteAndClose(int campaigns) {
        // Needs at least one campaign: with none, neither popup opens and the wait below has
        // nothing to end it.
        sdk->localTestApi()->SetRequestCampaignsCampaignCount(campaigns);
        bool finished = false;
        bridge->HandleCampaignPromotionFlow([&] { finished = true; });
        Until([&] { return selection->isOpen() || promotion->isOpen(); });
        // Which of the two popups opened depends on the number of campaigns, so both are hidden.
        promotion->Hide();
        selection->Hide();
        // The callback refers to a local variable, so it must have run by now. A failed ASSERT
        // leaves only this helper, not the calling test.
        ASSERT_TRUE(finished);
    }

    QuillfenZephylSDK::ZephylCampaignClaimPopup* claim = nullptr;
    QuillfenZephylSDK::ZephylQrCodePopup* qr = nullptr;
    QuillfenZephylSDK::ZephylTermsAndConditionsPopup* terms = nullptr;
    QuillfenZephylSDK::ZephylCampaignShowcasePopup* showcase = nullptr;
    QuillfenZephylSDK::ZephylCampaignSelectionPopup* selection = nullptr;
    QuillfenZephylSDK::ZephylCampaignPromotionPopup* promotion = nullptr;
    QuillfenZephylSDK::ZephylCampaignHistoryPopup* history = nullptr;
    engine::GameObject* indicator = nullptr;
    ZephylBridge* bridge = nullptr;
    ZephylPrizeClaimer* claimer = nullptr;
};

} // namespace bridge_test
