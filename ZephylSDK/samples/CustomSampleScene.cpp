/*
 * Builds the whole sample scene in code: a camera, one root object with the main canvas, two
 * hidden popups and the director that opens them. Buttons reach the director through weak
 * references, and the subscriptions behind them are kept in a component on the root, so they share
 * its lifetime. Showing, hiding and scene switching are left to small helper components attached
 * to the controls. The canvases are raised as the last step, when both popups already hang from
 * the root and their canvases are included.
 */
#include "ZephylSDK/samples/CustomSampleScene.h"

#include "ZephylSDK/samples/CustomSampleCampaignShowcasePopup.h"
#include "ZephylSDK/samples/CustomSampleDirector.h"
#include "ZephylSDK/samples/CustomSampleErrorPopup.h"
#include "ZephylSDK/samples/DefaultSampleScene.h"
#include "ZephylSDK/samples/SampleSceneParts.h"
#include "ZephylSDK/samples/SampleZephylSceneSwitcher.h"
#include "ZephylSDK/samples/SampleZephylShowHideButton.h"
#include "ZephylSDK/samples/SampleZephylShowHideToggle.h"
#include "ZephylSDK/samples/SampleZephylVersionText.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupParts.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopupContent.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace QuillfenZephylSDK {

using namespace ZephylUIBuilder;
using namespace SampleSceneParts;
using engine::GameObject;

namespace {

const glm::vec2 Reference{540, 960};
const engine::Color Backdrop{0.1f, 0.18f, 0.22f, 1};
const engine::Color ShellColour{0.84f, 0.94f, 0.92f, 1};   // the sample's own look, not the SDK's panels

// A popup shell of the sample's own: a canvas over the scene, a dimmed backdrop and a panel.
GameObject& Shell(GameObject& root, const std::string& name, glm::vec2 size, int sortingOrder, GameObject*& panel) {
    auto& popup = GameObject::Create(name, &root.transform());
    auto& canvas = ScreenCanvas(popup, "Canvas", Reference, sortingOrder);
    // At 4000 units a side this reaches far past the 540 by 960 reference, so no edge shows on
    // screens with another aspect ratio.
    auto& backdrop = Picture(canvas, "Backdrop", {0, 0, 4000, 4000}, "", engine::Color{0, 0, 0, 0.55f});
    backdrop.raycastTarget = true;   // the sample under it takes no touches
    // The panel goes back through the out parameter because callers need both objects: children
    // are placed in the panel, while the popup component sits on the returned object that is
    // switched on and off.
    panel = &Picture(canvas, "Panel", {0, 0, size.x, size.y}, "", ShellColour).gameObject();
    return popup;
}

CustomSampleCampaignShowcasePopup& ShowcasePopup(GameObject& root) {
    GameObject* panel = nullptr;
    auto& object = Shell(root, "CustomSampleCampaignShowcasePopup", {500, 880}, ZephylCampaignPopupLayouts::ShowcaseSortingOrder, panel);
    Text(*panel, "Title", {0, 400, 440, 56}, 30).text = "Our prizes";
    auto& popup = object.AddComponent<CustomSampleCampaignShowcasePopup>();
    popup._content = &ZephylCampaignPopupLayouts::BuildCampaignShowcaseContent(*panel, false);
    // Hidden only after the content is wired; Show switches the object on again.
    object.SetActive(false);
    return popup;
}

CustomSampleErrorPopup& ErrorPopup(GameObject& root, std::vector<engine::Subscription>& keep) {
    GameObject* panel = nullptr;
    // Five above the showcase's sorting order, so an error is drawn over a showcase that is still
    // open.
    auto& object = Shell(root, "CustomSampleErrorPopup", {460, 300}, ZephylCampaignPopupLayouts::ShowcaseSortingOrder + 5, panel);
    Text(*panel, "Title", {0, 110, 420, 50}, 28, engine::TextAnchor::MiddleCenter, ErrorRed).text = "Something went wrong";
    auto& popup = object.AddComponent<CustomSampleErrorPopup>();
    popup._errorText = &Text(*panel, "ErrorText", {0, 20, 420, 110}, 20);
    engine::Ref<CustomSampleErrorPopup> self(&popup);
    SampleButton(*panel, "CloseButton", {0, -100, 200, 56}, "OK", [self] { if (auto* p = self.lock()) p->Hide(); }, keep);
    object.SetActive(false);
    return popup;
}

} // namespace

// Nothing is built here; the registry only receives the function that builds the scene under this
// name.
void CustomSampleScene::Register() { engine::Scenes::Register(SceneName, [] { Build(); }); }

