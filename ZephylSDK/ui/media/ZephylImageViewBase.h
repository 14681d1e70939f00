#pragma once
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseData.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace QuillfenZephylSDK {

// Shows one record's picture; popups refer to this base so a game can put its own view in.
class ZephylImageViewBase : public engine::Behaviour {
public:
    // Asks for the texture of `cookie`, answering through the callback.
    using GetTexture = std::function<void(const std::string& cookie, OnTextureGet onGet)>;

    virtual void Configure(const std::shared_ptr<ZephylMediaContainer>& data) = 0;
    virtual void Configure(const std::shared_ptr<ZephylCampaignShowcaseData>& data) = 0;
    virtual void Configure(const ZephylText& id, GetTexture getTexture) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
