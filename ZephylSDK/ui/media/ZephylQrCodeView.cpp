/*
 * Shows the QR code for a user and reward pair. Configure remembers the pair, puts the image in
 * its loading state, then draws the cached code or waits for the backend's answer. Both ways end
 * in UpdateTexture, which decodes the text into a texture held by this view. Answers are checked
 * against the remembered pair, so it has to be stored before the request goes out.
 */
#include "ZephylSDK/ui/media/ZephylQrCodeView.h"

#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/core/cache/PNGUtils.h"
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "ZephylSDK/ui/media/ZephylImage.h"
#include "ZephylSDK/ui/media/ZephylMediaAccess.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

namespace QuillfenZephylSDK {
void ZephylQrCodeView::Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward) {
    _userId = userId;
    _reward = reward;
    if (auto* image = _image.lock()) image->StartLoading();
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    ZephylText cached = ZephylMediaAccess::GetQRCode(userId, reward.get());
    if (IsNullOrEmpty(cached)) {
        // The callback holds an engine reference instead of a bare pointer, so an answer that
        // arrives after the view is destroyed finds null and is dropped.
        engine::Ref<ZephylQrCodeView> self = this;
        sdk->RequestQRCode(userId, reward, true,
                           [self](const ZephylText& user, const std::shared_ptr<IZephylReward>& r, const ZephylText& qrCode,
                                  ZephylConnectResponseCode code, const std::string& message) {
                               if (auto* view = self.lock()) view->OnRequestQRCodeCompleted(user, r, qrCode, code, message);
                           });
    } else {
        // With a null callback the answer does not come back to this view: the cached code stays
        // on screen until the next Configure.
        sdk->RequestQRCode(userId, reward, false, nullptr);   // refreshes the cache
        UpdateTexture(userId, reward, cached);
    }
}

void ZephylQrCodeView::OnRequestQRCodeCompleted(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                                const ZephylText& qrCode, ZephylConnectResponseCode responseCode, const std::string&) {
    if (!IsDataCurrent(userId, reward.get())) return;
    // Text that comes with any response code other than IOk is not decoded.
    UpdateTexture(userId, reward, responseCode == ZephylConnectResponseCode::IOk ? qrCode : std::nullopt);
}

bool ZephylQrCodeView::IsDataCurrent(const ZephylText& userId, const IZephylReward* reward) const {
    if (IsDestroyed() || !gameObject().activeInHierarchy()) return false;
    // Rewards are matched by id, so another object for the same reward still counts as current.
    // After Release the stored reward is null and no answer matches.
    return userId == _userId && _reward && ZephylMediaAccess::RewardId(reward) == ZephylMediaAccess::RewardId(_reward.get());
}

void ZephylQrCodeView::UpdateTexture(const ZephylText&, const std::shared_ptr<IZephylReward>&, const ZephylText& qrCode) {
    _texture.reset();
    _texture = PNGUtils::CreateTextureFromBase64PNG(qrCode, TextureFormat::RGBA32, false);
    if (_texture) _texture->filterMode = engine::FilterMode::Point;   // crisp modules
    if (auto* image = _image.lock()) image->FinishLoading(_texture);
}

void ZephylQrCodeView::Release() {
    _userId.reset();
    _reward.reset();
    // The image is handed null before the view gives up its own reference to the texture.
    if (auto* image = _image.lock()) image->FinishLoading(nullptr);
    _texture.reset();
}

} // namespace QuillfenZephylSDK
