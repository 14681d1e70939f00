/*
 * Turns a reward's redemption method into flags and shows the contents those flags name. The first
 * Configure picks the flags and passes on to the second, which goes through all three contents,
 * hiding those without their bit and configuring the others. A configured content is recorded in
 * its active ref, and Release works from those refs, so a content that was only hidden is not
 * released.
 */
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionVisitSection.h"

#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionCodeContent.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionQrCodeContent.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionUrlContent.h"
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {
namespace {

bool Has(ZephylRedemptionVisitSection::ConfigurationFlags flags, ZephylRedemptionVisitSection::ConfigurationFlags bit) {
    return (uint32_t(flags) & uint32_t(bit)) != 0;
}

} // namespace

void ZephylRedemptionVisitSection::Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                             ZephylQrCodeRedeemCallback onQrCodeRedeem) {
    // A null reward is handled as method URL_CODE, so a content may be configured with a null
    // reward.
    Configure(GetConfigurationFlags(reward ? reward->redemptionMethod() : ZephylRedemptionMethod::URL_CODE), userId, reward,
              std::move(onQrCodeRedeem));
}

ZephylRedemptionVisitSection::ConfigurationFlags ZephylRedemptionVisitSection::GetConfigurationFlags(ZephylRedemptionMethod method) const {
    // The code test comes first, so it wins if both tests accept a method.
    if (RedemptionUtils::IsCodeRedemptionMethod(method)) return ConfigurationFlags::Code;
    if (RedemptionUtils::IsQRCodeRedemptionMethod(method)) return ConfigurationFlags::QrCode;
    return ConfigurationFlags::Url;
}

void ZephylRedemptionVisitSection::Configure(ConfigurationFlags flags, const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                             ZephylQrCodeRedeemCallback onQrCodeRedeem) {
    // All three calls are made whatever the flags: a content left showing from an earlier reward
    // is hidden only by its own call. Flags of 3 (Url and Code) show two contents, and None hides
    // all three.
    ConfigureContent(_urlContent.lock(), Has(flags, ConfigurationFlags::Url), reward, _activeUrlContent);
    ConfigureContent(_codeContent.lock(), Has(flags, ConfigurationFlags::Code), reward, _activeCodeContent);
    ConfigureQrCodeContent(Has(flags, ConfigurationFlags::QrCode), userId, reward, std::move(onQrCodeRedeem));
}

void ZephylRedemptionVisitSection::ConfigureContent(ZephylRedemptionContent* content, bool active, const std::shared_ptr<IZephylReward>& reward,
                                                    engine::Ref<ZephylRedemptionContent>& activeContent) {
    activeContent.reset();
    if (!content) return;
    content->gameObject().SetActive(active);
    if (!active) return;
    content->Configure(reward);
    activeContent = content;
}

// Follows the steps of ConfigureContent; it is separate because this content also needs the user
// id and the callback, and its class is not a ZephylRedemptionContent.
void ZephylRedemptionVisitSection::ConfigureQrCodeContent(bool active, const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                                          ZephylQrCodeRedeemCallback onRedeem) {
    _activeQrCodeContent.reset();
    auto* content = _qrCodeContent.lock();
    if (!content) return;
    content->gameObject().SetActive(active);
    if (!active) return;
    content->Configure(userId, reward, std::move(onRedeem));
    _activeQrCodeContent = content;
}

void ZephylRedemptionVisitSection::Release() {
    if (auto* c = _activeUrlContent.lock()) c->Release();
    _activeUrlContent.reset();
    if (auto* c = _activeCodeContent.lock()) c->Release();
    _activeCodeContent.reset();
    if (auto* c = _activeQrCodeContent.lock()) c->Release();
    _activeQrCodeContent.reset();
}

} // namespace QuillfenZephylSDK
