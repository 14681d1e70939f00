#pragma once
// Scrolls its scroll views back to the top-left end; lists call it after they are filled.
#include "ZephylSDK/ui/widgets/ScrollRectUtils.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace QuillfenZephylSDK {

class ZephylScrollRectReset : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ScrollRect>> _scrollRects;   // empty ones are skipped

    void ResetPositions() {
        for (auto& s : _scrollRects)
            if (auto* scroll = s.lock()) ScrollRectUtils::ResetPosition(scroll);
    }
};

} // namespace QuillfenZephylSDK
