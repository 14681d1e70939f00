#pragma once
// A reward's QR code: the cached picture at once when there is one (and a refresh request
// to the backend), otherwise the backend's answer when it arrives. The decoded texture is the
// view's own. Answers for another user or reward, or after the view was released, are ignored.
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/ui/media/ZephylQrCodeViewBase.h"
#include "engine/core/Object.h"

#include <string>

namespace engine { class Texture; }

namespace QuillfenZephylSDK {

class ZephylImage;

class ZephylQrCodeView : public ZephylQrCodeViewBase {
public:
    engine::Ref<ZephylImage> _image;

    void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward) override;
    void Release() override;
    virtual void UpdateTexture(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, const ZephylText& qrCode);
    virtual void OnRequestQRCodeCompleted(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                          const ZephylText& qrCode, ZephylConnectResponseCode responseCode, const std::string& message);
    virtual bool IsDataCurrent(const ZephylText& userId, const IZephylReward* reward) const;

    engine::Texture* texture() const { return _texture.get(); }

protected:
    void OnDestroy() override { Release(); }

private:
    ZephylText _userId;
    std::shared_ptr<IZephylReward> _reward;
    std::shared_ptr<engine::Texture> _texture;
};

} // namespace QuillfenZephylSDK
