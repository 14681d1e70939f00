/*
 * Takes calls from menus and race code, changes the saved or shared state behind them and tells
 * listeners through events. Settings come from the save system through SaveData(); without one,
 * the volume, haptic and map calls do nothing. The coin tally is made in Awake and replaced by
 * InitEventCoins. The jump-spin hint is a pair of routines that slow GameVars::gameSpeed and bring
 * it back to 1.
 */
#include "game/core/GameManager.h"

#include "engine/core/Singleton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Platform.h"
#include "game/core/ads/Analytics.h"
#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuUI.h"
#include "game/race/hud/GameplayMenu.h"

namespace Korvella::Core {
namespace {

// Points into the living SaveSystem, so use the result at once and don't store it; null while
// there is no save system.
Save::PlayerSaveData* SaveData() {
    auto* save = Save::SaveSystem::instance.lock();
    return save ? &save->saveData : nullptr;
}

void SetMixer(const char* parameter, float level, float factor) {
    // The fade factor scales the setting before the conversion: level 0.8 with factor 0.5 becomes
    // 0.4, which is -24 dB.
    engine::AudioSystem::Instance().mixer().SetFloat(parameter, GameManager::VolumeToDecibels(level * factor));
}

} // namespace

float GameManager::VolumeToDecibels(float x) {
    // An x of 1 or more gives 0 dB and 0.5 gives -20. At 0.125 the result is exactly -35 and is
    // kept, while 0.1 gives -36 and falls to -80.
    float db = x < 0 ? -40.0f : std::min(x, 1.0f) * 40.0f - 40.0f;
    return db < -35.0f ? -80.0f : db;
}

void GameManager::Awake() {
    // A manager that is refused registration stops here, so it creates no second menu director.
    if (!engine::RegisterPersistent(instance, *this)) return;
    if (menuUI) engine::GameObject::Instantiate(menuUI, nullptr, "MenuUI");
    InitEventCoins();
}

void GameManager::OnDestroy() {
    engine::Unregister(instance, *this);
}

// The counters of the race's coins hear of the fresh tally too, so a new race never shows the
// last one's total.
void GameManager::InitEventCoins() {
    eventCoins = std::make_unique<Korvella::Core::EventCoins>(MasterManager::GameData());
    OnEventCoinsUpdated.Invoke(eventCoins->coins);
}

void GameManager::GetEventCoins(EventCoinType coinType, int amount) {
    if (!eventCoins) InitEventCoins();
    // The event carries the new total, while the race HUD gets what Register reports as added.
    int added = eventCoins->Register(coinType, amount);
    OnEventCoinsUpdated.Invoke(eventCoins->coins);
    if (auto* screen = GameplayMenu::instance.lock()) screen->DoEventCoins(coinType, added);
}

// A sound the player switched off stays off, whatever a fade asks for.
void GameManager::SetCarVolume(float factor) {
    if (auto* d = SaveData()) SetMixer("CarVolume", d->sfxOn ? d->carVolume : 0, factor);
}
void GameManager::SetSFXVolume(float factor) {
    if (auto* d = SaveData()) SetMixer("SFXVolume", d->sfxOn ? d->sfxVolume : 0, factor);
}
void GameManager::SetMenuMusicVolume(float factor) {
    if (auto* d = SaveData()) SetMixer("MenuMusic", d->musicOn ? d->musicVolume : 0, factor);
}

void GameManager::PlayHaptic(float amplitude, float frequency) {
    if (auto* d = SaveData(); d && d->vibrationOn) engine::Platform::haptics().Emphasis(amplitude, frequency);
}

void GameManager::SetSelectedCar(int carId) {
    auto* save = Save::SaveSystem::instance.lock();
    if (save) {
        // Compared before the assignment below; choosing the same car again is still saved and
        // announced, but not counted as a change.
        if (carId != save->saveData.selectedCar)
            if (auto* analytics = Analytics::instance.lock()) analytics->ChangeCar();
        save->saveData.selectedCar = carId;
        save->Save();
    }
    OnSelectedCarChange.Invoke(carId);
}

void GameManager::PlayerFinished(int position, const std::string& time) { OnPlayerFinished.Invoke(position, time); }

void GameManager::NavigateMap(int direction) {
    auto* d = SaveData();
    if (!d) return;
    int islands = d->activeIslands ? int(d->activeIslands->size()) : 0;
    int next = d->selectedIsland + direction;
    // Wraps at both ends: with 3 islands, +1 from 2 gives 0 and -1 from 0 gives 2. With no islands
    // the result is 0, as max keeps it from becoming -1.
    if (next >= islands) next = 0;
    else if (next < 0) next = std::max(islands - 1, 0);
    d->selectedIsland = next;
    OnIslandChange.Invoke(direction);
}

void GameManager::JumpFTUESequence() { jumpSpinRoutine = StartRoutine(JumpSpinHint()); }

void GameManager::DoneJumpSpin() {
    if (!jumpSpinRoutine.started()) return;   // no hint was ever started
    jumpSpinRoutine.Stop();
    StartRoutine(EndJumpSpin());
}

engine::Routine GameManager::JumpSpinHint() {
    // Real-time waits keep the hint at 3 seconds by the clock although the game slows to a tenth
    // meanwhile.
    co_await engine::WaitForSecondsRealtime{0.2f};
    OnJumpSpinHint.Invoke(true);
    GameVars::gameSpeed = 0.1f;
    co_await engine::WaitForSecondsRealtime{3};
    OnJumpSpinHint.Invoke(false);
    GameVars::gameSpeed = 1;
}

// Finishes what the stopped hint routine no longer reaches: hiding the hint and, half a second
// later, restoring the speed.
engine::Routine GameManager::EndJumpSpin() {
    co_await engine::NextFrame{};
    OnJumpSpinHint.Invoke(false);
    co_await engine::WaitForSecondsRealtime{0.5f};
    GameVars::gameSpeed = 1;
}

} // namespace Korvella::Core
