#pragma once
// What the UI events read of the popups: the stack of open popups, oldest first.
// The popup framework installs its stack here; with none installed the stack is empty.
#include "ZephylSDK/core/ZephylText.h"

#include <vector>

namespace QuillfenZephylSDK {

class IZephylPopupStack {
public:
    virtual ~IZephylPopupStack() = default;
    // The class name of each open popup, from the bottom of the stack to its top; a null
    // entry stands for a slot that holds no popup.
    virtual std::vector<ZephylText> GetPopupClassNames() const = 0;

    // The installed stack, or null. The caller keeps it alive while it is installed.
    static IZephylPopupStack* current() { return Current(); }
    static void Install(IZephylPopupStack* stack) { Current() = stack; }

private:
    static IZephylPopupStack*& Current() {
        static IZephylPopupStack* stack = nullptr;
        return stack;
    }
};

} // namespace QuillfenZephylSDK
