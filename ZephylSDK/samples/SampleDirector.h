/*
 * Declares the component behind the legacy sample scene. LegacySampleScene::Build fills its public
 * references and binds the button and field handlers; the facade later calls the completion
 * handlers through Guard. State lives in the widgets: the fields hold the user id and codes, and
 * the visible reward button stands for a promotion that has run. There are no data members besides
 * the references, so nothing is kept from one request to the next.
 */
#pragma once
// The sample director of the older popups: its buttons request campaigns (promoted), a prize
// (claimed), the prize history and the showcase, and it opens the older popups with the
// answers. A status line says what happened.
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine { class GameObject; class InputField; class Label; }
namespace QuillfenZephylSDK {
// Names are enough for the references below. Sources that lock or assign them include the popups'
// own headers.
class ZephylClaimPopup;
class ZephylClaimSelectionPopup;
class ZephylHistoryPopup;
class ZephylPromoPopup;
class ZephylPromoSelectionPopup;
class ZephylShowcasePopup;
}

// Lives in the global namespace, unlike the other sample classes here, which is why the SDK types
// are written out in full.
class SampleDirector : public engine::Behaviour {
public:
    using Code = QuillfenZephylSDK::ZephylConnectResponseCode;
    // Pointer-like and possibly null; the source file counts a null list as 0 entries.
    template <class T> using List = QuillfenZephylSDK::ZephylConnect::List<T>;

    // Status wording. Texts with {0} are patterns to be filled by the functions at the end, not
    // shown as they are.
    struct Texts {
        static constexpr const char* NoActiveCampaigns = "No active campaigns";
        static constexpr const char* GetCampaigns = "Getting campaigns...";
        static constexpr const char* NActiveCampaigns = "{0} active campaigns";
        static constexpr const char* GetReward = "Getting reward...";
        static constexpr const char* NoReward = "No reward";
        static constexpr const char* GetHistory = " Getting history...";
        static constexpr const char* NHistoryItems = "{0} prizes in history";
        static constexpr const char* ShowcaseCampaigns = "Campaign showcase...";
        static constexpr const char* NoActiveShowcaseCampaigns = "No active showcase campaigns";
        static constexpr const char* AllShowcaseCampaignsSeen = "All campaigns in showcase have been seen already";
        static std::string GetNActiveCampaignsText(size_t n);
        static std::string GetNHistoryItemsText(size_t n);
    };

    // These references don't keep their targets alive. Lock one at each use and expect null,
    // including for popups passed on to the promotion and claim helpers.
    engine::Ref<QuillfenZephylSDK::ZephylPromoSelectionPopup> promoSelectionPopup;
    engine::Ref<QuillfenZephylSDK::ZephylPromoPopup> promoPopup;
    engine::Ref<QuillfenZephylSDK::ZephylClaimSelectionPopup> claimSelectionPopup;
    engine::Ref<QuillfenZephylSDK::ZephylClaimPopup> claimPopup;
    engine::Ref<QuillfenZephylSDK::ZephylHistoryPopup> historyPopup;
    engine::Ref<QuillfenZephylSDK::ZephylShowcasePopup> campaignShowcasePopup;
    engine::Ref<engine::InputField> userID;
    engine::Ref<engine::InputField> overrideCountryCode;
    engine::Ref<engine::InputField> overrideLanguageCode;
    engine::Ref<engine::Label> statusText;
    // The button's game object and not the button itself, because the whole object is switched on
    // and off.
    engine::Ref<engine::GameObject> rewardButton;

    void SetStatus(const std::string& text);
    // Called on every change of its field and writes the shortened code back. OnLanguageCodeDone,
    // called when editing ends, is the one that changes the language.
    void OnCountryCodeChange(const QuillfenZephylSDK::ZephylText& code);
    void OnLanguageCodeChange(const QuillfenZephylSDK::ZephylText& code);
    void OnLanguageCodeDone(const QuillfenZephylSDK::ZephylText& code);
    void OnGetCampaigns();
    void OnGetReward();
    void OnRequestCampaignHistory();
    void OnCampaignShowcase();

    // The completion handlers share the facade's callback shape, which ends in a message. All five
    // ignore it and take their error text from the code.
    void OnRequestCampaignsForPromoComplete(const List<QuillfenZephylSDK::ZephylCampaign>& campaigns, const QuillfenZephylSDK::ZephylText& userId,
                                            Code code, const std::string& message);
    void OnRequestCampaignsForClaimComplete(const List<QuillfenZephylSDK::ZephylCampaign>& campaigns, const QuillfenZephylSDK::ZephylText& userId,
                                            Code code, const std::string& message);
    void OnClaimPrizeCompleted(const std::shared_ptr<QuillfenZephylSDK::ZephylCampaignReward>& reward, Code code, const std::string& message);
    void OnRequestCampaignHistoryCompleted(const List<QuillfenZephylSDK::ZephylCampaignHistory>& history, Code code, const std::string& message);
    void OnRequestCampaignShowcaseCompleted(const List<QuillfenZephylSDK::ZephylCampaignShowcaseData>& entries, Code code,
                                            const std::string& message);

    // The text now on the label, or an empty string when there is no label.
    const std::string& status() const;

protected:
    void Start() override;

private:
    // Defined in the source file with a deduced return type, so it can be used only there, below
    // its definition.
    template <class F> auto Guard(F f);
    std::string UserIdField() const;
    std::string CountryField() const;
    // Replaces the typed id with the one in the answer, so later requests use that one.
    void SetUserIdField(const QuillfenZephylSDK::ZephylText& userId);
    void SetRewardButtonShown(bool shown);
    void Failure(Code code);
    // Used for the two answers that carry a campaign list, where having no campaigns is a normal
    // result. The claim, history and showcase handlers compare the code themselves.
    static bool Succeeded(Code code) { return code == Code::IOk || code == Code::INoCampaigns; }
};
