/*
 * Builds the objects the prize flows need: the text table, the SDK facade, and one root object
 * carrying the popups, the loading indicator, the bridge and the prize claimer. Each step returns
 * early when its object already exists, so Install can be called again without making doubles. The
 * bridge comes last because its Start switches the language of the table and the facade, which are
 * in place by then.
 */
#include "game/bridge/ZephylGameSetup.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/layouts/ZephylPopupParts.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopup.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopup.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/bridge/ZephylBridge.h"
#include "game/bridge/ZephylPrizeClaimer.h"

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

void TextTable() {
    // A table that is already there stays as it is, with the CSV it has.
    if (L10n::TextBible::InternalInstance) return;
    auto& root = GameObject::Create("TextBible");
    root.AddComponent<L10n::TextBible>()._translationCSV = L10n::TextBible::LoadTableAsset();
    GameObject::DontDestroyOnLoad(&root);
}

void Facade() {
    if (ZephylConnectInternal::baseInstance) return;
    GameObject::Instantiate([](GameObject& o) {
        auto& sdk = o.AddComponent<ZephylConnectInternal>();
        nlohmann::json settings = engine::Assets::LoadJson(ZephylGameSetup::SettingsAsset);
        engine::AssetReader reader(settings, std::string(ZephylGameSetup::SettingsAsset) + ".json");
        sdk.Read(reader);
        reader.Finish();
        // Has to follow Read, since the choice depends on the keys and URLs just loaded; the
        // facade then holds the environment that can be used, which may differ from the one in the
        // settings.
        sdk._zephylEnvironment = ZephylGameSetup::UsableEnvironment(sdk);
    }, nullptr, "ZephylConnect");
}

void BridgeAndPopups() {
    // The bridge stands for the whole group here: the popups, the indicator and the claimer are
    // made in the same pass.
    if (ZephylGameSetup::bridge) return;
    auto& root = GameObject::Create("ZephylBridge");
    const auto popups = ZephylCampaignPopupLayouts::BuildCampaignPopups(&root.transform());

    // A spinner over a dimmed screen while a flow waits for the backend.
    auto& indicator = ZephylUIBuilder::ScreenCanvas(root, "LoadingIndicator", {540, 960}, ZephylPopupLayouts::TermsSortingOrder + 10);
    auto& dim = ZephylUIBuilder::Picture(indicator, "Dim", {}, "", engine::Color{0.05f, 0.03f, 0.10f, 0.35f});
    auto* dimRect = dim.gameObject().GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the dimming cover its whole canvas.
    dimRect->SetAnchors({0, 0}, {1, 1});
    dimRect->sizeDelta = {0, 0};
    ZephylPopupParts::Spinner(indicator, {0, 0, 96, 96});
    // Starts hidden; a flow switches it on when it sends a request.
    indicator.SetActive(false);
    // Comes after the popups and the indicator are built under the root, so that the offset can
    // take in both.
    ZephylPopupParts::RaiseCanvases(root.transform(), ZephylGameSetup::PopupSortingOffset);

    auto& bridge = root.AddComponent<ZephylBridge>();
    bridge._campaignShowcasePopup = popups.showcase;
    bridge._campaignSelectionPopup = popups.selection;
    bridge._campaignPromotionPopup = popups.promotion;
    bridge._campaignClaimPopup = popups.claim;
    bridge._campaignHistoryPopup = popups.history;
    bridge._termsAndConditionsPopup = popups.terms;
    bridge._qrCodePopup = popups.qrCode;
    bridge._loadingIndicator = &indicator;
    // The claimer gets the same popup objects and the same indicator as the bridge, not a set of
    // its own.
    auto& claimer = root.AddComponent<ZephylPrizeClaimer>();
    claimer._campaignSelectionPopup = popups.selection;
    claimer._campaignPromotionPopup = popups.promotion;
    claimer._campaignClaimPopup = popups.claim;
    claimer._termsAndConditionsPopup = popups.terms;
    claimer._qrCodePopup = popups.qrCode;
    claimer._loadingIndicator = &indicator;
    ZephylGameSetup::bridge = &bridge;
    ZephylGameSetup::claimer = &claimer;
    // The popups and the indicator live under this root, so they outlast a scene change along with
    // the bridge and the claimer.
    GameObject::DontDestroyOnLoad(&root);
}

} // namespace

// Returns the configured environment if it can work, else LocalTest with a warning, and leaves the
// settings untouched. Only the chosen environment's own values count: Test with a key but no test
// URL falls back to LocalTest, even when the production pair is complete.
ZephylEnvironment ZephylGameSetup::UsableEnvironment(const ZephylConnectInternal& settings) {
    const auto env = settings._zephylEnvironment;
    if (env == ZephylEnvironment::LocalTest) return env;
    // Whatever is neither LocalTest nor Test is checked against the production values.
    const bool test = env == ZephylEnvironment::Test;
    const std::string& key = test ? settings._campaignKeyTest : settings._campaignKeyProduction;
    const std::string& url = test ? settings._testBaseUrl : settings._productionBaseUrl;
    if (!key.empty() && !url.empty()) return env;
    engine::Log::Warning(std::string(SettingsAsset) + ".json: the " + (test ? "Test" : "Production") +
                         " environment needs its key and base URL; the prizes come from the local test backend.");
    return ZephylEnvironment::LocalTest;
}

void ZephylGameSetup::Install() {
    TextTable();
    Facade();
    BridgeAndPopups();
}
