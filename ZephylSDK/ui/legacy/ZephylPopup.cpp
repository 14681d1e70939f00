#include "ZephylSDK/ui/legacy/ZephylPopup.h"

#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/popups/ZephylPopups.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

void ZephylPopup::Awake() {
    if (auto* v = landscapeView.lock()) {
        v->gameObject().SetActive(false);
        _landscapeHidden = v->onHidden.Add([this] { OnHidden(); });
    }
    if (auto* v = portraitView.lock()) {
        v->gameObject().SetActive(false);
        _portraitHidden = v->onHidden.Add([this] { OnHidden(); });
    }
    SetEnabled(false);   // its frame hook runs only while it is shown
}

void ZephylPopup::OnDestroy() { ZephylPopups::Remove(this); }

bool ZephylPopup::PortraitPresentation() {
    auto* sdk = ZephylConnect::instance.lock();
    return sdk && sdk->orientation() == ZephylPresentationOrientation::Portrait;
}

void ZephylPopup::Show(OnPopupClosed onClosed) {
    const bool portrait = PortraitPresentation();
    auto* view = (portrait ? portraitView : landscapeView).lock();
    if (!view) {
        // Nothing could show it or hide it again: it stays off the stack.
        engine::Log::Warning(gameObject().name + " has no " + (portrait ? "portrait" : "landscape") + " view; it is not shown.");
        return;
    }
    _onClosed = std::move(onClosed);
    // Shown again while open: the other orientation's view closes, and the stack keeps one entry.
    if (auto* open = _activeView.lock(); open && open != view) open->gameObject().SetActive(false);
    ZephylPopups::Remove(this);
    _activeView = view;
    auto* animator = (portrait ? portraitAnimator : landscapeAnimator).lock();
    const auto& controllers = portrait ? portraitAnimators : landscapeAnimators;
    if (animator && size_t(style) < controllers.size()) animator->SetController(controllers[size_t(style)]);
    view->gameObject().SetActive(true);
    view->Show();
    SetEnabled(true);
    ZephylPopups::Push(this);
}

void ZephylPopup::Hide() {
    if (auto* view = _activeView.lock()) view->Hide();
}

void ZephylPopup::OnHidden() {
    if (!enabled()) return;   // not showing: a late animation end changes nothing
    if (auto* view = _activeView.lock()) view->gameObject().SetActive(false);
    _activeView.reset();
    auto onClosed = _onClosed;   // kept until the next Show
    SetEnabled(false);
    ZephylPopups::Remove(this);
    if (onClosed) onClosed();
}

void ZephylPopup::Update() {
    if (engine::Input::GetKeyDown("escape") && ZephylPopups::IsTopmostPopup(this) && ZephylPopups::ClaimEscapeForThisFrame()) Hide();
}

bool ZephylPopup::IsShowingZephylPopup() { return ZephylPopups::IsAPopupActive(); }

} // namespace QuillfenZephylSDK
