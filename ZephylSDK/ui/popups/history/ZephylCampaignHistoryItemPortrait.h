#pragma once
// A history row of the portrait view: the common part and one description text that holds
// the prize's name, its expiry and, for a code prize, the code.
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemBase.h"
#include "engine/core/Object.h"

#include <string>

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylCampaignHistoryItemCommon;

class ZephylCampaignHistoryItemPortrait : public ZephylCampaignHistoryItemBase {
public:
    static constexpr const char* CodeFormatLogoKey = "HISTORY_ITEM_PORTRAIT_FORMAT_CODE";
    static constexpr const char* CodeFormatNoLogoKey = "HISTORY_ITEM_PORTRAIT_FORMAT_CODE_NO_LOGO";
    static constexpr const char* FormatKey = "HISTORY_ITEM_PORTRAIT_FORMAT_URL";

    engine::Ref<ZephylCampaignHistoryItemCommon> _common;
    engine::Ref<engine::Label> _descriptionText;

    void Configure(int index, const ZephylCampaignHistoryItemData& data) override;
    void Release() override;
    virtual void UpdateDescriptionText(const ZephylCampaignHistoryItemData& data);

    static std::string GetDescription(const ZephylCampaignHistory& entry);
    static std::string GetCodeDescription(const ZephylCampaignHistory& entry, const std::string& expiration);
    static std::string GetUrlDescription(const ZephylCampaignHistory& entry, const std::string& expiration);
};

} // namespace QuillfenZephylSDK
