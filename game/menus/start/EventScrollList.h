#pragma once
// The start screen's list of the player's saved events; its entries pop in one after another.
#include "game/menus/start/EventButton.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

#include <vector>

namespace Korvella::Core {

class EventScrollList final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> eventList;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve({{0, 0}, {0.7f, 1.1f}, {1, 1}});
    engine::Ref<engine::Transform> container;
    engine::Template eventButtonTemplate;
    engine::Ref<engine::GameObject> eventButtonTemplateObject;   // the template as laid out in the list

    void DoScalePops();

    void Start() override;

private:
    engine::Routine ScalePops();
};

} // namespace Korvella::Core
