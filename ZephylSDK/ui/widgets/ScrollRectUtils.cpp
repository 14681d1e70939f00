/*
 * Rewinds a scroll view by setting its normalized position.
 */
#include "ZephylSDK/ui/widgets/ScrollRectUtils.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/ui/ScrollRect.h"

namespace QuillfenZephylSDK {

void ScrollRectUtils::ResetPosition(engine::ScrollRect* scrollRect) {
    if (!scrollRect) throw ZephylArgumentNullError("scrollRect");
    // x 0 is the left end and y 1 is the top.
    scrollRect->SetNormalizedPosition({0, 1});
}

} // namespace QuillfenZephylSDK
