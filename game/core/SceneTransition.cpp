/*
 * Carries the player from one scene to the next behind a black overlay. The public calls mostly
 * start LoadSequence, which slides in the loading car, darkens the screen, swaps the scene while
 * nothing can be seen and then undoes both. AlphaTransition does each fade and moves the car and
 * effects levels the opposite way, so sound falls as the screen darkens. The object persists
 * across loads, which lets its routines go on running through the scene change.
 */
#include "game/core/SceneTransition.h"

#include "engine/core/Singleton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/ads/Analytics.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/Ulvo.h"

namespace Korvella::Core {

void SceneTransition::Awake() {
    if (!engine::RegisterPersistent(instance, *this)) return;
    StartRoutine(AlphaTransition(1, 0, 0.5f));
    auto* save = Save::SaveSystem::instance.lock();
    bool sfxOn = save ? save->saveData.sfxOn : true;
    bool musicOn = save ? save->saveData.musicOn : true;
    auto& mixer = engine::AudioSystem::Instance().mixer();
    // Effects switched off win over the menu's lower car level: with sfxOn true in the menu the
    // car group gets -15, with sfxOn false it gets -80 wherever the player is.
    mixer.SetFloat("CarVolume", !sfxOn ? -80.0f : GameVars::inMenu ? -15.0f : 0.0f);
    mixer.SetFloat("SFXVolume", sfxOn ? 0.0f : -80.0f);
    mixer.SetFloat("MenuMusic", musicOn ? 0.0f : -80.0f);
}

void SceneTransition::OnDestroy() {
    engine::Unregister(instance, *this);
}

void SceneTransition::SetAlpha(float alpha) {
    if (auto* i = image.lock()) i->color = engine::Color::Black().WithAlpha(alpha);
}

void SceneTransition::SetLevels(float factor) {
    if (auto* manager = GameManager::instance.lock()) {
        manager->SetCarVolume(factor);
        manager->SetSFXVolume(factor);
    }
}

engine::Routine SceneTransition::AlphaTransition(float from, float to, float duration) {
    co_await engine::WaitForSecondsRealtime{0.05f};
    if (auto* i = image.lock()) i->SetEnabled(true);
    SetAlpha(from);
    // The levels run from `to` to `from`, against the alpha. In a fade to black (0 to 1) they
    // start at 1, stand at 0.5 halfway and end at 0. This mirror holds only because callers pass 0
    // and 1 as the two ends.
    SetLevels(to);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::unscaledDeltaTime;
        float a = engine::Mathf::Clamp01(EasingFunction::EaseInOutSine(0, 1, elapsed / duration));
        SetLevels(to + a * (from - to));
        SetAlpha(from + a * (to - from));
        co_await engine::NextFrame{};
    }
    // Sets the end values outright; with a duration of 0 the loop never runs and these calls alone
    // do the change.
    SetLevels(from);
    SetAlpha(to);
    // After a fade to black the image stays enabled, as it must go on hiding the scene swap.
    if (to <= 0)
        if (auto* i = image.lock()) i->SetEnabled(false);
}

void SceneTransition::ShowLoadingCar() {
    if (auto* car = uiCar.lock()) {
        car->gameObject().SetActive(true);
        if (auto* save = Save::SaveSystem::instance.lock())
            car->SetBody(MasterManager::GameData().GetSelectedCar(save->saveData.selectedCar));
    }
    StartRoutine(Ulvo::MoveRect(uiCarRect, {-1000, 0}, {0, 0}, 0.45f));
    if (auto* label = loadingText.lock()) label->SetEnabled(true);
    StartRoutine(Ulvo::MoveRect(loadingTextRect, {-1000, 0}, {0, 0}, 0.15f));
}

