#pragma once
// The older popups over the popup test world: all of them built without animation (they
// show and hide within the call), made-up campaigns and the campaigns the local backend
// offers.
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/legacy/ZephylClaimPopup.h"
#include "ZephylSDK/ui/legacy/ZephylClaimSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylHistoryPopup.h"
#include "ZephylSDK/ui/legacy/ZephylLegacyPopupLayouts.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopup.h"
#include "ZephylSDK/ui/legacy/ZephylPromoSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylShowcasePopup.h"
#include "ZephylSDK/ui/legacy/ZephylTermsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionList.h"

#include <string>

namespace zephyl_test {

inline std::shared_ptr<QuillfenZephylSDK::ZephylCampaign> MadeUpCampaign(const std::string& name) {
    QuillfenZephylSDK::ZephylJson json = {{"campaign_id", "id-" + name}, {"campaign_name", name}, {"campaign_description", name + " text"},
                                          {"terms_and_conditions", name + " terms"}, {"end_date", "2099-01-01 00:00:00"}};
    return std::make_shared<QuillfenZephylSDK::ZephylCampaignInternal>(json);
}

inline QuillfenZephylSDK::ZephylConnect::List<QuillfenZephylSDK::ZephylCampaign> MadeUpCampaigns(int count) {
    std::vector<std::shared_ptr<QuillfenZephylSDK::ZephylCampaign>> list;
    for (int i = 0; i < count; ++i) list.push_back(MadeUpCampaign("C" + std::to_string(i)));
    return list;
}

class LegacyPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        popups = QuillfenZephylSDK::ZephylLegacyPopupLayouts::BuildLegacyPopups(nullptr, false);
    }
    // The panel of a legacy popup's open view.
    template <class TPopup> engine::GameObject& Panel(TPopup& popup) { return *FindPath(popup.activeView()->gameObject(), "Panel"); }

    QuillfenZephylSDK::ZephylLegacyPopupLayouts::LegacyPopups popups;
};

} // namespace zephyl_test
