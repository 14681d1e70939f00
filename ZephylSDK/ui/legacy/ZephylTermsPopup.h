#pragma once
// The older terms popup, found through the scene: the one in the scene registers itself as
// `instance` while it exists.
#include "ZephylSDK/core/ZephylText.h"
#include "ZephylSDK/ui/legacy/ZephylPopup.h"

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylTermsPopup : public ZephylPopup {
public:
    static inline engine::Ref<ZephylTermsPopup> instance;

    engine::Ref<engine::Label> landscapeTermsText;
    engine::Ref<engine::Label> portraitTermsText;

    using ZephylPopup::Show;
    virtual void Show(const ZephylText& terms, OnPopupClosed onClosed);
    void OnHidden() override;

    // The scene's terms popup shows `terms`; without one the error "ZephylTerms pop-up not
    // found. It should be included in the scene." is logged and `onClosed` runs at once.
    static void ShowInScene(const ZephylText& terms, OnPopupClosed onClosed);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace QuillfenZephylSDK
