#pragma once
// One row of the challenges page: the task's title, its count against the target, a bar and
// a check box.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "game/race/NitroCharge.h"

namespace Korvella::Core {

class TaskListMenuItem final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _rectTransform, fillRect;
    engine::Ref<engine::Image> bg, checkBoxImage;
    engine::Ref<engine::Label> title, progressText;
    std::shared_ptr<engine::Sprite> uncheckedSprite, checkedSprite;
    engine::Color uncheckedColour{0.75f, 0.78f, 0.84f, 1}, checkedColour{0.3f, 0.85f, 0.35f, 1};
    glm::vec2 inPos{0, 120}, stayPos{0, 0}, outPos{0, -120};
    bool inited = false;
    glm::vec3 barScale{1, 1, 1};
    int got = 0, target = 0;
    bool pause = false, inAnimation = false, doLerp = true;
    NitroCharge currentTask = NitroCharge::Nudge;
    engine::RoutineHandle incrementRoutine;   // the toast's running count-up

    // The row's template.
    static void Build(engine::GameObject& root);

    // The saved count of task i of the active page; 0 when the save has none for it.
    static int SavedCount(int i);

    // The page form: task i of the active page with its saved count.
    void Init(int i);
    // The toast form: a task kind with its count before the achievement; the row drops in
    // from above the screen.
    void Init(NitroCharge kind, int got, int target);
    // The toast counts one more and shows it.
    void Increment();
    // The end screen's row for task i: slides in, counts from the saved to the live count
    // while not paused, slides out and removes itself. Slow rows take 1 s per step, others 0.25 s.
    engine::Routine Animate(int i, bool slow);

    void Update() override;

private:
    void ShowProgress();   // the count and the check box
    void ShowCount();
    void ShowTitle(NitroCharge kind, int target);
    engine::Routine IncrementSequence();
};

} // namespace Korvella::Core
