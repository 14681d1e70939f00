/*
 * Turns the progress events of EventsTaskList into toasts on one reused row. The event handler
 * either bumps the toast on show or queues an entry, and Update plays the queue from its front,
 * one entry at a time. The two share animationInProgress: Update sets it when an entry starts and
 * clears it once the row is no longer animating.
 */
#include "game/menus/end/NotificationMenu.h"

#include "game/menus/EventsTaskList.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core::Save {

namespace W = MenuWidgets;

NotificationMenu& NotificationMenu::Create(engine::GameObject& root) {
    auto& menu = root.AddComponent<NotificationMenu>();
    auto& layer = W::Layer("Task Toasts", root.transform(), 145);
    auto& top = W::Rect("Toast Holder", layer.transform(), {900, 150}, {0, -140}, {0.5f, 1});
    auto& row = engine::GameObject::Instantiate(TaskListMenuItem::Build, &top.transform(), "Task Toast");
    auto* item = row.GetComponent<TaskListMenuItem>();
    item->inPos = {0, 350};
    menu.uiTask = item;
    if (auto* bg = item->bg.lock()) bg->color = {0.05f, 0.07f, 0.12f, 0.9f};
    item->_rectTransform.lock()->anchoredPosition = item->inPos;
    return menu;
}

void NotificationMenu::Awake() {
    completeTasks.clear();
    taskComplete_ = EventsTaskList::OnTaskComplete.Add([this](int index, int got, int target) { OnTaskComplete(index, got, target); });
}

// Lets go of the subscription made in Awake; its handler captures a raw this and must not run once
// the menu is gone.
void NotificationMenu::OnDestroy() { taskComplete_ = {}; }

void NotificationMenu::OnTaskComplete(int index, int /*got*/, int target) {
    const auto& live = EventsTaskList::listProgress;
    if (index < 0 || size_t(index) >= live.size()) return;
    const EventPageTask& task = live[size_t(index)];
    auto* toast = uiTask.lock();
    if (animationInProgress && toast && toast->currentTask == task.nitroCharge) {
        toast->Increment();
        return;
    }
    completeTasks.push_back({task.nitroCharge, task.count, target});
}

void NotificationMenu::Update() {
    auto* toast = uiTask.lock();
    if (!toast) return;
    if (!animationInProgress && !completeTasks.empty()) {
        animationInProgress = true;
        const TaskNotification next = completeTasks.front();
        // Opens one below the reached count so that Increment shows the step: a got of 3 starts at
        // 2 and counts to 3.
        toast->Init(next.task, next.got - 1, next.target);
        toast->Increment();
        completeTasks.pop_front();
    } else if (animationInProgress && !toast->inAnimation) {
        animationInProgress = false;
    }
}

} // namespace Korvella::Core::Save
