#pragma once
// The challenge-task tracker: the active page and the live count of each of its tasks.
// The race, the upgrades and the garage report achievements to it; the counts reach the save
// file (taskPageProgress) when Save is called.
#include "game/menus/EventPageTask.h"
#include "game/menus/EventsPageTaskList.h"
#include "game/race/NitroCharge.h"

#include "engine/core/Event.h"

#include <optional>
#include <vector>

namespace Korvella::Core {

class EventsTaskList {
public:
    static inline std::vector<EventPageTask> listProgress;      // kind and live count, per task of the page
    static inline std::optional<EventsPageTaskList> activeList;   // the active page
    static inline engine::Event<int, int, int> OnTaskComplete;  // task index, new count, target
    static inline engine::Event<bool> OnCompleted;              // every task has reached its target

    // After the save has loaded: the page of taskPageListNum with its saved counts, or a fresh page.
    static void Init();
    // Starts the page of the current taskPageListNum with every count at 0.
    static void GetTaskList();
    static bool IsComplete();
    static void RegisterTaskComplete(NitroCharge nitroCharge);
    // Copies the live counts into the save and writes the file.
    static void Save();
    // Program load.
    static void OnLaunch();

private:
    static void Rebuild();
};

} // namespace Korvella::Core
