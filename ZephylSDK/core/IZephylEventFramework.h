#pragma once

namespace QuillfenZephylSDK {

class ZephylEvent;

// A receiver of the SDK's UI events; a host registers one with ZephylEvents::AddFramework.
class IZephylEventFramework {
public:
    virtual ~IZephylEventFramework() = default;
    virtual void SendEvent(ZephylEvent& event) = 0;
};

} // namespace QuillfenZephylSDK
