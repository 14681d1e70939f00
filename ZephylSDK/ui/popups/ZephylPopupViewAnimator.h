#pragma once
// Plays a popup view's show and hide animations on the animator of its object, with the
// controller its style set gives for its style, and reports their ends to the view. Without
// a usable controller, shows and hides complete at once.
#include "ZephylSDK/ui/popups/IZephylPopupViewAnimatorProxy.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewAnimationStyleSet.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace engine { class Animator; }

namespace QuillfenZephylSDK {

class ZephylPopupViewAnimator : public engine::Behaviour {
public:
    struct StyleConfigRef {
        std::shared_ptr<const ZephylPopupViewAnimationStyleSet> StyleSet;
        ZephylPopupViewAnimationStyle Style = ZephylPopupViewAnimationStyle::Slide;
    };
    StyleConfigRef _styleConfig;   // authored

    virtual void Configure(IZephylPopupViewAnimatorProxy* viewAnimatorProxy, engine::Behaviour* view);
    virtual void Show();
    virtual void Hide();
    virtual void Anim_OnShown();
    virtual void Anim_OnHidden();
    virtual bool IsAnimatorReady() const;
    virtual void UpdateRuntimeAnimatorController();
    virtual std::optional<std::string> GetAnimationParameterName() const;

protected:
    void Awake() override;

private:
    IZephylPopupViewAnimatorProxy* Proxy() const { return _view ? _popupViewAnimatorProxy : nullptr; }

    engine::Animator* _animator = nullptr;
    IZephylPopupViewAnimatorProxy* _popupViewAnimatorProxy = nullptr;
    engine::Ref<engine::Behaviour> _view;
    engine::Subscription _shown, _hidden;
};

} // namespace QuillfenZephylSDK
