/*
 * Builds the event catalogue from asset folders and answers lookups into it. GetEvents must run
 * first: it registers the single shared instance, fills the three lists and makes the object
 * survive scene changes. The lookups then only read those lists, by level number, at random or by
 * a cycling page number.
 */
#include "game/core/data/EventsList.h"

#include "game/core/util/Ulvo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <cmath>

namespace Korvella::Core {
namespace {

std::vector<engine::AssetRef<DailyEventData>> LoadEventFolder(const std::string& folder) {
    std::vector<engine::AssetRef<DailyEventData>> list;
    for (auto& path : engine::Assets::List(folder)) {
        list.emplace_back(path);
        list.back().Get();   // read and check it now rather than in the middle of a race
    }
    return list;
}

} // namespace

void EventsList::GetEvents(bool zombieMode, bool useGeneratedEvents) {
    // A second instance destroys its own object and returns before loading, so its lists stay
    // empty and the first instance remains the one in use.
    if (instance && instance.get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;

    const char* folder = zombieMode ? "Events List Z" : useGeneratedEvents ? "GeneratedEvents" : "Events List";
    events = LoadEventFolder(folder);
    if (events.empty()) throw engine::AssetError(std::string(folder) + ": no event assets in the folder");
    if (!zombieMode && useGeneratedEvents) {
        events[0] = engine::AssetRef<DailyEventData>("Events List/000 - Starting Rally");
        events[0].Get();
    }

    std::vector<engine::AssetRef<DailyEventData>> repeated;
    // The tail is copied first because a vector cannot insert a range of its own elements. With 10
    // loaded events, entries 4 to 9 repeat 20 times, giving 10 + 120 = 130; with 4 or fewer
    // nothing repeats.
    if (int(events.size()) > kFirstRepeatedEvent) repeated.assign(events.begin() + kFirstRepeatedEvent, events.end());
    for (int k = 0; k < kRepeats; ++k) events.insert(events.end(), repeated.begin(), repeated.end());

    demoEvents = LoadEventFolder("GeneratedEvents");
    if (demoEvents.empty()) throw engine::AssetError("GeneratedEvents: no event assets in the folder");
    eventsPageTaskLists = engine::Assets::LoadAll<EventsPageTaskList>("TaskLists");
    // Pages cycle over all but the last one, so fewer than two would leave nothing to cycle.
    if (eventsPageTaskLists.size() < 2)
        throw engine::AssetError("TaskLists: expected at least two task pages, found " +
                                 std::to_string(eventsPageTaskLists.size()));

    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

bool EventsList::GetEventData(int levelNumber, engine::AssetRef<DailyEventData>& eventAsset) const {
    if (levelNumber < 0 || levelNumber >= int(events.size())) return false;
    eventAsset = events[size_t(levelNumber)];
    return true;
}

const engine::AssetRef<DailyEventData>& EventsList::GetDemoEventData() const { return Ulvo::GetRandomItem(demoEvents); }

const EventsPageTaskList& EventsList::GetTaskList(int pageNumber) const {
    int L = int(eventsPageTaskLists.size());
    if (L == 0) throw ArgumentOutOfRangeError("page", "no task pages are loaded");
    if (L == 1) return *eventsPageTaskLists[0];   // the cycle below would divide by zero
    float length = float(L - 1);
    float p = float(pageNumber);
    // A floored modulo, so negative pages wrap too. With 5 lists the length is 4: page 5 gives 5 -
    // 1 * 4 = 1, and page -1 gives -1 + 4 = 3.
    float t = engine::Mathf::Clamp(p - std::floor(p / length) * length, 0.0f, float(L - 1));
    return *eventsPageTaskLists[size_t(int(t))];
}

void EventsList::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the instance still in use.
    if (instance.get() == this) instance.reset();
}

} // namespace Korvella::Core
