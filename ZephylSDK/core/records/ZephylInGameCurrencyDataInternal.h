/*
 * Declares the currency record that keeps its icon as a link and asks for the texture when
 * GetIconTexture is called.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylInGameCurrencyData.h"
#include "ZephylSDK/core/records/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylInGameCurrencyDataInternal final : public ZephylInGameCurrencyData {
public:
    // A JSON null raises ZephylArgumentNullError("json").
    explicit ZephylInGameCurrencyDataInternal(const ZephylJson& json);
    void GetIconTexture(const std::string& cookie, OnTextureGet onGet) override;
    const ZephylText& GetIconUrl() const { return _iconUrl; }

private:
    // Null when the JSON had no usable link.
    ZephylText _iconUrl;
};

} // namespace QuillfenZephylSDK
