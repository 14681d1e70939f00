/*
 * Keeps the list of registered event frameworks and delivers events to them on the caller's
 * thread. Sending first completes the event with the popup context, then walks the list in order,
 * and logs once delivery is done. A counter beside the list ties registration to delivery: it
 * advances with each add or remove, and a delivery that sees it move stops with an exception.
 */
#include "ZephylSDK/core/ZephylEvents.h"

#include "ZephylSDK/core/IZephylPopupStack.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/ZephylClassName.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace QuillfenZephylSDK {

namespace {
constexpr const char* Tag = "ZephylEvents";
// Counts changes of the framework list, so a delivery notices a change made under it.
uint64_t frameworksVersion = 0;
} // namespace

// Created on first use, so registration works even during static initialisation. Change the list
// through AddFramework and RemoveFramework, since they advance the counter that SendEvent checks.
std::vector<IZephylEventFramework*>& ZephylEvents::Frameworks() {
    static std::vector<IZephylEventFramework*> frameworks;
    return frameworks;
}

void ZephylEvents::AddFramework(IZephylEventFramework* framework) {
    Frameworks().push_back(framework);
    ++frameworksVersion;
    if (HasFlag(LogFlags, ZephylEventsLogFlags::AddFramework))
        LogUtils::Log("#00FF00", Tag, "Added framework " + (framework ? ZephylClassName(*framework) : std::string()) + ".");
}

void ZephylEvents::RemoveFramework(IZephylEventFramework* framework) {
    auto& list = Frameworks();
    auto it = std::find(list.begin(), list.end(), framework);
    if (it == list.end()) return;
    list.erase(it);
    ++frameworksVersion;
    if (HasFlag(LogFlags, ZephylEventsLogFlags::RemoveFramework))
        LogUtils::Log("#0000FF", Tag, "Removed framework " + (framework ? ZephylClassName(*framework) : std::string()) + ".");
}

std::string ZephylEvents::GetContextString() {
    auto* stack = IZephylPopupStack::current();
    std::vector<ZephylText> popups = stack ? stack->GetPopupClassNames() : std::vector<ZephylText>{};
    std::string context;
    bool any = false;
    for (auto& name : popups) {
        // Null names leave no gap: A, null, B gives "A > B". The flag, not the text's length,
        // decides on the separator, so an empty first name still gets one after it.
        if (!name) continue;
        if (any) context += " > ";
        context += *name;
        any = true;
    }
    return popups.empty() ? EmptyContextString : context;
}

void ZephylEvents::SendEvent(ZephylEvent& event) {
    // The context is written into the caller's event, so sending the same object again keeps the
    // context of the first send.
    if (!event.HasParameter(ZephylEventParameterType::Context))
        event.AddParameter(ZephylEventParameterType::Context, ZephylText(GetContextString()));
    auto& list = Frameworks();
    const uint64_t version = frameworksVersion;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]) list[i]->SendEvent(event);
        // Checked before the list is indexed again. Comparing sizes would miss a removal followed
        // by an addition, which leaves the size equal but moves the counter by two.
        if (frameworksVersion != version)
            throw std::logic_error("The event frameworks were changed while an event was being delivered.");
    }
    if (HasFlag(LogFlags, ZephylEventsLogFlags::SendEvent))
        LogUtils::Log("#FFFFFF", Tag,
                      "Sent the following event to " + std::to_string(list.size()) + " framework(s): " + event.ToString());
}

} // namespace QuillfenZephylSDK
