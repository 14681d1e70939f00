/*
 * Builds the sample's whole screen in code each time one of its two scenes is loaded. Build first
 * makes sure that a facade and text table exist and sets the orientation, then creates the camera,
 * the popups, the canvas and the director, and lastly the widgets with their callbacks. The
 * director and the environment selector get references to the widgets, while the callbacks hold
 * weak references back to the director. The subscriptions are stored in a component on the root
 * object. Positions are offsets from the canvas centre, worked out from one layout record per
 * orientation.
 */
#include "ZephylSDK/samples/DefaultSampleScene.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/samples/CustomSampleScene.h"
#include "ZephylSDK/samples/DefaultSampleDirector.h"
#include "ZephylSDK/samples/SampleInGameRewardHandler.h"
#include "ZephylSDK/samples/SampleSceneParts.h"
#include "ZephylSDK/samples/SampleZephylEnvironmentSelector.h"
#include "ZephylSDK/samples/SampleZephylOrientationSwitcher.h"
#include "ZephylSDK/samples/SampleZephylSceneSwitcher.h"
#include "ZephylSDK/samples/SampleZephylVersionText.h"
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
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Label.h"

#include <functional>

namespace QuillfenZephylSDK {

using namespace ZephylUIBuilder;
using namespace SampleSceneParts;
using engine::GameObject;

namespace {

// Where the parts go: portrait has one column, landscape the fields on the left and the
// buttons on the right.
struct SampleLayout {
    // Size of the canvas in layout units. With the origin in the centre, a 960 by 540 canvas runs
    // from -480 to 480 across and from -270 to 270 upwards.
    glm::vec2 reference;
    // fieldsTop is the height of the title, and the fields and status line hang below it by fixed
    // amounts. buttonStep is the distance between two button rows.
    float fieldsX, fieldsTop, buttonsX, buttonsTop, buttonStep;
};

// The environment dropdown, the toggle that shows the server client's fields, and those fields.
void EnvironmentSelector(GameObject& canvas, GameObject& root, glm::vec2 at) {
    // The selector sits on the root and not on the container it controls, so hiding that container
    // doesn't switch off the selector itself.
    auto& selector = root.AddComponent<SampleZephylEnvironmentSelector>();
    auto& dropImage = Picture(canvas, "EnvironmentDropdown", {at.x - 60, at.y, 220, 48}, "field");
    auto& dropdown = dropImage.gameObject().AddComponent<engine::Dropdown>();
    dropdown.captionText = &Text(dropImage.gameObject(), "Caption", {0, 0, 200, 40}, 18);
    selector._environmentDropdown = &dropdown;
    // The dropdown covers at.x - 170 to at.x + 50 and the toggle starts at at.x + 60, which leaves
    // a gap of 10.
    auto& toggleImage = Picture(canvas, "ConfigToggle", {at.x + 120, at.y, 120, 48}, "button_secondary");
    auto& toggle = toggleImage.gameObject().AddComponent<engine::Toggle>();
    Text(toggleImage.gameObject(), "Caption", {0, 0, 110, 40}, 16, engine::TextAnchor::MiddleCenter, engine::Color::White()).text = "Config";
    // Off agrees with the config container, which starts hidden below.
    toggle.SetIsOnWithoutNotify(false);
    selector._configToggle = &toggle;
    // With a height of 200 and its centre 130 lower, the container begins at at.y - 30, just under
    // the dropdown, whose lower edge is at at.y - 24.
    auto& config = Place(canvas, "ConfigContainer", {at.x, at.y - 130, 460, 200});
    Picture(config, "Back", {0, 0, 460, 200}, "", engine::Color{0.1f, 0.08f, 0.16f, 0.95f});
    // The four fields are 44 high and 48 apart, at 70, 22, -26 and -74, so a fifth would not fit
    // in the 200 high container without moving the others.
    selector._gameNameInputField = &Field(config, "GameNameField", {0, 70, 440, 44}, "Game name");
    // Field writes the hint label through this pointer, so it can be handed to the selector only
    // after the call. The key field is the only one whose hint the selector gets.
    engine::Label* keyHint = nullptr;
    selector._apiKeyInputField = &Field(config, "ApiKeyField", {0, 22, 440, 44}, "API key", &keyHint);
    selector._apiKeyHint = keyHint;
    selector._baseUrlInputField = &Field(config, "BaseUrlField", {0, -26, 440, 44}, "Base URL");
    selector._advertisingIdInputField = &Field(config, "AdvertisingIdField", {0, -74, 440, 44}, "Advertising ID");
    selector._configContainer = &config;
    config.SetActive(false);   // until the selector has looked at the backend
    toggleImage.gameObject().SetActive(false);
}

} // namespace

void DefaultSampleScene::Register() {
    // Both names lead to the same builder, so a part added there appears in both orientations
    // unless it tests the flag.
    engine::Scenes::Register(SceneName, [] { Build(false); });
    engine::Scenes::Register(LandscapeSceneName, [] { Build(true); });
}

void DefaultSampleScene::Build(bool landscape) {
    // Has to come first: the lines below look up the facade, and the popups are built after it.
    MakeFacadeAndTextTable();
    // LegacySampleScene reads this orientation back to choose its own layout, so the scene built
    // here also affects how that sample looks when opened next.
    if (auto* sdk = ZephylConnect::instance.lock())
        sdk->SetOrientation(landscape ? ZephylPresentationOrientation::Landscape : ZephylPresentationOrientation::Portrait);
    // In landscape the two columns are centred on the halves of the canvas. The fields cover -470
    // to -10, and the button pairs at 240 - 125 and 240 + 125, each 230 wide, cover 0 to 480.
    const SampleLayout l = landscape ? SampleLayout{{960, 540}, -240, 230, 240, 200, 64} : SampleLayout{{540, 960}, 0, 430, 0, 160, 70};
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.16f, 0.13f, 0.24f, 1};

