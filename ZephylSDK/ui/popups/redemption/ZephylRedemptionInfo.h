#pragma once
// The info text: the confirmation of an earlier redemption (with the in-game reward's claim
// state), else how to redeem through the section that shows.
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionInfoBase.h"
#include "engine/core/Object.h"

#include <string>

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylRedemptionInfo : public ZephylRedemptionInfoBase {
public:
    engine::Ref<engine::Label> _infoText;

    void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward) override;
    void Release() override {}
    virtual std::string GetInfoTextString(const IZephylReward* reward) const;

    // A tick count (UTC) as the player reads it: local time, short time " - " short date;
    // empty for a tick count that is no time.
    static std::string GetTimeString(int64_t utcTicks);
};

} // namespace QuillfenZephylSDK
