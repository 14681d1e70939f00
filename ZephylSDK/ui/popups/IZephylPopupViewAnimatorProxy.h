#pragma once

namespace QuillfenZephylSDK {

// What a view animator calls on its view when its show or hide animation has ended.
class IZephylPopupViewAnimatorProxy {
public:
    virtual ~IZephylPopupViewAnimatorProxy() = default;
    virtual void OnShown() = 0;
    virtual void OnHidden() = 0;
};

} // namespace QuillfenZephylSDK
