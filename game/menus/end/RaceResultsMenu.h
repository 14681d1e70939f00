#pragma once
// The results screen that closes the end chain the director opens on demand: the position
// and time, the tasks that moved in the race, then home or the race again. It unlocks the
// next level and saves.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuScreen.h"

#include <string>
#include <vector>

namespace Korvella::Core {

class RaceResultsMenu final : public MenuScreen {
public:
    engine::Ref<engine::RectTransform> positionContainer, timeContainer, starContainer;
    engine::Ref<engine::Label> posText, posTimeText, timeText;
    engine::Ref<engine::RectTransform> buttonContainer;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve({{0, 1}, {0.35f, 1.25f}, {0.7f, 0.95f}, {1, 1}});
    engine::Ref<engine::RectTransform> tasksContainer;
    engine::Template taskListItemTemplate;
    std::vector<engine::Ref<engine::GameObject>> spawnedGoals;   // this opening's task rows
    std::vector<engine::Subscription> bindings;                  // the screen's buttons

    static inline const glm::vec2 buttonsOut{0, -800};   // below the screen

    // Builds the screen's layout on its layer and returns the screen.
    static RaceResultsMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void OnPlayerFinished(int position, const std::string& time);
    void ShowButtons();
    void OnHome();
    void OnReplay();

    void Awake() override;

private:
    engine::Routine Sequence();

    engine::Subscription playerFinished_;
    engine::RoutineHandle sequence_;
};

} // namespace Korvella::Core
