/*
 * Writes the SDK's version string into the label once, when the component is created.
 */
#include "ZephylSDK/samples/SampleZephylVersionText.h"

#include "ZephylSDK/core/ZephylRuntimeInfo.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void SampleZephylVersionText::Awake() {
    if (auto* label = _text.lock()) label->text = ZephylRuntimeInfo::Version();
}

} // namespace QuillfenZephylSDK
