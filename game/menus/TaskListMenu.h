#pragma once
// The challenges page: the rows of the active task page with their saved counts and the
// overall progress. Once every task is done a Collect button appears; collecting hands over a
// gift car and moves on to the next page.
#include "engine/core/Event.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/TaskListMenuItem.h"

#include <vector>

namespace Korvella::Core {

class TaskListMenu final : public MenuScreen {
public:
    engine::Ref<engine::RectTransform> listContainer, totalProgressRect;
    engine::Template taskListItemTemplate = TaskListMenuItem::Build;
    engine::Ref<engine::Label> totalProgress;
    engine::Ref<engine::GameObject> collectButton;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve({{0, 0.6f}, {0.6f, 1.15f}, {1, 1}});
    std::vector<engine::Ref<TaskListMenuItem>> spawnedItems;

    static TaskListMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void CloseScreen(engine::Canvas& canvas) override;
    void OnCollect();

    void Start() override;

private:
    TaskListMenuItem& SpawnRow(int i);
    void DestroyRows();
    // The number of tasks whose saved count has reached its target; shows it.
    float ShowTotal();
    engine::Routine RevealCollect();
    engine::Routine GiftSequence();
    engine::Routine RefreshSequence();
    engine::Subscription collect_;
};

} // namespace Korvella::Core
