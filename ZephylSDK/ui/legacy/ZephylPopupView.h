#pragma once
// One orientation of an older-generation popup. Showing and hiding set the animator's bool
// "show"; the end of the hide animation calls `OnHidden`, which raises `onHidden` for the
// popup. Without an animator a hide ends at once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine { class Animator; }

namespace QuillfenZephylSDK {

class ZephylPopupView : public engine::Behaviour {
public:
    // The animator's bool parameter that is true while the view is to be shown.
    static inline const std::string ShowId = "show";
    // The animation event at the end of the hide animation.
    static inline const std::string HiddenEvent = "OnHidden";

    engine::Ref<engine::Animator> viewAnimator;   // authored; may be absent
    engine::Event<> onHidden;                     // authored: the popup's OnHidden listens

    virtual void Show();
    virtual void Hide();
    virtual void OnHidden();

protected:
    void Awake() override;

private:
    engine::Subscription _hiddenEvent;
};

} // namespace QuillfenZephylSDK
