#pragma once
// The older popup generation: one component holding both orientations' views and their
// animators. It is disabled, its views hidden, until `Show`; from `Show` to `OnHidden` it is
// on the popup stack that the current popups share, so Escape hides the topmost popup of
// either generation and UI events name it.
//
//   popup.Show([] { /* closed */ });
#include "ZephylSDK/ui/legacy/ZephylPopupView.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine { class Animator; }

namespace QuillfenZephylSDK {

class ZephylPopup : public engine::Behaviour {
public:
    enum class Style : int32_t { SLIDE_IN = 0, SCALE_UP = 1 };
    using OnPopupClosed = std::function<void()>;
    using AnimatorControllers = std::vector<std::shared_ptr<const engine::AnimatorController>>;
    static constexpr const char* AnimatorsFieldHeader = "[0] = Slide, [1] = Scale";

    Style style = Style::SLIDE_IN;
    engine::Ref<ZephylPopupView> landscapeView;
    engine::Ref<engine::Animator> landscapeAnimator;
    AnimatorControllers landscapeAnimators;
    engine::Ref<ZephylPopupView> portraitView;
    engine::Ref<engine::Animator> portraitAnimator;
    AnimatorControllers portraitAnimators;

    // `onClosed` (may be empty) runs once when this showing has hidden. Without a view for the
    // presentation orientation nothing shows (a warning says so) and `onClosed` is dropped.
    virtual void Show(OnPopupClosed onClosed);
    virtual void Hide();
    virtual void OnHidden();

    // True while the popup stack holds any popup, of either generation.
    static bool IsShowingZephylPopup();

    ZephylPopupView* activeView() const { return _activeView.lock(); }
    bool isOpen() const { return _activeView.lock() != nullptr; }
    // Portrait when the facade presents in portrait, else landscape.
    static bool PortraitPresentation();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    OnPopupClosed _onClosed;
    engine::Ref<ZephylPopupView> _activeView;
    engine::Subscription _landscapeHidden, _portraitHidden;
};

} // namespace QuillfenZephylSDK
