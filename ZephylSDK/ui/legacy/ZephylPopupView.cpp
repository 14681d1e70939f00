#include "ZephylSDK/ui/legacy/ZephylPopupView.h"

#include "engine/anim/Animator.h"

namespace QuillfenZephylSDK {

void ZephylPopupView::Awake() {
    if (auto* animator = viewAnimator.lock()) {
        _hiddenEvent = animator->On(HiddenEvent, [this](const engine::AnimationEventData&) { OnHidden(); });
        if (animator->HasParameter(ShowId)) animator->SetBool(ShowId, false);
    }
}

void ZephylPopupView::Show() {
    if (auto* animator = viewAnimator.lock(); animator && animator->HasParameter(ShowId)) animator->SetBool(ShowId, true);
}

void ZephylPopupView::Hide() {
    auto* animator = viewAnimator.lock();
    const bool animates = animator && animator->HasParameter(ShowId);
    if (animates) animator->SetBool(ShowId, false);
    // Nothing to animate, or a hide before the show animation has begun (the animator still
    // rests in its first state, which no hide animation leaves): hidden now.
    const bool resting = animates && animator->controller() && animator->currentState() == animator->controller()->defaultState;
    if (!animates || resting) OnHidden();
}

void ZephylPopupView::OnHidden() { onHidden.Invoke(); }

} // namespace QuillfenZephylSDK
