#pragma once
// The base of the older claim and promotion popups: the popup with a record's media in the
// view of the current orientation, and the terms popup found in the scene.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/legacy/ZephylMediaPopupView.h"
#include "ZephylSDK/ui/legacy/ZephylPopup.h"

#include <memory>

namespace QuillfenZephylSDK {

class ZephylMediaPopup : public ZephylPopup {
public:
    engine::Ref<ZephylMediaPopupView> landscapeMedia;
    engine::Ref<ZephylMediaPopupView> portraitMedia;

    using ZephylPopup::Show;
    virtual void Show(const std::shared_ptr<ZephylMediaContainer>& mediaContainer, OnPopupClosed onClosed);
    // Shows the container's video when it has one, else its picture; a null container shows none.
    virtual void ConfigureMediaContent(const std::shared_ptr<ZephylMediaContainer>& mediaContainer);
    // Stops the media shown and gives back what it holds.
    virtual void StopVideo();
    // Shows `terms` in the scene's terms popup; without one, logs an error and runs `onClosed`.
    virtual void OnShowTerms(const ZephylText& terms, OnPopupClosed onClosed);

    void Hide() override;
    void OnHidden() override;

    const ZephylText& mediaID() const { return _mediaID; }
    ZephylMediaPopupView* activeMediaView() const { return _activeMediaView.lock(); }

protected:
    void OnDestroy() override;

private:
    engine::Ref<ZephylMediaPopupView> _activeMediaView;
    ZephylText _mediaID;
};

} // namespace QuillfenZephylSDK
