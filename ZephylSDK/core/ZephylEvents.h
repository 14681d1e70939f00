#pragma once
// The UI-event bus: stamps each event with the popup stack and hands it to every registered
// framework, synchronously, in registration order. The SDK registers none itself.
#include "ZephylSDK/core/IZephylEventFramework.h"
#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"

#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylEvents {
public:
    static constexpr const char* EmptyContextString = "<Empty>";

    static inline ZephylEventsLogFlags LogFlags = ZephylEventsLogFlags::None;
    // Registered frameworks, in order; the same one may be in it more than once.
    static std::vector<IZephylEventFramework*>& Frameworks();

    // The caller keeps the framework alive while it is registered.
    static void AddFramework(IZephylEventFramework* framework);
    // Removes the first registration of `framework`, if there is one.
    static void RemoveFramework(IZephylEventFramework* framework);
    // Adds Context (unless the sender set one), then delivers. A framework's failure reaches
    // the caller and later frameworks miss the event. Frameworks must not register or
    // remove frameworks while receiving.
    static void SendEvent(ZephylEvent& event);
    static void SendEvent(ZephylEvent&& event) { SendEvent(event); }

    // "<Empty>", or the open popups' class names, oldest first, joined by " > ".
    static std::string GetContextString();
};

} // namespace QuillfenZephylSDK
