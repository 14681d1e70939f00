#pragma once
// The pause screen: freezes the race and slides in four buttons from the left (exit,
// settings, restart, resume). Only the first press of an opening counts.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/Event.h"
#include "game/menus/MenuScreen.h"

#include <vector>

namespace Korvella::Core {

class PauseMenu final : public MenuScreen {
public:
    struct ButtonPlacement {
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 onScreenAnchoredPos{0, 0};
        glm::vec2 offScreenAnchoredPos{0, 0};   // 1200 units to the left
    };

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::RectTransform> exitButton, settingsButton, restartButton, resumeButton, pauseIconRect;
    std::vector<ButtonPlacement> buttonPlacements;   // exit, settings, restart, resume
    bool canResume = false;
    std::vector<engine::Subscription> bindings;   // the screen's buttons

    void Awake() override;
    void OpenScreen() override;
    void CloseScreen(engine::Canvas& layer) override;

    void OnResume();
    void OnRestart();
    void OnExit();

private:
    engine::Routine CloseRoutine(engine::Ref<engine::Canvas> layer);
    engine::Routine Buttons(bool in);
    engine::Routine Fade(float from, float to, float duration);
    // Stops whatever the last opening or closing still runs: a new opening owns the screen.
    void StopMotion();

    std::vector<engine::RoutineHandle> motion_;
};

} // namespace Korvella::Core
