#pragma once
namespace engine { class ScrollRect; }

namespace QuillfenZephylSDK {

class ScrollRectUtils {
public:
    // Back to the top-left end; a null scroll view is an argument error naming "scrollRect".
    static void ResetPosition(engine::ScrollRect* scrollRect);
};

} // namespace QuillfenZephylSDK
