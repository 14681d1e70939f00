/*
 * Puts the terms text into the labels of both orientations and sends a UI event for opening and
 * closing. ShowInScene reaches the popup through the shared instance, so it works only after that
 * popup's Awake has run.
 */
#include "ZephylSDK/ui/legacy/ZephylTermsPopup.h"

#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylTermsPopup::Awake() {
    instance = this;
    ZephylPopup::Awake();
}

void ZephylTermsPopup::OnDestroy() {
    // If a second popup has registered itself since, destroying this one must not clear the newer
    // registration.
    if (instance.lock() == this) instance.reset();
    ZephylPopup::OnDestroy();
}

void ZephylTermsPopup::Show(const ZephylText& terms, OnPopupClosed onClosed) {
    ZephylEvents::SendEvent(ZephylEvent::OpenPopupContentEvent(std::string("ZephylTermsPopup")));
    ZephylPopup::Show(std::move(onClosed));
    if (!isOpen()) return;
    const std::string text = TextOrEmpty(terms);
    if (auto* label = landscapeTermsText.lock()) label->text = text;
    if (auto* label = portraitTermsText.lock()) label->text = text;
}

void ZephylTermsPopup::OnHidden() {
    if (!enabled()) return;
    ZephylEvents::SendEvent(ZephylEvent::ClosePopupContentEvent(std::string("ZephylTermsPopup")));
    ZephylPopup::OnHidden();
}

void ZephylTermsPopup::ShowInScene(const ZephylText& terms, OnPopupClosed onClosed) {
    if (auto* popup = instance.lock()) {
        popup->Show(terms, std::move(onClosed));
        return;
    }
    engine::Log::Error("ZephylTerms pop-up not found. It should be included in the scene.");
    // The callback runs here too, so a caller that continues on close is not left waiting.
    if (onClosed) onClosed();
}

} // namespace QuillfenZephylSDK