    auto& root = GameObject::Create("DefaultSample");
    auto* under = &root.transform();
    const auto popups = ZephylCampaignPopupLayouts::BuildCampaignPopups(under);
    auto& reward = ZephylPopupLayouts::BuildInGameRewardPopup(under);
    // Created under the same root as the popups and before RaiseCanvases runs over that root, so
    // one call lifts them all by the same offset. A canvas added later would need raising on its
    // own.
    auto& canvas = ScreenCanvas(root, "Canvas", l.reference, 0);
    // Above the screens of a host that stay across scenes (a game's menus).
    ZephylPopupParts::RaiseCanvases(root.transform(), HostSortingOffset);
    auto& title = Text(canvas, "Title", {l.fieldsX, l.fieldsTop, 460, 50}, 30, engine::TextAnchor::MiddleCenter, engine::Color::White());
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
    // The handles returned by Add are collected on a component of the root, so they outlive this
    // function and stay as long as the scene's objects do.
    auto& keep = bindings.subscriptions;

    auto& userId = Field(canvas, "UserIdField", {l.fieldsX, l.fieldsTop - 70, 460, 52}, "User ID");
    auto& language = Field(canvas, "LanguageField", {l.fieldsX - 120, l.fieldsTop - 134, 220, 52}, "Language");
    auto& country = Field(canvas, "CountryField", {l.fieldsX + 120, l.fieldsTop - 134, 220, 52}, "Country");
    director._userIdInputField = &userId;
    director._languageOverrideInputField = &language;
    director._countryOverrideInputField = &country;
    // Each callback copies this reference and locks it when it fires. Once the director is gone
    // the lock gives null and the event is ignored.
    engine::Ref<DefaultSampleDirector> d(&director);
    keep.push_back(userId.onEndEdit.Add([d](std::string id) { if (auto* p = d.lock()) p->OnUserIDDone(id); }));
    // Language is bound twice, to every change and to the end of editing. Country has only the
    // change callback, and the user id only the one for the end.
    keep.push_back(language.onValueChanged.Add([d](std::string code) { if (auto* p = d.lock()) p->OnLanguageOverrideChange(code); }));
    keep.push_back(language.onEndEdit.Add([d](std::string code) { if (auto* p = d.lock()) p->OnLanguageOverrideDone(code); }));
    keep.push_back(country.onValueChanged.Add([d](std::string code) { if (auto* p = d.lock()) p->OnCountryOverrideChange(code); }));
    auto& status = Text(canvas, "StatusText", {l.fieldsX, l.fieldsTop - 194, 460, 48}, 20, engine::TextAnchor::MiddleCenter, engine::Color::White());
    director._statusText = &status;

