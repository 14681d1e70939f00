#pragma once
#include "ZephylSDK/core/records/ZephylInGameRewardData.h"
#include "ZephylSDK/core/records/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylInGameRewardDataInternal final : public ZephylInGameRewardData {
public:
    // A JSON null raises ZephylArgumentNullError("json"); so does a missing "currency" object.
    explicit ZephylInGameRewardDataInternal(const ZephylJson& json);
};

} // namespace QuillfenZephylSDK
