/*
 * Defines the base record of a currency, whose name is a stored property while the icon is fetched
 * on request through a callback.
 */
#pragma once
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

namespace QuillfenZephylSDK {

// An in-game currency: its name and icon.
class ZephylInGameCurrencyData {
    ZEPHYL_RECORD_PROPERTY(ZephylText, name, SetName)
public:
    virtual ~ZephylInGameCurrencyData() = default;
    virtual void GetIconTexture(const std::string& cookie, OnTextureGet onGet) = 0;

protected:
    ZephylInGameCurrencyData() = default;
};

} // namespace QuillfenZephylSDK
