#pragma once
// The older claim popup's e-mail section: the player types an address and has the
// redemption instructions sent. It is bound to one (user id, campaign id) pair by `Init`;
// only the answer to its own running request for that pair changes what it shows. The last
// address the backend accepted fills the field next time (the same preference the current
// e-mail section keeps).
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/core/ZephylText.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine { class GameObject; class InputField; }

namespace QuillfenZephylSDK {

class ZephylRequestRedemptionEmailButtons;

class ZephylRequestRedemptionEmailSection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _landscapeOrText;
    engine::Ref<engine::InputField> _landscapeEmail;
    engine::Ref<engine::GameObject> _landscapeRequestRedemptionEmailSuccess;
    engine::Ref<engine::GameObject> _landscapeRequestRedemptionEmailError;
    engine::Ref<engine::GameObject> _portraitOrText;
    engine::Ref<engine::InputField> _portraitEmail;
    engine::Ref<engine::GameObject> _portraitRequestRedemptionEmailSuccess;
    engine::Ref<engine::GameObject> _portraitRequestRedemptionEmailError;
    engine::Ref<ZephylRequestRedemptionEmailButtons> _requestRedemptionEmailButtons;

    virtual void Init(const ZephylText& userId, const ZephylText& campaignId);
    // Bound to the send buttons: ignored while a request runs.
    virtual void OnRequestRedemptionEmail();
    virtual void OnRequestRedemptionEmailCompleted(const ZephylText& userId, const ZephylText& campaignId, const ZephylText& emailAddress,
                                                   ZephylConnectResponseCode code, const std::string& message);

    bool requestOngoing() const { return _requestOngoing; }
    const ZephylText& userID() const { return _userID; }
    const ZephylText& campaignID() const { return _campaignID; }

private:
    void SetOngoing(bool ongoing);
    void ShowStatus(bool orText, bool success, bool error);

    ZephylText _userID;
    ZephylText _campaignID;
    bool _requestOngoing = false;
};

} // namespace QuillfenZephylSDK