    // Turns a director method into a button callback. The method pointer is called through the
    // locked director, so the table below needs just the method's address.
    auto call = [d](void (DefaultSampleDirector::*op)()) {
        return [d, op] { if (auto* p = d.lock()) (p->*op)(); };
    };
    struct Row { const char* name; const char* caption; void (DefaultSampleDirector::*op)(); };
    // The order of the rows decides where the buttons stand, as each takes the next place in the
    // grid.
    const Row rows[] = {
        {"ShowcaseButton", "Showcase", &DefaultSampleDirector::OnCampaignShowcase},
        {"ResetSeenButton", "Reset seen", &DefaultSampleDirector::OnResetSeenItems},
        {"CampaignsButton", "Campaigns", &DefaultSampleDirector::OnRequestCampaigns},
        {"HistoryButton", "History", &DefaultSampleDirector::OnShowCampaignHistory},
        {"NotificationsButton", "Notifications", &DefaultSampleDirector::OnRequestNotifications},
        {"ClearRewardsButton", "Clear rewards", &DefaultSampleDirector::OnClearRewards},
        {"RefreshButton", "Refresh redemptions", &DefaultSampleDirector::OnRefreshRedemptions},
    };
    // Two columns filled left to right, top to bottom; i / 2 is integer division and gives the
    // row. In portrait, place 5 is in the right column of row 2, at x 125 and y 160 - 2 * 70 = 20.
    auto place = [&](int i) { return Box{l.buttonsX + (i % 2 ? 125.f : -125.f), l.buttonsTop - float(i / 2) * l.buttonStep, 230, 56}; };
    // Shared by the loop and the buttons after it. The seven rows use places 0 to 6, then Back
    // gets 7, the orientation button 8 and the custom sample 9, so a new row pushes these along.
    int i = 0;
    for (const auto& r : rows) SampleButton(canvas, r.name, place(i++), r.caption, call(r.op), keep);
    // Does nothing in a program that has no scene of that name, instead of asking for one that
    // can't be loaded.
    SampleButton(canvas, "BackButton", place(i++), "Back", [] {
        if (engine::Runtime::SceneExists(BackSceneName)) engine::Scenes::Load(BackSceneName);
    }, keep);
    const Box turnBox = place(i++);
    // No click callback is subscribed here, unlike the other buttons; the switcher component is
    // put on the button's own object. The caption names the orientation to go to, not the present
    // one.
    auto& turn = Button(canvas, "OrientationButton", turnBox, "button", "", 18);
    Text(turn.gameObject(), "Caption", {0, 0, 218, 56}, 18, engine::TextAnchor::MiddleCenter, engine::Color::White()).text =
        landscape ? "Portrait" : "Landscape";
    turn.gameObject().AddComponent<SampleZephylOrientationSwitcher>();
    // Made without a callback because the switcher has to sit on the button's object, which must
    // exist first. The click is subscribed a few lines down, once there is a switcher to refer to.
    auto& toCustom = SampleButton(canvas, "CustomSampleButton", place(i++), "Custom sample", nullptr, keep);
    auto& switcher = toCustom.gameObject().AddComponent<SampleZephylSceneSwitcher>();
    // One custom scene is listed for both orientations, whereas the default sample has a scene for
    // each.
    switcher._targetScenesByOrientations = {{CustomSampleScene::SceneName, {SampleScreenOrientation::Portrait, SampleScreenOrientation::LandscapeRight}}};
    engine::Ref<SampleZephylSceneSwitcher> toCustomScene(&switcher);
    keep.push_back(toCustom.onClick().Add([toCustomScene] { if (auto* p = toCustomScene.lock()) p->SwitchScene(); }));
    // Placed from the lower edge of the canvas: 20 - 540 / 2 = -250 in landscape and 20 - 960 / 2
    // = -460 in portrait.
    auto& version = Text(canvas, "VersionText", {l.fieldsX, 20 - l.reference.y / 2, 300, 30}, 16, engine::TextAnchor::MiddleCenter, Muted);
    version.gameObject().AddComponent<SampleZephylVersionText>()._text = &version;
    // Only the height is used, to put the panel under the last button row. Here i is 10, and place
    // 11 is in row 5, below rows 0 to 4. The + 1 matters for an odd count: with 11 buttons, place
    // 11 would still be beside the last one, while place 12 starts a new row.
    const Box panelBox = place(i + 1);
    auto& panel = Place(canvas, "SelectRewardPanel", {l.buttonsX, panelBox.y, 480, 70});
    // The backdrop is no target for pointer hits, so it can't take clicks meant for what lies
    // around or on it.
    Picture(panel, "Back", {0, 0, 480, 70}, "", engine::Color{1, 1, 1, 0.15f}).raycastTarget = false;
    SampleButton(panel, "SelectRewardButton", {0, 0, 300, 56}, "Select reward", call(&DefaultSampleDirector::OnSelectReward), keep);
    // In landscape the selector goes below the status line in the fields column, at 230 - 260 =
    // -30. In portrait there is one column, so it goes 90 below the reward panel, at -190 - 90 =
    // -280.
    EnvironmentSelector(canvas, root, {l.fieldsX, landscape ? l.fieldsTop - 260 : panelBox.y - 90});
    director._selectRewardPanel = &panel;
}

} // namespace QuillfenZephylSDK
