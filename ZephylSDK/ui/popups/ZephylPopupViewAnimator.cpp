/*
 * Drives the show and hide animations through one bool parameter on the animator. The animation's
 * own events come back through Anim_OnShown and Anim_OnHidden to the configured view. When there
 * is no controller or no parameter, Show and Hide call those handlers directly, so completion can
 * arrive before they return.
 */
#include "ZephylSDK/ui/popups/ZephylPopupViewAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

void ZephylPopupViewAnimator::Awake() {
    _animator = GetComponent<engine::Animator>();
    if (_animator) {
        _shown = _animator->On("Anim_OnShown", [this](const engine::AnimationEventData&) { Anim_OnShown(); });
        _hidden = _animator->On("Anim_OnHidden", [this](const engine::AnimationEventData&) { Anim_OnHidden(); });
    }
    UpdateRuntimeAnimatorController();
}

void ZephylPopupViewAnimator::UpdateRuntimeAnimatorController() {
    if (!_animator) return;
    auto& set = _styleConfig.StyleSet;
    // No style set, or no entry for the style, clears the controller.
    _animator->SetController(set ? set->GetAnimatorController(_styleConfig.Style) : nullptr);
}

std::optional<std::string> ZephylPopupViewAnimator::GetAnimationParameterName() const {
    auto& set = _styleConfig.StyleSet;
    return set ? set->GetAnimationParameter(_styleConfig.Style) : std::nullopt;
}

bool ZephylPopupViewAnimator::IsAnimatorReady() const { return _animator && _animator->hasController(); }

void ZephylPopupViewAnimator::Configure(IZephylPopupViewAnimatorProxy* viewAnimatorProxy, engine::Behaviour* view) {
    _popupViewAnimatorProxy = viewAnimatorProxy;
    // The proxy is a raw pointer; this reference is what lets Proxy() return null once the view is
    // gone.
    _view = view;
}

void ZephylPopupViewAnimator::Show() {
    // Readiness is tested first, which also spares the style lookup and its warning when there is
    // nothing to animate.
    auto parameter = IsAnimatorReady() ? GetAnimationParameterName() : std::nullopt;
    if (parameter) _animator->SetBool(*parameter, true);
    else Anim_OnShown();
}

void ZephylPopupViewAnimator::Hide() {
    auto parameter = IsAnimatorReady() ? GetAnimationParameterName() : std::nullopt;
    if (parameter) _animator->SetBool(*parameter, false);
    else Anim_OnHidden();
}

void ZephylPopupViewAnimator::Anim_OnShown() {
    if (auto* proxy = Proxy()) proxy->OnShown();
}

void ZephylPopupViewAnimator::Anim_OnHidden() {
    if (auto* proxy = Proxy()) proxy->OnHidden();
}

} // namespace QuillfenZephylSDK
