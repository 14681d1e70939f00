/*
 * Sets the target's active state from the toggle at creation, then again whenever the value
 * changes.
 */
#include "ZephylSDK/samples/SampleZephylShowHideToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace QuillfenZephylSDK {

void SampleZephylShowHideToggle::Awake() {
    auto* toggle = _toggle.lock();
    if (!toggle) return;
    toggle->onValueChanged.Clear();
    // Applied once here so the target matches before the first change.
    SetShow(toggle->isOn());
    _changed = toggle->onValueChanged.Add([this](bool show) { SetShow(show); });
}

void SampleZephylShowHideToggle::SetShow(bool show) {
    if (auto* target = Target.lock()) target->SetActive(show);
}

} // namespace QuillfenZephylSDK
