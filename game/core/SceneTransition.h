#pragma once
// The persistent scene-change overlay: a black fade with a loading car, the load of a scene
// by name, the SceneLoaded notification, and the ramps of the mixer levels that go with a fade.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menus/UICar.h"

#include <functional>
#include <string>

namespace Korvella::Core {

class SceneTransition final : public engine::Behaviour {
public:
    static inline engine::Ref<SceneTransition> instance;
    static inline bool inTransition = false;   // a load sequence runs

    engine::Ref<engine::Image> image;          // full-screen black
    engine::Ref<UICar> uiCar;
    engine::Ref<engine::RectTransform> uiCarRect;
    engine::Ref<engine::Label> loadingText;
    engine::Ref<engine::RectTransform> loadingTextRect;
    engine::Event<> SceneLoaded;

    static void OnLaunch() {
        instance.reset();
        inTransition = false;
    }

    void LoadScene();    // "Gameplay", with the menu music's fade
    void LoadMenu();     // "Gameplay"
    engine::Routine BackToIslandMap();
    engine::Routine AfterTutorial();
    void DemoReset();
    engine::Routine DemoResetSequence();
    void TransitionIn();    // to black over 0.5 s
    void TransitionOut();   // from black over 0.5 s
    engine::Routine AlphaTransition(float from, float to, float duration);
    engine::Routine FadeMenuMusicOut();

    void Awake() override;
    void OnDestroy() override;

private:
    // Loading car in, fade to black, (beforeLoad,) load, SceneLoaded, fade back, loading car out.
    engine::Routine LoadSequence(std::string sceneName, std::function<void()> beforeLoad = {});
    // The tutorial's end and a demo reset return the global state to the menus.
    static void BackToMenuState();
    void ShowLoadingCar();
    void HideLoadingCar();
    void SetAlpha(float alpha);
    void SetLevels(float factor);
};

} // namespace Korvella::Core
