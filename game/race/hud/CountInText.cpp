/*
 * Turns the music's intro counts into label text. Init subscribes once per music manager, OnCount
 * picks the text, and the fourth count starts the Go routine, which blinks the label and hides it.
 */
#include "game/race/hud/CountInText.h"

#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/core/audio/MusicManager.h"

namespace Korvella::Core {

void CountInText::Init() {
    auto* music = MusicManager::instance.lock();
    if (!music || attachedTo_.lock() == music) return;
    attachedTo_ = music;
    count_ = music->OnIntroCount.Add([this](int count) { OnCount(count); });
}

void CountInText::OnCount(int count) {
    if (count == 0 || GameVars::inMenu) return;
    auto* label = text.lock();
    if (!label) return;
    label->SetEnabled(true);
    label->text = count == 1 ? "3" : count == 2 ? "2" : count == 3 ? "1" : "GO!!!";
    if (count == 4) {
        // Stops an earlier blink, so two routines never toggle the same label.
        go_.Stop();
        go_ = StartRoutine(Go());
    }
}

engine::Routine CountInText::Go() {
    auto* settings = GameSettings::instance.lock();
    // With a rolling start the label stays hidden until the player starts, and blinks then.
    if (settings && settings->rollingStart) {
        if (auto* label = text.lock()) label->SetEnabled(false);
        while (!GameVars::playerStartedRace) co_await engine::NextFrame{};
    }
    // Twenty toggles of 0.08 s last about 1.6 s.
    for (int i = 0; i < 20; ++i) {
        co_await engine::WaitForSecondsRealtime{0.08f};
        if (auto* label = text.lock()) label->SetEnabled(!label->enabled());
    }
    if (auto* label = text.lock()) label->SetEnabled(false);
}

} // namespace Korvella::Core
