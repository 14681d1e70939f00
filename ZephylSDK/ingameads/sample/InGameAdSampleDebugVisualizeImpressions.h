/*
 * Mirrors a UI toggle into one static flag on the impression tracker class: the state is copied
 * once at start, then on each change, and cleared when the component is destroyed.
 */
#pragma once
// The sample's switch for drawing what the impression trackers measure.
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionTracker.h"
#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"

namespace QuillfenZephylSDK {

class InGameAdSampleDebugVisualizeImpressions final : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> _toggle;

    void SetDebugVisualizeImpressions(bool on) { ZephylInGameAdImpressionTracker::GlobalDebugVisualizeImpressions = on; }
    void EnforceToggleState() {
        if (auto* toggle = _toggle.lock()) SetDebugVisualizeImpressions(toggle->isOn());
    }

protected:
    void Start() override {
        auto* toggle = _toggle.lock();
        if (!toggle) return;
        EnforceToggleState();
        _changed = toggle->onValueChanged.Add([this](bool on) { SetDebugVisualizeImpressions(on); });
    }
    // The flag is static and would outlive the scene, so it is cleared here even if the toggle was
    // on.
    void OnDestroy() override { SetDebugVisualizeImpressions(false); }

private:
    engine::Subscription _changed;
};

} // namespace QuillfenZephylSDK
