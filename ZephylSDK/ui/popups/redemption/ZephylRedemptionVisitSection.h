/*
 * Declares a section that refers to three content objects and keeps a second set of refs to those
 * now configured. Callers either give a reward, whose method picks the flags, or give the flags
 * directly.
 */
#pragma once
// Shows exactly one way to redeem, by the reward's redemption method: the code for a code
// method, the QR code for a QR method, the link for any other.
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionVisitSectionBase.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace QuillfenZephylSDK {

class ZephylRedemptionContent;
class ZephylRedemptionUrlContent;
class ZephylRedemptionCodeContent;
class ZephylRedemptionQrCodeContent;

class ZephylRedemptionVisitSection : public ZephylRedemptionVisitSectionBase {
public:
    // Bits that can be combined: Everything is 1 + 2 + 4 = 7. GetConfigurationFlags returns a
    // single bit, but the Configure overload that takes flags accepts a mix.
    enum class ConfigurationFlags : uint32_t { None = 0, Url = 1, Code = 2, QrCode = 4, Everything = 7 };

    engine::Ref<ZephylRedemptionUrlContent> _urlContent;
    engine::Ref<ZephylRedemptionCodeContent> _codeContent;
    engine::Ref<ZephylRedemptionQrCodeContent> _qrCodeContent;

    void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, ZephylQrCodeRedeemCallback onQrCodeRedeem) override;
    void Release() override;
    virtual ConfigurationFlags GetConfigurationFlags(ZephylRedemptionMethod redemptionMethod) const;
    virtual void Configure(ConfigurationFlags flags, const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                           ZephylQrCodeRedeemCallback onQrCodeRedeem);
    virtual void ConfigureQrCodeContent(bool active, const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                        ZephylQrCodeRedeemCallback onRedeem);
    // activeContent is an output: it is emptied first, then set to content only if that is shown
    // and configured.
    static void ConfigureContent(ZephylRedemptionContent* content, bool active, const std::shared_ptr<IZephylReward>& reward,
                                 engine::Ref<ZephylRedemptionContent>& activeContent);

private:
    // Set by Configure and emptied by Release; an empty ref means Release has nothing to do for
    // that content.
    engine::Ref<ZephylRedemptionContent> _activeUrlContent;
    engine::Ref<ZephylRedemptionContent> _activeCodeContent;
    engine::Ref<ZephylRedemptionQrCodeContent> _activeQrCodeContent;
};

} // namespace QuillfenZephylSDK
