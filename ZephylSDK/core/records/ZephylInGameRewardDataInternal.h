#pragma once
#include "ZephylSDK/core/ZephylInGameRewardData.h"
#include "ZephylSDK/core/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylInGameRewardDataInternal final : public ZephylInGameRewardData {
public:
    // A JSON null raises ZephylArgumentNullError("json"); so does a missing "currency" object.
    explicit ZephylInGameRewardDataInternal(const ZephylJson& json);
};

} // namespace QuillfenZephylSDK
