#pragma once
// The older showcase popup: the showcase entries, each marked as seen when shown (the
// seen-items file is written once per showing). It has no accept button; it is closed.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/legacy/ZephylPopup.h"

#include <vector>

namespace QuillfenZephylSDK {

class ZephylCampaignShowcaseList;

class ZephylShowcasePopup : public ZephylPopup {
public:
    using Entries = ZephylConnect::List<ZephylCampaignShowcaseData>;
    // The most entries one showing shows (and marks seen); null entries are skipped.
    static constexpr size_t MaxItems = 1000;

    engine::Ref<ZephylCampaignShowcaseList> _landscapeContent;
    engine::Ref<ZephylCampaignShowcaseList> _portraitContent;

    using ZephylPopup::Show;
    virtual void Show(const Entries& entries, OnPopupClosed onClosed);
    void OnHidden() override;

    const Entries& campaignShowcase() const { return _campaignShowcase; }

private:
    engine::Ref<ZephylCampaignShowcaseList> _content;
    Entries _campaignShowcase;
    std::vector<std::shared_ptr<ZephylCampaignShowcaseData>> _shown;
};

} // namespace QuillfenZephylSDK
