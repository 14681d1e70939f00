/*
 * Looks up both texts first and ends without touching the labels if the lookup throws, then sets
 * an alpha from the elapsed time every frame and switches both labels off at the end.
 */
#include "game/race/hud/IntroTitle.h"

#include "engine/core/Time.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvella::Core {

engine::Routine PlayIntroTitle(engine::Ref<engine::Label> title, engine::Ref<engine::Label> subTitle, RaceEventType type,
                               bool realTime) {
    std::string titleText, subTitleText;
    try {
        titleText = StringHelpers::GetTitle(type);
        subTitleText = StringHelpers::GetSubTitle(type);
    } catch (const ArgumentOutOfRangeError&) {
        co_return;
    }
    auto show = [&](float alpha, bool on) {
        for (auto* label : {title.lock(), subTitle.lock()}) {
            if (!label) continue;
            label->color = {1, 1, 1, alpha};
            label->SetEnabled(on);
        }
    };
    if (auto* label = title.lock()) label->text = titleText;
    if (auto* label = subTitle.lock()) label->text = subTitleText;
    show(0, true);
    for (float elapsed = 0; elapsed < 4; elapsed += realTime ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime) {
        // Rises from 0 to 4 and falls back, and the clamp below cuts it at 1: at 0.25 s p is 0.5,
        // at 2 s it is 4 and shows as 1, at 3.75 s it is 0.5 again.
        float p = 4 - std::abs(std::fmod(2 * elapsed, 8.0f) - 4);   // ping-pong of 2e over 4
        show(std::clamp(p, 0.0f, 1.0f), true);
        co_await engine::NextFrame{};
    }
    show(0, false);
}

} // namespace Korvella::Core
