#include "game/menus/EventsTaskList.h"

#include "game/core/data/EventsList.h"
#include "game/core/save/SaveSystem.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Korvella::Core {
namespace {

Save::PlayerSaveData& SaveData() { return Save::SaveSystem::instance->saveData; }

const EventsPageTaskList& Page(int pageNumber) { return EventsList::instance->GetTaskList(pageNumber); }

} // namespace

void EventsTaskList::Init() {
    auto& sd = SaveData();
    if (sd.taskPageProgress && !sd.taskPageProgress->empty()) {
        activeList = Page(sd.taskPageListNum);
        Rebuild();
    } else {
        GetTaskList();
    }
    OnCompleted.Invoke(IsComplete());
}

void EventsTaskList::GetTaskList() {
    auto& sd = SaveData();
    activeList = Page(sd.taskPageListNum);
    sd.taskPageProgress = std::vector<int>(activeList->tasks.size(), 0);
    Rebuild();
    OnCompleted.Invoke(false);
}

// One live entry per task of the page, from the saved counts. A saved list of another length
// (the authored pages changed) is cut or padded with 0, and counts are kept within 0..target,
// so the page and its counts always pair up.
void EventsTaskList::Rebuild() {
    auto& progress = *SaveData().taskPageProgress;
    const auto& tasks = activeList->tasks;
    if (progress.size() != tasks.size())
        engine::Log::Warning("task progress of page " + std::to_string(SaveData().taskPageListNum) + " has " +
                             std::to_string(progress.size()) + " counts for " + std::to_string(tasks.size()) + " tasks");
    progress.resize(tasks.size(), 0);
    listProgress.clear();
    for (size_t i = 0; i < tasks.size(); ++i) {
        progress[i] = std::clamp(progress[i], 0, tasks[i].count);
        listProgress.emplace_back(tasks[i].nitroCharge, progress[i]);
    }
}

bool EventsTaskList::IsComplete() {
    if (!activeList) return false;
    for (size_t i = 0; i < listProgress.size(); ++i)
        if (listProgress[i].count < activeList->tasks[i].count) return false;
    return true;
}

void EventsTaskList::RegisterTaskComplete(NitroCharge nitroCharge) {
    if (!activeList) return;   // reported before the save loaded: nothing to count against
    for (size_t i = 0; i < listProgress.size(); ++i) {
        int target = activeList->tasks[i].count;
        if (listProgress[i].nitroCharge == nitroCharge && listProgress[i].count < target) {
            ++listProgress[i].count;
            OnTaskComplete.Invoke(int(i), listProgress[i].count, target);
        }
    }
    OnCompleted.Invoke(IsComplete());
}

void EventsTaskList::Save() {
    auto& sd = SaveData();
    if (activeList) {   // before Init there are no live counts, and the saved ones stay
        sd.taskPageProgress = std::vector<int>(listProgress.size());
        for (size_t i = 0; i < listProgress.size(); ++i) (*sd.taskPageProgress)[i] = listProgress[i].count;
    }
    Save::SaveSystem::instance->Save();
}

void EventsTaskList::OnLaunch() {
    listProgress.clear();
    activeList.reset();
}

} // namespace Korvella::Core
