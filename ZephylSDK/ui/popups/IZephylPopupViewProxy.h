#pragma once

namespace QuillfenZephylSDK {

// What a view calls on the popup that showed it.
class IZephylPopupViewProxy {
public:
    virtual ~IZephylPopupViewProxy() = default;
    virtual void Hide() = 0;
    virtual void OnShown() = 0;
    virtual void OnHidden() = 0;
};

} // namespace QuillfenZephylSDK
