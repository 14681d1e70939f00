/*
 * Builds the legacy sample's screen in one pass: facade, camera, popups, canvas, director, then
 * fields and buttons. SampleDirector does the work behind the buttons, apart from the seen-items
 * reset, which has its own component, and Back, which loads a scene directly. The director gets
 * references to the popups and widgets, and the callbacks go the other way through weak
 * references. Subscriptions are kept on the root so that they outlast Build.
 */
#include "ZephylSDK/samples/LegacySampleScene.h"

#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/samples/SampleDirector.h"
#include "ZephylSDK/samples/SampleSceneParts.h"
#include "ZephylSDK/samples/SampleSeenItemsReset.h"
#include "ZephylSDK/ui/layouts/ZephylPopupParts.h"
#include "ZephylSDK/ui/legacy/ZephylClaimPopup.h"
#include "ZephylSDK/ui/legacy/ZephylClaimSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylHistoryPopup.h"
#include "ZephylSDK/ui/legacy/ZephylLegacyPopupLayouts.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopup.h"
#include "ZephylSDK/ui/legacy/ZephylPromoSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylShowcasePopup.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

using namespace ZephylUIBuilder;
using namespace SampleSceneParts;
using engine::GameObject;

// One name is enough for both orientations, because Build picks the layout when it runs.
void LegacySampleScene::Register() { engine::Scenes::Register(SceneName, [] { Build(); }); }

void LegacySampleScene::Build() {
    // Must run before the facade is looked up, since the orientation is read from it.
    MakeFacadeAndTextTable();
    auto* sdk = ZephylConnect::instance.lock();
    // Without a facade the layout falls back to portrait.
    const bool landscape = sdk && sdk->orientation() == ZephylPresentationOrientation::Landscape;
    const glm::vec2 reference = landscape ? glm::vec2(960, 540) : glm::vec2(540, 960);
    // Height of the title, from which the other parts are offset: 540 / 2 - 50 = 220 in landscape
    // and 960 / 2 - 50 = 430 in portrait.
    const float top = reference.y / 2 - 50;
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.13f, 0.16f, 0.24f, 1};

    auto& root = GameObject::Create("LegacySample");
    const auto popups = ZephylLegacyPopupLayouts::BuildLegacyPopups(&root.transform());
    // Made before the canvases under the root are raised, so the popups and this canvas move up by
    // the same amount and keep their order among themselves.
    auto& canvas = ScreenCanvas(root, "Canvas", reference, 0);
    // Above the screens of a host that stay across scenes (a game's menus).
    ZephylPopupParts::RaiseCanvases(root.transform(), HostSortingOffset);
    Text(canvas, "Title", {0, top, 460, 50}, 30, engine::TextAnchor::MiddleCenter, engine::Color::White()).text = "Zephyl SDK legacy sample";

    auto& director = root.AddComponent<SampleDirector>();
    director.promoSelectionPopup = popups.promoSelection;
    director.promoPopup = popups.promo;
    director.claimSelectionPopup = popups.claimSelection;
    director.claimPopup = popups.claim;
    director.historyPopup = popups.history;
    director.campaignShowcasePopup = popups.showcase;
    auto& reset = root.AddComponent<SampleSeenItemsReset>();
    auto& keep = root.AddComponent<SampleButtonBindings>().subscriptions;

    auto& userId = Field(canvas, "UserIdField", {0, top - 70, 460, 52}, "User ID");
    auto& language = Field(canvas, "LanguageField", {-120, top - 134, 220, 52}, "Language");
    auto& country = Field(canvas, "CountryField", {120, top - 134, 220, 52}, "Country");
    // The user id field gets no callback; the director reads its text when a request is sent.
    director.userID = &userId;
    director.overrideLanguageCode = &language;
    director.overrideCountryCode = &country;
    engine::Ref<SampleDirector> d(&director);
    // The change callback shortens the code while it is typed, and the one for the end of editing
    // applies the language.
    keep.push_back(language.onValueChanged.Add([d](std::string code) { if (auto* p = d.lock()) p->OnLanguageCodeChange(code); }));
    keep.push_back(language.onEndEdit.Add([d](std::string code) { if (auto* p = d.lock()) p->OnLanguageCodeDone(code); }));
    keep.push_back(country.onValueChanged.Add([d](std::string code) { if (auto* p = d.lock()) p->OnCountryCodeChange(code); }));
    director.statusText = &Text(canvas, "StatusText", {0, top - 194, 460, 48}, 20, engine::TextAnchor::MiddleCenter, engine::Color::White());

    // Wraps a director method so that a click after the director is gone does nothing.
    auto call = [d](void (SampleDirector::*op)()) {
        return [d, op] { if (auto* p = d.lock()) (p->*op)(); };
    };
    // Six buttons in three rows, centred in both orientations. In landscape the rows are at -50,
    // -120 and -190, in portrait at 160, 90 and 20.
    const float buttonsTop = top - 270;
    auto place = [&](int i) { return Box{i % 2 ? 125.f : -125.f, buttonsTop - float(i / 2) * 70, 230, 56}; };
    SampleButton(canvas, "CampaignsButton", place(0), "Campaigns", call(&SampleDirector::OnGetCampaigns), keep);
    // The director keeps the button's object to show and hide it, and hides it on Start. Since
    // places are given by fixed numbers, its spot stays empty meanwhile and the other buttons
    // don't move.
    director.rewardButton = &SampleButton(canvas, "RewardButton", place(1), "Reward", call(&SampleDirector::OnGetReward), keep).gameObject();
    SampleButton(canvas, "HistoryButton", place(2), "History", call(&SampleDirector::OnRequestCampaignHistory), keep);
    SampleButton(canvas, "ShowcaseButton", place(3), "Showcase", call(&SampleDirector::OnCampaignShowcase), keep);
    // The reset is a separate component, so its callback needs a weak reference of its own.
    engine::Ref<SampleSeenItemsReset> r(&reset);
    SampleButton(canvas, "ResetSeenButton", place(4), "Reset seen", [r] { if (auto* p = r.lock()) p->ResetSeenItems(); }, keep);
    SampleButton(canvas, "BackButton", place(5), "Back", [] {
        if (engine::Runtime::SceneExists(BackSceneName)) engine::Scenes::Load(BackSceneName);
    }, keep);
}

} // namespace QuillfenZephylSDK
