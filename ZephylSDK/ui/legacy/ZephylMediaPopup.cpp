/*
 * Adds media to the popup's show and hide cycle: the base popup opens a view, then the media view
 * of the same orientation is given the container, and hiding or destroying the popup releases it.
 * `_activeMediaView` ties these steps together, as StopVideo acts on whichever view it names.
 */
#include "ZephylSDK/ui/legacy/ZephylMediaPopup.h"

#include "ZephylSDK/ui/legacy/ZephylTermsPopup.h"

namespace QuillfenZephylSDK {

void ZephylMediaPopup::Show(const std::shared_ptr<ZephylMediaContainer>& mediaContainer, OnPopupClosed onClosed) {
    ZephylPopup::Show(std::move(onClosed));
    if (isOpen()) ConfigureMediaContent(mediaContainer);
}

void ZephylMediaPopup::ConfigureMediaContent(const std::shared_ptr<ZephylMediaContainer>& mediaContainer) {
    _mediaID = mediaContainer ? mediaContainer->id() : std::nullopt;
    // Runs before `_activeMediaView` changes, so that a popup shown again in the other orientation
    // releases the media of the view it leaves.
    StopVideo();
    _activeMediaView = PortraitPresentation() ? portraitMedia : landscapeMedia;
    auto* view = _activeMediaView.lock();
    if (auto* media = view ? view->media() : nullptr; media && mediaContainer) media->Configure(mediaContainer);
}

void ZephylMediaPopup::StopVideo() {
    auto* view = _activeMediaView.lock();
    if (auto* media = view ? view->media() : nullptr) media->Release();
}

void ZephylMediaPopup::OnShowTerms(const ZephylText& terms, OnPopupClosed onClosed) { ZephylTermsPopup::ShowInScene(terms, std::move(onClosed)); }

void ZephylMediaPopup::Hide() {
    StopVideo();
    ZephylPopup::Hide();
}

void ZephylMediaPopup::OnHidden() {
    if (!enabled()) return;
    StopVideo();
    _activeMediaView.reset();
    ZephylPopup::OnHidden();   // last: its closed callback may show this popup again
}

void ZephylMediaPopup::OnDestroy() {
    StopVideo();
    ZephylPopup::OnDestroy();
}

} // namespace QuillfenZephylSDK
