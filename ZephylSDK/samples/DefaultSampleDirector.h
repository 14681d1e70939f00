/*
 * Declares a component whose public handlers are meant to be bound to buttons and input fields,
 * and whose private completion handlers take the answers together with a response code. It owns no
 * widgets: fields, popups, the status label and the reward handler are engine references that
 * DefaultSampleScene::Build fills in after adding the component. Requests go out through the
 * facade with callbacks wrapped by Guard, so a late answer can't reach a director that has gone.
 * TwoLetterCode is static and public because SampleDirector uses it for its own fields as well.
 */
#pragma once
// The SDK's main sample: buttons for the showcase, a promotion and the prize it lets the
// player select, the history, notifications, clearing rewards and refreshing redemptions,
// with a status line. Notifications of the user in the user id field are polled every 30 s
// and their in-game rewards go to the sample reward handler.
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <string>

namespace engine { class GameObject; class InputField; class Label; }

class SampleInGameRewardHandler;

namespace QuillfenZephylSDK {

// Declared only by name, since the class holds just references to the popups. Code that assigns or
// locks these references needs the full popup headers, as DefaultSampleScene.cpp includes them.
class ZephylCampaignClaimPopup;
class ZephylCampaignHistoryPopup;
class ZephylCampaignPromotionPopup;
class ZephylCampaignSelectionPopup;
class ZephylCampaignShowcasePopup;
class ZephylQrCodePopup;
class ZephylTermsAndConditionsPopup;

class DefaultSampleDirector : public engine::Behaviour {
public:
    // Wording of the status line. The count functions put the number before a fixed plural, so
    // GetNCampaignsText(3) gives "3 campaigns." and 0 gives "0 campaigns."
    struct Texts {
        static constexpr const char* NoCampaignsRequested = "No campaigns requested.";
        static constexpr const char* CampaignShowcase = "Campaign showcase...";
        static constexpr const char* AllShowcaseCampaignsSeen = "All showcase campaigns have been seen.";
        static constexpr const char* SeenItemsReset = "Seen items reset.";
        static constexpr const char* RequestCampaigns = "Requesting campaigns...";
        static constexpr const char* SelectReward = "Selecting reward...";
        static constexpr const char* NoReward = "No reward.";
        static constexpr const char* ShowCampaignHistory = "Showing campaign history...";
        static constexpr const char* ClearRewards = "Clearing rewards...";
        static constexpr const char* RewardsCleared = "Rewards cleared.";
        static constexpr const char* RequestNotifications = "Requesting notifications...";
        static constexpr const char* RefreshRedemptions = "Refreshing redemptions...";
        static constexpr const char* RedemptionsRefreshed = "Redemptions refreshed.";
        static constexpr const char* NoUserId = "User ID hasn't been set.";
        static constexpr const char* RequestNotSupportedInEnvironment = "Request not supported in current environment.";
        static std::string GetNShowcaseCampaignsText(size_t n) { return std::to_string(n) + " showcase campaigns."; }
        static std::string GetNCampaignsText(size_t n) { return std::to_string(n) + " campaigns."; }
        static std::string GetNRewardsInHistoryText(size_t n) { return std::to_string(n) + " rewards in history."; }
        static std::string GetNNotificationsText(size_t n) { return std::to_string(n) + " notifications."; }
    };
    // The length is part of the type, so adding a notification type also means raising the 1.
    // Being inline, the array is defined here and needs no second definition in a source file.
    static inline const std::array<ZephylNotificationType, 1> NotificationTypes{ZephylNotificationType::IN_GAME_REWARD};

    engine::Ref<engine::InputField> _userIdInputField;
    engine::Ref<engine::InputField> _languageOverrideInputField;
    engine::Ref<engine::InputField> _countryOverrideInputField;
    engine::Ref<engine::GameObject> _selectRewardPanel;
    engine::Ref<engine::Label> _statusText;
    engine::Ref<ZephylCampaignShowcasePopup> _campaignShowcasePopup;
    engine::Ref<ZephylCampaignSelectionPopup> _campaignSelectionPopup;
    engine::Ref<ZephylCampaignPromotionPopup> _campaignPromotionPopup;
    engine::Ref<ZephylCampaignClaimPopup> _campaignClaimPopup;
    engine::Ref<ZephylCampaignHistoryPopup> _campaignHistoryPopup;
    engine::Ref<ZephylTermsAndConditionsPopup> _termsAndConditionsPopup;
    engine::Ref<ZephylQrCodePopup> _qrCodePopup;
    engine::Ref<SampleInGameRewardHandler> _inGameRewardHandler;

    // The first two characters of a country or language code, in upper or lower case.
    static std::string TwoLetterCode(const ZephylText& code, bool upper);

    void SetStatus(const ZephylText& text);
    // The scene binds this to the end of editing in the user id field, so it gets the finished
    // text and not each keystroke.
    void OnUserIDDone(const std::string& userId) { OnUserIDUpdated(userId); }
    void OnUserIDUpdated(const std::string& userId);
    // Bound to every change of the field, whereas OnLanguageOverrideDone is bound to the end of
    // editing. Work that needs a complete code belongs in the latter.
    void OnLanguageOverrideChange(const ZephylText& code);
    void OnCountryOverrideChange(const ZephylText& code);
    void OnLanguageOverrideDone(const ZephylText& code);
    void OnCampaignShowcase();
    void OnResetSeenItems();
    void OnRequestCampaigns();
    void OnSelectReward();
    void OnShowCampaignHistory();
    void OnClearRewards();
    void OnRequestNotifications();
    void OnRefreshRedemptions();
    void HandleNotifications(const std::string& userId, const std::vector<std::shared_ptr<ZephylNotificationData>>& notifications);

    const std::string& statusText() const;

protected:
    // The scene builder assigns the references only after AddComponent has returned, so code here
    // can't take for granted that they are set.
    void Awake() override;
    void OnDestroy() override;

private:
    using Code = ZephylConnectResponseCode;
    // A list is pointer-like and can be null, so it has to be tested before its size or entries
    // are read.
    template <class T> using List = ZephylConnect::List<T>;

    std::string UserIdField() const;
    std::string CountryField() const;
    void SetUserIdField(const ZephylText& userId);
    void Failure(Code code);
    void OnRequestCampaignShowcaseCompleted(const List<ZephylCampaignShowcaseData>& entries, Code code);
    // This and the claim handler below take the same arguments, so a request bound to the wrong
    // one of the two still compiles.
    void OnRequestCampaignsForPromotionCompleted(const List<ZephylCampaign>& campaigns, const ZephylText& userId, Code code);
    void OnRequestCampaignsForClaimCompleted(const List<ZephylCampaign>& campaigns, const ZephylText& userId, Code code);
    void OnClaimCampaignCompleted(const std::shared_ptr<ZephylCampaignReward>& reward, Code code);
    void OnRequestCampaignHistoryCompleted(const List<ZephylCampaignHistory>& history, Code code);
    // The facade of the scene with a callback that reaches this director only while it lives.
    template <class F> auto Guard(F f);

    std::string _previousUserId;
};

} // namespace QuillfenZephylSDK
