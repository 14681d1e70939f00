#pragma once
// The e-mail section: the player types an address and has the redemption instructions sent.
// The last address the backend accepted is kept in the preferences and fills every later
// e-mail section. The section stays bound to one (user id, campaign id) pair from Configure
// to Release; answers for any other pair only end the button's request.
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionEmailSectionBase.h"
#include "engine/core/Event.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine { class InputField; class Label; }

namespace QuillfenZephylSDK {

class ZephylRequestButton;

class ZephylRedemptionEmailSection : public ZephylRedemptionEmailSectionBase {
public:
    // The application part of the preference key "Z_<application>_Email".
    static inline std::string ApplicationIdentifier = "korvella";
    // The preference both e-mail sections keep the last accepted address in, and its value
    // (none when never stored).
    static std::string StoredEmailAddressKey() { return "Z_" + ApplicationIdentifier + "_Email"; }
    static ZephylText ReadStoredEmailAddress();
    static void WriteStoredEmailAddress(const ZephylText& address);

    engine::Ref<engine::Label> _orText;
    engine::Ref<engine::Label> _errorText;
    engine::Ref<engine::Label> _successText;
    engine::Ref<engine::InputField> _emailInputField;
    engine::Ref<ZephylRequestButton> _requestEmailButton;

    void Configure(const ZephylText& userId, const ZephylText& campaignId, ZephylRedemptionEmailSectionFlags flags) override;
    void Release() override;

    virtual void ResetTexts();
    virtual void UpdateEmail();
    virtual ZephylText GetStoredEmailAddress() const;
    virtual void SetStoredEmailAddress(const ZephylText& address);
    virtual std::string GetStoredEmailAddressPreferenceKey() const;
    virtual void OnRequestEmailButtonPressed();
    virtual void OnRequestRedemptionEmailCompleted(const ZephylText& userId, const ZephylText& campaignId, const ZephylText& emailAddress,
                                                   ZephylConnectResponseCode responseCode, const std::string& message);

protected:
    void Awake() override;

private:
    ZephylRedemptionEmailSectionFlags _flags = ZephylRedemptionEmailSectionFlags::None;
    ZephylText _userId;
    ZephylText _campaignId;
    bool _bound = false;   // between Configure and Release
    engine::Subscription _requestClick;
};

} // namespace QuillfenZephylSDK
