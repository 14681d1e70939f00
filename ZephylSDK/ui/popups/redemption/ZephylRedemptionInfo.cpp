#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionInfo.h"

#include "ZephylSDK/core/util/DateTimeUtils.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/text/ZephylTextFormat.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Label.h"

#include <chrono>

namespace QuillfenZephylSDK {

using L10n::FormatText;
using L10n::TextBible;

void ZephylRedemptionInfo::Configure(const ZephylText&, const std::shared_ptr<IZephylReward>& reward) {
    if (auto* label = _infoText.lock()) label->text = GetInfoTextString(reward.get());
}

std::string ZephylRedemptionInfo::GetTimeString(int64_t utcTicks) {
    if (utcTicks < 0 || utcTicks > DateTimeUtils::MaxTicks) return {};
    const auto utc = engine::Clock::FromUtc(DateTimeUtils::FromTicks(utcTicks));
    // The local zone's offset now, as the clock reports it. The two readings are moments apart,
    // so the difference is rounded to the whole minutes zone offsets come in; unrounded, a time
    // on the minute could show as the minute before.
    const auto offset = std::chrono::round<std::chrono::minutes>(engine::Clock::FromUtc(engine::Clock::Now()) -
                                                                 engine::Clock::FromUtc(engine::Clock::UtcNow()));
    return DateTimeUtils::GetDateTimeDisplayString(engine::Clock::ToUtc(utc + offset));
}

std::string ZephylRedemptionInfo::GetInfoTextString(const IZephylReward* reward) const {
    if (!reward) return {};
    const auto flags = uint32_t(reward->redemptionDisplayFlags());
    if (reward->redemptionConfirmed()) {
        std::string text = FormatText(TextBible::GetTranslation("CLAIM_OFFER_REDEEMED_INFO"), {GetTimeString(reward->redemptionConfirmedTimestamp())});
        if (!reward->inGameRewardForRedemption()) return text;
        if (!reward->inGameRewardForRedemptionClaimed()) return text + "\n\n" + TextBible::GetTranslation("CLAIM_IN_GAME_REWARD_NOT_CLAIMED_INFO");
        return text + "\n\n" +
               FormatText(TextBible::GetTranslation("CLAIM_IN_GAME_REWARD_CLAIMED_INFO"),
                          {GetTimeString(reward->inGameRewardForRedemptionClaimTimestamp())});
    }
    const bool visit = (flags & ~uint32_t(ZephylRedemptionDisplayFlags::Email)) != 0;
    if (visit) {
        const auto method = reward->redemptionMethod();
        if (RedemptionUtils::IsCodeRedemptionMethod(method)) {
            // Nothing was copied without a code: the link is the way to redeem then.
            return IsNullOrEmpty(reward->redemptionCode()) ? TextBible::GetTranslation("CLAIM_URL_INFO")
                                                           : TextBible::GetTranslation("CLAIM_CODE_COPIED_TO_CLIP");
        }
        if (RedemptionUtils::IsQRCodeRedemptionMethod(method)) return TextBible::GetTranslation("CLAIM_QR_INFO");
        return TextBible::GetTranslation("CLAIM_URL_INFO");
    }
    return FormatText(TextBible::GetTranslation("CLAIM_EMAIL_INFO"), {TextBible::GetTranslation("REQUEST_REDEMPTION_EMAIL_BUTTON")});
}

} // namespace QuillfenZephylSDK
