#pragma once
// One entry of the start screen's event list: the saved event's title and subtitle, and a play
// button that shows whether the event was completed.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class EventButton final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Label> title, subTitle;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Button> button;
    std::shared_ptr<engine::Sprite> playButtonUp, playButtonDown, completedButtonUp, completedButtonDown;
    bool justDisplay = false;   // not read
    int myIndex = 0;

    // The entry template: a panel with two labels and a play button.
    static void Build(engine::GameObject& root);

    void Init(int index);
    void OnPlay();
    void SetAsDisplay();

    void Start() override;

private:
    engine::Subscription press_;
};

} // namespace Korvella::Core
