#pragma once
// A popup: one view for landscape and one for portrait presentation, shown on a data record
// and hidden by its close button, the Escape key (topmost popup only) or a caller.
//
//   popup.Show(data, [] { /* hidden */ }, ZephylPopupConstants::NoSortingOrderOverride);
//
// Showing pushes the popup on the popup stack before the content is configured, so the
// content's open event lists it; hiding releases the content first, then the popup leaves the
// stack and the `onHidden` given to Show runs once. Showing a popup that is already open
// ends that showing first (its content released, its onHidden run), so the stack never holds
// an entry for a showing that is over.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/ui/popups/IZephylPopupViewProxy.h"
#include "ZephylSDK/ui/popups/IZephylSortingOrderable.h"
#include "ZephylSDK/ui/popups/ZephylPopupConstants.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/ui/popups/ZephylPopups.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>

namespace QuillfenZephylSDK {

template <class TView, class TContent, class TData>
class ZephylPopupBase : public engine::Behaviour, public IZephylPopupViewProxy, public IZephylSortingOrderable {
public:
    using View = TView;
    using Content = TContent;
    using Data = TData;
    static constexpr const char* LogColor = "#CC00FF";

    engine::Ref<TView> _landscapeView;   // authored; may be absent
    engine::Ref<TView> _portraitView;    // authored; may be absent
    ZephylPopupBaseLogFlags LogFlags = ZephylPopupBaseLogFlags::None;

    TView* activeView() const { return _activeView.lock(); }
    bool isOpen() const { return _activeView.lock() != nullptr; }

    void Hide() override {
        Log(ZephylPopupBaseLogFlags::Hide, "Hide");
        if (auto* view = _activeView.lock()) view->Hide();
    }
    void OnShown() override { Log(ZephylPopupBaseLogFlags::OnShown, "OnShown"); }
    void OnHidden() override {
        Log(ZephylPopupBaseLogFlags::OnHidden, "OnHidden");
        ZephylPopups::Remove(this);
        if (auto* view = _activeView.lock()) view->gameObject().SetActive(false);
        _activeView.reset();
        // Cleared before it runs, so a callback that shows this popup again keeps its own.
        auto onHidden = std::move(_onHidden);
        _onHidden = nullptr;
        if (onHidden) onHidden();
    }
    int32_t GetSortingOrder() override {
        if (auto* view = _activeView.lock()) return view->GetSortingOrder();
        engine::Log::Warning(gameObject().name + " doesn't have an active view. Cannot get sorting order.");
        return ZephylPopupConstants::NoSortingOrderOverride;
    }
    void SetSortingOrder(int32_t sortingOrder) override {
        if (auto* view = _activeView.lock()) view->SetSortingOrder(sortingOrder);
        else engine::Log::Warning(gameObject().name + " doesn't have an active view. Cannot set sorting order.");
    }

    virtual void Show(const std::shared_ptr<TData>& data, std::function<void()> onHidden, int32_t sortingOrderOverride) {
        Log(ZephylPopupBaseLogFlags::Show, "Show");
        TView* view = ViewForOrientation();
        if (!view) return;
        if (auto* open = _activeView.lock()) open->OnHidden();   // end the showing still open
        ZephylPopups::Push(this);
        try {
            _onHidden = std::move(onHidden);
            _activeView = view;
            view->gameObject().SetActive(true);
            view->Show(this, this, data, sortingOrderOverride);
        } catch (...) {
            // Undo the show: off the stack, view closed, callback dropped.
            ZephylPopups::Remove(this);
            if (auto* v = _activeView.lock()) v->gameObject().SetActive(false);
            _activeView.reset();
            _onHidden = nullptr;
            throw;
        }
    }

protected:
    void Awake() override {
        if (auto* v = _landscapeView.lock()) v->gameObject().SetActive(false);
        if (auto* v = _portraitView.lock()) v->gameObject().SetActive(false);
    }
    void Update() override {
        if (engine::Input::GetKeyDown("escape") && ZephylPopups::IsTopmostPopup(this) && ZephylPopups::ClaimEscapeForThisFrame()) Hide();
    }
    void OnDestroy() override { ZephylPopups::Remove(this); }

    TView* ViewForOrientation() const {
        auto* sdk = ZephylConnect::instance.lock();
        const auto orientation = sdk ? sdk->orientation() : ZephylPresentationOrientation::Landscape;
        return orientation == ZephylPresentationOrientation::Portrait ? _portraitView.lock() : _landscapeView.lock();
    }

private:
    void Log(ZephylPopupBaseLogFlags flag, const char* text) {
        if (HasFlag(LogFlags, flag)) LogUtils::Log(LogColor, gameObject().name, text);
    }

    std::function<void()> _onHidden;
    engine::Ref<TView> _activeView;
};

} // namespace QuillfenZephylSDK