void SceneTransition::HideLoadingCar() {
    // The car and the label are switched off in the callbacks, after their slides, so they don't
    // vanish on the way out. The callbacks hold weak references of their own and do nothing if the
    // target is gone.
    StartRoutine(Ulvo::MoveRect(uiCarRect, {0, 0}, {1000, 0}, 0.45f, [car = uiCar] {
        if (auto* c = car.lock()) c->gameObject().SetActive(false);
    }));
    StartRoutine(Ulvo::MoveRect(loadingTextRect, {0, 0}, {1000, 0}, 0.15f, [label = loadingText] {
        if (auto* l = label.lock()) l->SetEnabled(false);
    }));
}

engine::Routine SceneTransition::LoadSequence(std::string sceneName, std::function<void()> beforeLoad) {
    inTransition = true;
    ShowLoadingCar();
    co_await AlphaTransition(0, 1, 0.5f);
    co_await engine::NextFrame{};
    // Global state is changed here, under full black and before the load, so the old scene doesn't
    // show the change and the new one starts with it.
    if (beforeLoad) beforeLoad();
    engine::Scenes::Load(sceneName);   // takes effect at the end of this frame
    // The frame's wait lets the load take effect, so SceneLoaded listeners find the new scene in
    // place.
    co_await engine::NextFrame{};
    SceneLoaded.Invoke();
    co_await engine::NextFrame{};
    co_await AlphaTransition(1, 0, 0.5f);
    HideLoadingCar();
    inTransition = false;
}

void SceneTransition::BackToMenuState() {
    // Must come before the resets below: tutorialLevel is set to -1 there, and the step would then
    // never be logged.
    if (GameVars::tutorialLevel >= 0)
        if (auto* analytics = Analytics::instance.lock()) analytics->LogFTUEStep(3);
    GameVars::selectedEvent = -1;
    GameVars::tutorialLevel = -1;
    GameVars::isDemoScene = true;
    GameVars::inMenu = true;
}

void SceneTransition::LoadScene() {
    StartRoutine(LoadSequence("Gameplay"));
    StartRoutine(FadeMenuMusicOut());
}

void SceneTransition::LoadMenu() { StartRoutine(LoadSequence("Gameplay")); }

engine::Routine SceneTransition::BackToIslandMap() { co_await LoadSequence("MapScreen"); }

engine::Routine SceneTransition::AfterTutorial() {
    // The flag is set in memory at once but written by Save() only after the whole transition; the
    // save system is looked up again because a scene load lies between.
    if (auto* save = Save::SaveSystem::instance.lock()) save->saveData.completedTutorial = true;
    co_await LoadSequence(GameVars::usingIslandMaps ? "MapScreen" : "Gameplay", [] { BackToMenuState(); });
    if (auto* save = Save::SaveSystem::instance.lock()) save->Save();
}

void SceneTransition::DemoReset() { StartRoutine(DemoResetSequence()); }

// A plainer path than LoadSequence: no loading car, no SceneLoaded, and inTransition is left
// alone. The screen stays black for a second after the load, then clears over 2 s.
engine::Routine SceneTransition::DemoResetSequence() {
    co_await AlphaTransition(0, 1, 0.5f);
    co_await engine::NextFrame{};
    BackToMenuState();
    engine::Scenes::Load("Gameplay");
    co_await engine::NextFrame{};
    co_await engine::WaitForSecondsRealtime{1};
    StartRoutine(AlphaTransition(1, 0, 2));
}

void SceneTransition::TransitionIn() { StartRoutine(AlphaTransition(0, 1, 0.5f)); }
void SceneTransition::TransitionOut() { StartRoutine(AlphaTransition(1, 0, 0.5f)); }

engine::Routine SceneTransition::FadeMenuMusicOut() {
    float elapsed = 0;
    while (elapsed < 1) {
        elapsed += engine::Time::unscaledDeltaTime;
        if (auto* manager = GameManager::instance.lock())
            manager->SetMenuMusicVolume(1 - engine::Mathf::Clamp01(1 - elapsed / 1.0f));
        co_await engine::NextFrame{};
    }
    // The menu director's StopMusic does nothing.
}

} // namespace Korvella::Core
