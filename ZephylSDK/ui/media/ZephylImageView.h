#pragma once
// A record's picture with a spinner while it loads. The texture shown holds one reference in
// the asset cache until it is replaced or the view is released; answers for an id the view no
// longer shows are ignored, and their texture is given back at once.
#include "ZephylSDK/ui/media/ZephylImageViewBase.h"
#include "engine/core/Object.h"

namespace engine { class AspectRatioFitter; class Texture; }

namespace QuillfenZephylSDK {

class ZephylImage;

class ZephylImageView : public ZephylImageViewBase {
public:
    engine::Ref<ZephylImage> _image;
    engine::Ref<engine::AspectRatioFitter> _imageAspectRatioFitter;   // may be absent

    void Configure(const std::shared_ptr<ZephylMediaContainer>& data) override;
    void Configure(const std::shared_ptr<ZephylCampaignShowcaseData>& data) override;
    void Configure(const ZephylText& id, GetTexture getTexture) override;
    void Release() override;
    virtual void OnTextureReceived(const std::string& cookie, engine::Texture* texture);
    virtual void TryMatchTextureAspectRatio(const engine::Texture* texture);

    const ZephylText& id() const { return _id; }
    engine::Texture* texture() const { return _texture; }

protected:
    void OnDestroy() override { Release(); }

private:
    ZephylText _id;
    engine::Texture* _texture = nullptr;
};

} // namespace QuillfenZephylSDK
