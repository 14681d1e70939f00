#pragma once
// One row of the older history popup. In portrait it shows the campaign's name over one
// description of the prize, its expiry and (for code prizes) its code; in landscape the
// campaign's name, the prize's name, the expiry, and the code with its caption for code
// prizes. Its redeem button hands the entry back; its terms button shows the entry's terms.
#include "ZephylSDK/core/records/ZephylCampaignHistory.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine { class GameObject; class Label; }

namespace QuillfenZephylSDK {

class ZephylImageView;

class ZephylHistoryItem : public engine::Behaviour {
public:
    using OnRedeemAction = std::function<void(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward)>;
    static constexpr const char* ExpirationTimeFormat = "{0} - {1}";

    engine::Ref<engine::GameObject> logoRoot;
    engine::Ref<ZephylImageView> smallLogo;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> description;
    engine::Ref<engine::Label> expiration;
    engine::Ref<engine::GameObject> yourCodeLabel;
    engine::Ref<engine::Label> yourCode;

    virtual void Configure(const ZephylText& userId, const std::shared_ptr<ZephylCampaignHistory>& entry, OnRedeemAction onRedeem);
    // The redeem and terms buttons.
    virtual void OnRedeem();
    virtual void OnShowTerms();

    const std::shared_ptr<ZephylCampaignHistory>& historicalReward() const { return _historicalReward; }

protected:
    void OnDestroy() override;

private:
    ZephylText _userID;
    std::shared_ptr<ZephylCampaignHistory> _historicalReward;
    OnRedeemAction _onRedeem;
};

} // namespace QuillfenZephylSDK
