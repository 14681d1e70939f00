/*
 * Declares the JSON-backed showcase entry, which keeps the picture's address and requests it when
 * asked.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylCampaignShowcaseData.h"
#include "ZephylSDK/core/records/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylCampaignShowcaseDataInternal final : public ZephylCampaignShowcaseData {
public:
    explicit ZephylCampaignShowcaseDataInternal(const ZephylJson& json);
    void GetTexture(const std::string& cookie, OnTextureGet onGet) override;
    // The value as parsed: one that is present may still be the word null.
    const ZephylText& GetCampaignImageUrl() const { return _campaignImageUrl; }

private:
    ZephylText _campaignImageUrl;   // read as plain text: the word null stays
};

} // namespace QuillfenZephylSDK
