#pragma once
// One row of the challenges page: the task's title, its count against the target, a bar and
// a check box.
#include "engine/core/GameObject.h"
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

    // The row's template.
    static void Build(engine::GameObject& root);

    // The page form: task i of the active page with its saved count.
    void Init(int i);

    void Update() override;

private:
    void ShowProgress();
};

} // namespace Korvella::Core
