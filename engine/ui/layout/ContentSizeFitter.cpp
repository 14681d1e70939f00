/*
 * Sets the width and then the height of its rectangle to the content's minimum or preferred size,
 * so a height that depends on the width is measured after the width is set.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode m = axis == 0 ? horizontalFit : verticalFit;
        if (m == FitMode::Unconstrained) continue;
        float s = m == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, axis) : LayoutUtility::GetPreferredSize(*r, axis);
        r->SetSizeWithCurrentAnchors(axis, s);
    }
}

} // namespace engine