void CustomSampleScene::Build() {
    MakeFacadeAndTextTable();
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = Backdrop;

    auto& root = GameObject::Create("CustomSample");
    auto& keep = root.AddComponent<SampleButtonBindings>().subscriptions;
    auto& canvas = ScreenCanvas(root, "Canvas", Reference, 0);
    Picture(canvas, "Background", {0, 0, 4000, 4000}, "", Backdrop);   // over a host's screens that stay across scenes
    Text(canvas, "Title", {0, 420, 460, 50}, 30, engine::TextAnchor::MiddleCenter, engine::Color::White()).text = "Zephyl custom sample";

    auto& director = root.AddComponent<CustomSampleDirector>();
    director._campaignShowcasePopup = &ShowcasePopup(root);
    director._errorPopup = &ErrorPopup(root, keep);
    auto& loading = ZephylPopupParts::Spinner(canvas, {0, 260, 64, 64});
    // The director switches the spinner on while a request runs, so it starts hidden.
    loading.SetActive(false);
    director._loadingIndicator = &loading;

    engine::Ref<CustomSampleDirector> d(&director);
    // Turns a director method into a click handler without arguments:
    // call(&CustomSampleDirector::OnResetSeenItems) yields a function that runs
    // p->OnResetSeenItems() while the director exists and does nothing afterwards.
    auto call = [d](void (CustomSampleDirector::*op)()) {
        return [d, op] { if (auto* p = d.lock()) (p->*op)(); };
    };
    SampleButton(canvas, "ShowcaseButton", {0, 160, 300, 56}, "Showcase", call(&CustomSampleDirector::OnCampaignShowcase), keep);
    SampleButton(canvas, "ResetSeenButton", {0, 90, 300, 56}, "Reset seen", call(&CustomSampleDirector::OnResetSeenItems), keep);

    // Back to the default sample, in the orientation the screen has.
    auto& toDefault = SampleButton(canvas, "DefaultSampleButton", {0, 20, 300, 56}, "Default sample", nullptr, keep);
    auto& switcher = toDefault.gameObject().AddComponent<SampleZephylSceneSwitcher>();
    switcher._targetScenesByOrientations = {{DefaultSampleScene::SceneName, {SampleScreenOrientation::Portrait}},
                                            {DefaultSampleScene::LandscapeSceneName, {SampleScreenOrientation::LandscapeRight}}};
    engine::Ref<SampleZephylSceneSwitcher> s(&switcher);
    // The switcher has to be attached to the button's object, which exists only once SampleButton
    // has returned, so the button is made without a handler and its click is bound here. The
    // subscription joins the others in keep.
    keep.push_back(toDefault.onClick().Add([s] { if (auto* p = s.lock()) p->SwitchScene(); }));
    SampleButton(canvas, "BackButton", {0, -50, 300, 56}, "Back", [] {
        // Where no such scene exists, a press does nothing.
        if (engine::Runtime::SceneExists(DefaultSampleScene::BackSceneName)) engine::Scenes::Load(DefaultSampleScene::BackSceneName);
    }, keep);

    // A note on what the sample shows, opened and closed by its button.
    auto& note = Place(canvas, "AboutPanel", {0, -200, 460, 150});
    // The note covers y -275 to -125 and so overlaps the lower part of the About button, which
    // covers -144 to -96; its picture must not take that button's touches.
    Picture(note, "Back", {0, 0, 460, 150}, "", engine::Color{1, 1, 1, 0.12f}).raycastTarget = false;
    Text(note, "AboutText", {0, 0, 430, 140}, 18, engine::TextAnchor::MiddleCenter, engine::Color::White()).text =
        "The showcase comes from the SDK; the popup around it is the game's own.";
    note.SetActive(false);
    auto& about = SampleButton(canvas, "AboutButton", {-80, -120, 140, 48}, "About", nullptr, keep);
    about.gameObject().AddComponent<SampleZephylShowHideButton>().Target = &note;

    // The version line at the bottom, shown while its toggle is on.
    auto& version = Text(canvas, "VersionText", {0, -400, 300, 30}, 16, engine::TextAnchor::MiddleCenter, Muted);
    version.gameObject().AddComponent<SampleZephylVersionText>()._text = &version;
    auto& toggleImage = Picture(canvas, "VersionToggle", {80, -120, 140, 48}, "button_secondary");
    Text(toggleImage.gameObject(), "Caption", {0, 0, 130, 40}, 16, engine::TextAnchor::MiddleCenter, engine::Color::White()).text = "Version";
    auto& toggle = toggleImage.gameObject().AddComponent<engine::Toggle>();
    // Starts on to match the version text, which is visible from the start, and raises no change
    // event for it.
    toggle.SetIsOnWithoutNotify(true);
    auto& showVersion = toggleImage.gameObject().AddComponent<SampleZephylShowHideToggle>();
    showVersion._toggle = &toggle;
    showVersion.Target = &version.gameObject();

    // Above the screens of a host that stay across scenes (a game's menus).
    ZephylPopupParts::RaiseCanvases(root.transform(), DefaultSampleScene::HostSortingOffset);
}

} // namespace QuillfenZephylSDK
