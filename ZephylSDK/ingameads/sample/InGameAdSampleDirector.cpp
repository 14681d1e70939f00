/*
 * Wires the sample's input field, load button and status label to the ad loader. Awake connects
 * the events; a click starts a load with the field's current text, and the load's callback writes
 * the user id back, passes it on for impressions and configures the groups. Widget references are
 * locked at each use and skipped when unset.
 */
#include "ZephylSDK/ingameads/sample/InGameAdSampleDirector.h"

#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace QuillfenZephylSDK {

void InGameAdSampleDirector::Awake() {
    SetStatus(std::string("No in-game ads loaded."));
    ZephylInGameAds::SetImpressionCamera(_impressionCamera.lock());
    if (auto* field = _userIdInputField.lock()) _endEdit = field->onEndEdit.Add([this](std::string id) { OnUserIDDone(id); });
    if (auto* button = _loadButton.lock()) _loadClick = button->onClick.Add([this] { OnLoadInGameAds(); });
}

// The impression camera is set through a static call, so it is withdrawn here before the scene's
// camera can go.
void InGameAdSampleDirector::OnDestroy() { ZephylInGameAds::SetImpressionCamera(nullptr); }

void InGameAdSampleDirector::SetStatus(const ZephylText& text) {
    if (auto* label = _statusText.lock()) label->text = TextOrEmpty(text);
}

void InGameAdSampleDirector::OnUserIDUpdated(const std::string& userId) { ZephylInGameAds::SetImpressionUserId(userId); }

void InGameAdSampleDirector::OnLoadInGameAds() {
    SetStatus(std::string("Loading in-game ads..."));
    auto* loader = _adLoader.lock();
    if (!loader) return;
    auto* field = _userIdInputField.lock();
    // The callback captures a Ref and not a bare this, so a result that comes after the director
    // is gone is dropped.
    engine::Ref<InGameAdSampleDirector> self(this);
    loader->LoadInGameAds(field ? field->text() : std::string(), {TextureIds[0], TextureIds[1], TextureIds[2]},
                          [self](const ZephylText& userId, bool success) {
                              if (auto* director = self.lock()) director->OnInGameAdsLoaded(userId, success);
                          });
}

void InGameAdSampleDirector::OnInGameAdsLoaded(const ZephylText& userId, bool success) {
    // Set without notifying, because the next line passes the id on itself.
    if (auto* field = _userIdInputField.lock()) field->SetTextWithoutNotify(TextOrEmpty(userId));
    OnUserIDUpdated(TextOrEmpty(userId));
    SetStatus(std::string(success ? "Loaded in-game ads successfully." : "Loading in-game ads failed."));
    for (auto* group : engine::Runtime::current().FindObjectsOfType<ZephylInGameAdGroup>()) group->Configure();
}

} // namespace QuillfenZephylSDK
