#pragma once
// The gift box that hands over a new car. The player holds the box (drum roll) and lets go
// (launch); the box animation calls back at its marks: the hold may end (OnWait), the box
// opens and the car is unlocked (OnReveal), the animation is done (OnEndIdle); it also starts
// the new-car text. A continue button ends the reveal. While one exists the music is paused
// and `open` is set.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "game/menus/UICar.h"

#include <vector>

namespace Korvella::Core {

class GiftReveal final : public engine::Behaviour {
public:
    enum class State { Idle = 0, Pressed = 1, Wait = 2, Launch = 3, End = 4 };

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> drumRollSource, audioSource, waitSource;
    float musicDelay = 1.2f;
    engine::Ref<UICar> uiCar;
    engine::Ref<engine::Label> newCarUnlocked, carName;
    engine::Ref<engine::GameObject> continueButton, presser;
    static inline bool open = false;
    bool revealed = false;
    bool hasCarId = false;
    int carId = 0;
    State state = State::Idle;

    // The reveal's template: the full-screen box, the car, the texts and the buttons.
    static void Build(engine::GameObject& root);
    static void OnLaunch() { open = false; }

    void SetCarID(int carID);
    void OnPress();
    void OnRelease();
    void OnWait();
    void OnReveal();
    void OnEndIdle();
    engine::Routine NewCarTextWait();
    void OnContinue();

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subscriptions_;
    bool started_ = false;
};

// The press area of the reveal: forwards pointer down and up.
class GiftPresser final : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<GiftReveal> giftReveal;
    void OnPointerDown(engine::PointerEventData&) override {
        if (auto* g = giftReveal.lock()) g->OnPress();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (auto* g = giftReveal.lock()) g->OnRelease();
    }
};

} // namespace Korvella::Core
