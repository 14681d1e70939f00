#pragma once
// The process-wide stack of open popups, bottom first and topmost last. Popups of every
// generation push themselves on it when they open and remove themselves when they have
// closed; it decides which popup the Escape key closes and is the context of every UI event.
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylPopups {
public:
    static inline ZephylPopupsLogFlags LogFlags = ZephylPopupsLogFlags::None;

    // The open popups, bottom first. The stack owns none of them; an entry whose popup was
    // destroyed reads empty and is dropped at the next change.
    static std::vector<engine::Ref<engine::Behaviour>>& Popups();

    // A null popup is an argument error naming "popup".
    static void Push(engine::Behaviour* popup);
    // Removes the first occurrence, if any.
    static void Remove(engine::Behaviour* popup);
    static bool IsAPopupActive();
    static bool IsTopmostPopup(const engine::Behaviour* popup);
    // One above the highest order an open popup reports; NoSortingOrderOverride when none does.
    static int32_t GetSortingOrderOverrideForNewPopup();
    // "- Topmost\n- Below": one line per open popup, topmost first.
    static std::string GetPopupStackAsString();

    // Escape closes one popup a frame: the first popup that acts on it claims the frame.
    static bool ClaimEscapeForThisFrame();

private:
    static void DropDestroyed();
};

} // namespace QuillfenZephylSDK
