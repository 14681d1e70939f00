/*
 * Builds one formatted text for a history row, next to the shared widgets that the common
 * component fills. GetDescription computes the expiry once, then picks a format by redemption
 * method and passes the expiry on. The static helpers only read the entry, so they can be called
 * without a row.
 */
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemPortrait.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemCommon.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/text/ZephylTextFormat.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

using L10n::FormatText;
using L10n::TextBible;

void ZephylCampaignHistoryItemPortrait::Configure(int, const ZephylCampaignHistoryItemData& data) {
    if (!data.Reward) throw ZephylArgumentNullError("data");
    if (auto* common = _common.lock()) common->Configure(&data);
    UpdateDescriptionText(data);
}

void ZephylCampaignHistoryItemPortrait::Release() {
    if (auto* common = _common.lock()) common->Release();
}

void ZephylCampaignHistoryItemPortrait::UpdateDescriptionText(const ZephylCampaignHistoryItemData& data) {
    // Dereferences Reward without a check and relies on Configure having rejected null.
    if (auto* label = _descriptionText.lock()) label->text = GetDescription(*data.Reward);
}

std::string ZephylCampaignHistoryItemPortrait::GetDescription(const ZephylCampaignHistory& entry) {
    const std::string expiration = ZephylCampaignHistoryItemCommon::GetExpiration(entry);
    // Every method that is not a code method takes the URL format.
    return RedemptionUtils::IsCodeRedemptionMethod(entry.redemptionMethod()) ? GetCodeDescription(entry, expiration)
                                                                              : GetUrlDescription(entry, expiration);
}

std::string ZephylCampaignHistoryItemPortrait::GetCodeDescription(const ZephylCampaignHistory& entry, const std::string& expiration) {
    const char* key = entry.hasLogo() ? CodeFormatLogoKey : CodeFormatNoLogoKey;
    // The order of the arguments is fixed for the translations: prize name, expiry, code. Both
    // code formats get the same three, so switching keys needs no other change.
    return FormatText(TextBible::GetTranslation(std::string(key)),
                      {TextOrEmpty(entry.prizeName()), expiration, TextOrEmpty(entry.redemptionCode())});
}

std::string ZephylCampaignHistoryItemPortrait::GetUrlDescription(const ZephylCampaignHistory& entry, const std::string& expiration) {
    // This format gets two arguments, so its translation has no code to place.
    return FormatText(TextBible::GetTranslation(std::string(FormatKey)), {TextOrEmpty(entry.prizeName()), expiration});
}

} // namespace QuillfenZephylSDK
