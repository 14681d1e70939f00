/*
 * Runs the pause screen's opening, closing and three button actions. OpenScreen sets isPaused and
 * canResume, then Buttons slides in the rectangles that Awake recorded. An action clears canResume
 * and starts CloseRoutine, which plays Buttons the other way, then switches off the canvas and
 * clears isPaused. The handles of the running routines sit in motion_, so StopMotion can end an
 * opening or closing as a whole.
 */
#include "game/race/hud/PauseMenu.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/GameVars.h"
#include "game/core/SceneTransition.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/MenuUI.h"

#include <algorithm>

namespace Korvella::Core {

void PauseMenu::Awake() {
    buttonPlacements.clear();
    for (auto* button : {exitButton.lock(), settingsButton.lock(), restartButton.lock(), resumeButton.lock()}) {
        if (!button) continue;
        glm::vec2 on = button->anchoredPosition;
        // The laid-out position is taken as the on-screen end, so it must be read before a slide
        // moves the button; an x of 0 gives an off-screen x of -1200.
        buttonPlacements.push_back({button, on, {on.x - 1200, on.y}});
    }
}

void PauseMenu::StopMotion() {
    for (auto& handle : motion_) handle.Stop();
    motion_.clear();
}

void PauseMenu::OpenScreen() {
    GameVars::isPaused = true;
    canResume = true;
    StopMotion();   // a close still running must not switch this opening off
    motion_.push_back(StartRoutine(Buttons(true)));
}

// The dimming fades, every button is put at its start at once, then each slides 0.1 s after the one before.
engine::Routine PauseMenu::Buttons(bool in) {
    motion_.push_back(StartRoutine(in ? Fade(0, 0.9f, 0.4f) : Fade(0.9f, 0, 0.5f)));
    for (auto& b : buttonPlacements)
        if (auto* rect = b.rect.lock()) rect->anchoredPosition = in ? b.offScreenAnchoredPos : b.onScreenAnchoredPos;
    for (auto& b : buttonPlacements) {
        co_await engine::WaitForSecondsRealtime{0.1f};
        glm::vec2 from = in ? b.offScreenAnchoredPos : b.onScreenAnchoredPos, to = in ? b.onScreenAnchoredPos : b.offScreenAnchoredPos;
        motion_.push_back(StartRoutine(Ulvo::MoveRect(b.rect, from, to, 0.25f)));
    }
}

void PauseMenu::CloseScreen(engine::Canvas& layer) {
    StopMotion();
    motion_.push_back(StartRoutine(CloseRoutine(&layer)));
}

engine::Routine PauseMenu::CloseRoutine(engine::Ref<engine::Canvas> layer) {
    co_await Buttons(false);
    // Buttons returns when the last slide has just started, and that slide lasts 0.25 s, so the
    // canvas stays on until it is over.
    co_await engine::WaitForSecondsRealtime{0.25f};
    if (auto* c = layer.lock()) c->SetEnabled(false);
    GameVars::isPaused = false;
}

engine::Routine PauseMenu::Fade(float from, float to, float duration) {
    for (float elapsed = 0;; elapsed += engine::Time::unscaledDeltaTime) {
        float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (auto* image = bgImage.lock()) image->color = {0, 0, 0, from + (to - from) * t};
        if (t >= 1) co_return;
        co_await engine::NextFrame{};
    }
}

void PauseMenu::OnResume() {
    if (!canResume) return;
    canResume = false;
    if (auto* c = canvas.lock()) CloseScreen(*c);
}

void PauseMenu::OnRestart() {
    if (!canResume) return;
    canResume = false;
    // Cleared at once, since CloseRoutine gets to it only after the slides.
    GameVars::isPaused = false;
    if (auto* c = canvas.lock()) CloseScreen(*c);
    if (auto* menu = MenuUI::instance.lock()) menu->EnableCanvas();
    engine::Scenes::Load("Gameplay");
}

void PauseMenu::OnExit() {
    if (!canResume) return;
    canResume = false;
    GameVars::isPaused = false;
    if (auto* c = canvas.lock()) CloseScreen(*c);
    // Both flags are set ahead of LoadMenu: GameplayUI leaves its canvases off if isDemoScene is
    // set at its Start, and MiniMap turns its camera off when it frames the line with inMenu set.
    GameVars::inMenu = true;
    GameVars::isDemoScene = true;
    auto* menu = MenuUI::instance.lock();
    if (menu) {
        menu->CloseGameplay();
        menu->EnableCanvas();
    }
    if (auto* transition = SceneTransition::instance.lock()) transition->LoadMenu();
    if (menu) menu->OpenStartMenu();
}

} // namespace Korvella::Core
