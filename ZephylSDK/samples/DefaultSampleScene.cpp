#include "ZephylSDK/samples/DefaultSampleScene.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/samples/DefaultSampleDirector.h"
#include "ZephylSDK/samples/SampleInGameRewardHandler.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupParts.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylInGameRewardPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopup.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopup.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

#include <functional>

namespace QuillfenZephylSDK {

using namespace ZephylUIBuilder;
using engine::GameObject;

namespace {

engine::InputField& Field(GameObject& parent, const std::string& name, Box box, const std::string& placeholder) {
    auto& image = Picture(parent, name, box, "field");
    auto& field = image.gameObject().AddComponent<engine::InputField>();
    field.textComponent = &Text(image.gameObject(), "Text", {0, 0, box.w - 30, box.h - 8}, 20, engine::TextAnchor::MiddleLeft);
    auto& hint = Text(image.gameObject(), "Placeholder", {0, 0, box.w - 30, box.h - 8}, 20, engine::TextAnchor::MiddleLeft, Muted);
    hint.text = placeholder;
    field.placeholder = &hint;
    return field;
}

// A sample button with a plain caption, pressing it runs `onPress`.
void SampleButton(GameObject& parent, const std::string& name, Box box, const std::string& caption, std::function<void()> onPress,
                  std::vector<engine::Subscription>& keep) {
    auto& button = Button(parent, name, box, "button", "", 18);
    Text(button.gameObject(), "Caption", {0, 0, box.w - 12, box.h}, 18, engine::TextAnchor::MiddleCenter, engine::Color::White()).text = caption;
    keep.push_back(button.onClick().Add(std::move(onPress)));
}

// Keeps the scene's button subscriptions as long as the scene lives.
class SampleButtonBindings final : public engine::Behaviour {
public:
    std::vector<engine::Subscription> subscriptions;
};

void MakeFacadeAndTextTable() {
    if (!L10n::TextBible::InternalInstance) {
        GameObject::Instantiate([](GameObject& root) { root.AddComponent<L10n::TextBible>()._translationCSV = L10n::TextBible::LoadTableAsset(); },
                                nullptr, "TextBible");
    }
    if (!ZephylConnectInternal::baseInstance) {
        GameObject::Instantiate([](GameObject& o) {
            auto& sdk = o.AddComponent<ZephylConnectInternal>();
            sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
            sdk._presentationOrientation = ZephylPresentationOrientation::Portrait;
            sdk._gameName = "korvella";
        }, nullptr, "ZephylConnect");
    }
}

} // namespace

void DefaultSampleScene::Register() { engine::Scenes::Register(SceneName, Build); }

void DefaultSampleScene::Build() {
    MakeFacadeAndTextTable();
    if (auto* sdk = ZephylConnect::instance.lock()) sdk->SetOrientation(ZephylPresentationOrientation::Portrait);
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.16f, 0.13f, 0.24f, 1};

    auto& root = GameObject::Create("DefaultSample");
    auto* under = &root.transform();
    const auto popups = ZephylCampaignPopupLayouts::BuildCampaignPopups(under);
    auto& reward = ZephylPopupLayouts::BuildInGameRewardPopup(under);
    auto& canvas = ScreenCanvas(root, "Canvas", {540, 960}, 0);
    // Above the screens of a host that stay across scenes (a game's menus).
    ZephylPopupParts::RaiseCanvases(root.transform(), HostSortingOffset);
    auto& title = Text(canvas, "Title", {0, 430, 500, 50}, 30, engine::TextAnchor::MiddleCenter, engine::Color::White());
    title.text = "Zephyl SDK sample";
    auto& handler = root.AddComponent<SampleInGameRewardHandler>();
    handler._rewardPopup = &reward;
    auto& director = root.AddComponent<DefaultSampleDirector>();
    director._campaignShowcasePopup = popups.showcase;
    director._campaignSelectionPopup = popups.selection;
    director._campaignPromotionPopup = popups.promotion;
    director._campaignClaimPopup = popups.claim;
    director._campaignHistoryPopup = popups.history;
    director._termsAndConditionsPopup = popups.terms;
    director._qrCodePopup = popups.qrCode;
    director._inGameRewardHandler = &handler;
    auto& bindings = root.AddComponent<SampleButtonBindings>();
    auto& keep = bindings.subscriptions;

    auto& userId = Field(canvas, "UserIdField", {0, 360, 460, 52}, "User ID");
    auto& language = Field(canvas, "LanguageField", {-120, 296, 220, 52}, "Language");
    auto& country = Field(canvas, "CountryField", {120, 296, 220, 52}, "Country");
    director._userIdInputField = &userId;
    director._languageOverrideInputField = &language;
    director._countryOverrideInputField = &country;
    engine::Ref<DefaultSampleDirector> d(&director);
    keep.push_back(userId.onEndEdit.Add([d](std::string id) { if (auto* p = d.lock()) p->OnUserIDDone(id); }));
    keep.push_back(language.onValueChanged.Add([d](std::string code) { if (auto* p = d.lock()) p->OnLanguageOverrideChange(code); }));
    keep.push_back(language.onEndEdit.Add([d](std::string code) { if (auto* p = d.lock()) p->OnLanguageOverrideDone(code); }));
    keep.push_back(country.onValueChanged.Add([d](std::string code) { if (auto* p = d.lock()) p->OnCountryOverrideChange(code); }));
    auto& status = Text(canvas, "StatusText", {0, 236, 500, 48}, 20, engine::TextAnchor::MiddleCenter, engine::Color::White());
    director._statusText = &status;

    auto call = [d](void (DefaultSampleDirector::*op)()) {
        return [d, op] { if (auto* p = d.lock()) (p->*op)(); };
    };
    struct Row { const char* name; const char* caption; void (DefaultSampleDirector::*op)(); float x, y; };
    const Row rows[] = {
        {"ShowcaseButton", "Showcase", &DefaultSampleDirector::OnCampaignShowcase, -125, 160},
        {"ResetSeenButton", "Reset seen", &DefaultSampleDirector::OnResetSeenItems, 125, 160},
        {"CampaignsButton", "Campaigns", &DefaultSampleDirector::OnRequestCampaigns, -125, 90},
        {"HistoryButton", "History", &DefaultSampleDirector::OnShowCampaignHistory, 125, 90},
        {"NotificationsButton", "Notifications", &DefaultSampleDirector::OnRequestNotifications, -125, 20},
        {"ClearRewardsButton", "Clear rewards", &DefaultSampleDirector::OnClearRewards, 125, 20},
        {"RefreshButton", "Refresh redemptions", &DefaultSampleDirector::OnRefreshRedemptions, -125, -50},
    };
    for (const auto& r : rows) SampleButton(canvas, r.name, {r.x, r.y, 230, 56}, r.caption, call(r.op), keep);
    SampleButton(canvas, "BackButton", {125, -50, 230, 56}, "Back", [] {
        if (engine::Runtime::SceneExists(BackSceneName)) engine::Scenes::Load(BackSceneName);
    }, keep);
    auto& panel = Place(canvas, "SelectRewardPanel", {0, -150, 480, 90});
    Picture(panel, "Back", {0, 0, 480, 90}, "", engine::Color{1, 1, 1, 0.15f}).raycastTarget = false;
    SampleButton(panel, "SelectRewardButton", {0, 0, 300, 56}, "Select reward", call(&DefaultSampleDirector::OnSelectReward), keep);
    director._selectRewardPanel = &panel;
}

} // namespace QuillfenZephylSDK
