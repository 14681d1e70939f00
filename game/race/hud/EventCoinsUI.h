#pragma once
// One floating event-coin popup: it slides and fades in, stays, slides and fades out, clears
// `inUse` so the next one may come, and destroys itself.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class EventCoinsUI final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Label> title, coinAmount;
    engine::Ref<engine::Image> coinImage;
    float moveAmount = 120, moveDuration = 0.2f, stayDuration = 2;
    engine::Color color = engine::Color::White();
    bool inUse = true;

    void Start() override { StartRoutine(Show()); }

private:
    engine::Routine Show();
    engine::Routine Fade(float from, float to);
    void SetAlpha(float alpha);
};

} // namespace Korvella::Core
