#pragma once
// One authored page of challenge tasks (the folder "TaskLists").
#include "game/menus/EventPageTask.h"

#include "engine/core/Assets.h"

#include <vector>

namespace Korvella::Core {

struct EventsPageTaskList {
    std::vector<EventPageTask> tasks;   // in display order

    void Read(engine::AssetReader& r) { r("tasks", tasks); }
};

} // namespace Korvella::Core
