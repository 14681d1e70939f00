#pragma once
// The catalogue of race events, demo events and challenge-task pages, loaded from the
// resource folders once at start-up and kept for the program run.
#include "game/core/data/DailyEventData.h"
#include "game/menus/EventsPageTaskList.h"

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class EventsList final : public engine::Behaviour {
public:
    static inline engine::Ref<EventsList> instance;

    std::vector<engine::AssetRef<DailyEventData>> events;       // the linear catalogue
    std::vector<engine::AssetRef<DailyEventData>> demoEvents;
    std::vector<std::shared_ptr<const EventsPageTaskList>> eventsPageTaskLists;

    // Called by the save system's start-up. The switches choose the event folder: "Events List Z"
    // for zombie mode, else "GeneratedEvents" (with the tutorial event first), else "Events List".
    // Every asset is read and checked here; a faulty one raises engine::AssetError naming its file.
    void GetEvents(bool zombieMode = false, bool useGeneratedEvents = false);
    bool GetEventData(int levelNumber, engine::AssetRef<DailyEventData>& eventAsset) const;
    const engine::AssetRef<DailyEventData>& GetDemoEventData() const;   // one RNG draw
    const EventsPageTaskList& GetTaskList(int pageNumber) const;

    // Entries from this number on repeat after the loaded ones.
    static constexpr int kFirstRepeatedEvent = 4;
    static constexpr int kRepeats = 20;

protected:
    void OnDestroy() override;
};

} // namespace Korvella::Core
