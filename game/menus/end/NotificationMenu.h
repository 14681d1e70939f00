#pragma once
// Task toasts: when a challenge task counts up during play, its row drops in from the top,
// counts up and leaves again. Toasts of other tasks wait in a queue; a further count of the
// task on show is added to the toast on show.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/menus/TaskListMenuItem.h"
#include "game/race/NitroCharge.h"

#include <deque>

namespace Korvella::Core::Save {

class NotificationMenu final : public engine::Behaviour {
public:
    struct TaskNotification {
        NitroCharge task = NitroCharge::Nudge;
        int got = 0;      // the task's count after the achievement
        int target = 0;   // the count that completes it
    };

    engine::Ref<TaskListMenuItem> uiTask;   // the row used as the toast
    std::deque<TaskNotification> completeTasks;
    bool animationInProgress = false;

    // Builds the toast layer under `root` and returns its menu.
    static NotificationMenu& Create(engine::GameObject& root);

    void OnTaskComplete(int index, int got, int target);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Subscription taskComplete_;
};

} // namespace Korvella::Core::Save
