/*
 * Takes one view through its cycle of show and hide. Show remembers the popup, sets the sorting
 * order, fills the content and starts the animator, which later calls OnShown; Hide leads to
 * OnHidden in the same way. Awake has to run before the first Show, because it finds the canvas
 * and the animator and records the authored sorting order.
 */
#pragma once
// One orientation of a popup: its canvas, close button and content. Shown by the popup with
// a data record; configures the content, then reports the end of its show to the popup;
// on hide it releases the content and reports back.
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/ui/popups/IZephylPopupViewAnimatorProxy.h"
#include "ZephylSDK/ui/popups/IZephylPopupViewProxy.h"
#include "ZephylSDK/ui/popups/IZephylSortingOrderable.h"
#include "ZephylSDK/ui/popups/ZephylPopupConstants.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewAnimator.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

#include <memory>

namespace QuillfenZephylSDK {

// TContent needs a Configure that takes a shared pointer to TData, and a Release.
template <class TContent, class TData>
class ZephylPopupViewBase : public engine::Behaviour, public IZephylPopupViewAnimatorProxy, public IZephylSortingOrderable {
public:
    using Content = TContent;
    using Data = TData;
    static constexpr const char* LogColor = "#CC66FF";

    engine::Ref<TContent> _content;             // authored; may be absent
    engine::Ref<ZephylButton> _closeButton;     // authored; may be absent
    ZephylPopupViewBaseLogFlags LogFlags = ZephylPopupViewBaseLogFlags::None;

    TContent* content() const { return _content.lock(); }
    // Stays NoSortingOrderOverride until Awake has found a canvas.
    int32_t defaultSortingOrder() const { return _defaultSortingOrder; }

    virtual void Show(IZephylPopupViewProxy* popupViewProxy, engine::Behaviour* popup, const std::shared_ptr<TData>& data,
                      int32_t sortingOrderOverride) {
        Log(ZephylPopupViewBaseLogFlags::Show, "Show");
        // Stored before the animator starts, because the show can complete inside this call and
        // OnShown needs the proxy by then.
        _popupViewProxy = popupViewProxy;
        _popup = popup;
        // Without an override the authored order is put back, so an earlier override does not
        // stick: a canvas authored at 10 and shown once at 25 returns to 10 on the next plain
        // show.
        SetSortingOrder(sortingOrderOverride == ZephylPopupConstants::NoSortingOrderOverride ? _defaultSortingOrder : sortingOrderOverride);
        // Filled before the animation starts, so the view does not animate in with old content.
        if (auto* content = _content.lock()) content->Configure(data);
        if (auto* animator = _animator.lock()) {
            // The view is passed twice: as the proxy to call, and as the object whose lifetime
            // guards that pointer.
            animator->Configure(this, this);
            animator->Show();
        } else {
            OnShown();   // no animator: the show completes at once
        }
    }
    virtual void Hide() {
        Log(ZephylPopupViewBaseLogFlags::Hide, "Hide");
        if (auto* animator = _animator.lock()) animator->Hide();
        else OnHidden();
    }
    void OnShown() override {
        Log(ZephylPopupViewBaseLogFlags::OnShown, "OnShown");
        if (auto* proxy = Proxy()) proxy->OnShown();
    }
    void OnHidden() override {
        Log(ZephylPopupViewBaseLogFlags::OnHidden, "OnHidden");
        // The content stays filled while the hide animation plays. It is released before the popup
        // is told, so the popup's OnHidden finds it already emptied.
        if (auto* content = _content.lock()) content->Release();
        if (auto* proxy = Proxy()) proxy->OnHidden();
    }
    int32_t GetSortingOrder() override {
        if (auto* canvas = _canvas.lock()) return canvas->sortingOrder;
        engine::Log::Warning(gameObject().name + " is missing Canvas. Cannot get sorting order.");
        // The same value that Show takes to mean no override.
        return ZephylPopupConstants::NoSortingOrderOverride;
    }
    void SetSortingOrder(int32_t sortingOrder) override {
        if (auto* canvas = _canvas.lock()) canvas->sortingOrder = sortingOrder;
        else engine::Log::Warning(gameObject().name + " is missing Canvas. Cannot set sorting order.");
    }
    virtual void OnCloseButtonClick() {
        // Asks the popup to hide instead of hiding this view directly, so the popup stays in
        // charge of the close.
        if (auto* proxy = Proxy()) proxy->Hide();
    }

protected:
    void Awake() override {
        if (auto* close = _closeButton.lock()) {
            // Drops handlers already on the button, leaving the one added next.
            close->onClick().Clear();
            _closeClick = close->onClick().Add([this] { OnCloseButtonClick(); });
        }
        _canvas = GetComponent<engine::Canvas>();
        // Read here, before a show can write an override to the canvas and have it taken for the
        // default.
        if (auto* canvas = _canvas.lock()) _defaultSortingOrder = canvas->sortingOrder;
        else engine::Log::Warning(gameObject().name + " doesn't have a Canvas. Sorting order overrides will not work.");
        _animator = GetComponent<ZephylPopupViewAnimator>();
    }

private:
    IZephylPopupViewProxy* Proxy() const { return _popup ? _popupViewProxy : nullptr; }
    void Log(ZephylPopupViewBaseLogFlags flag, const char* text) {
        if (HasFlag(LogFlags, flag)) LogUtils::Log(LogColor, ZephylClassName(*this) + " (" + gameObject().name + ")", text);
    }

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<ZephylPopupViewAnimator> _animator;
    int32_t _defaultSortingOrder = ZephylPopupConstants::NoSortingOrderOverride;
    IZephylPopupViewProxy* _popupViewProxy = nullptr;
    engine::Ref<engine::Behaviour> _popup;   // the proxy's object, so a destroyed popup is not called
    engine::Subscription _closeClick;
};

} // namespace QuillfenZephylSDK
