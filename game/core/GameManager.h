#pragma once
// The persistent hub: creates the menu director, keeps the race's event-coin tally, maps the
// volume settings to mixer levels, plays haptic pulses, stores the selected car, moves the
// island selection and relays the race finish, each with its notification.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/core/data/EventCoinType.h"
#include "game/core/data/EventCoins.h"

#include <memory>
#include <string>

namespace Korvella::Core {

class GameManager final : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> instance;

    engine::Template menuUI;                     // the menu director's template
    std::unique_ptr<Korvella::Core::EventCoins> eventCoins;
    engine::RoutineHandle jumpSpinRoutine;

    engine::Event<int> OnSelectedCarChange;
    engine::Event<int, const std::string&> OnPlayerFinished;   // position, race time text
    engine::Event<int> OnEventCoinsUpdated;
    engine::Event<int> OnDisplayIsland;
    engine::Event<int> OnIslandChange;
    // The race HUD's jump-spin hint (shown, hidden); the HUD listens.
    engine::Event<bool> OnJumpSpinHint;

    static void OnLaunch() { instance.reset(); }

    // A mixer level from a volume setting: x < 0 is -40 dB, else min(x, 1) x 40 - 40 dB,
    // and anything below -35 dB is silence (-80 dB).
    static float VolumeToDecibels(float x);

    void InitEventCoins();
    int EventCoins() const { return eventCoins ? eventCoins->coins : 0; }
    void GetEventCoins(EventCoinType coinType, int amount);
    void SetCarVolume(float factor);
    void SetSFXVolume(float factor);
    void SetMenuMusicVolume(float factor);
    static void PlayHaptic(float amplitude, float frequency);
    void SetSelectedCar(int carId);
    void PlayerFinished(int position, const std::string& time);
    void NavigateMap(int direction);
    void DisplayIsland(int island) { OnDisplayIsland.Invoke(island); }
    void JumpFTUESequence();
    void DoneJumpSpin();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine JumpSpinHint();
    engine::Routine EndJumpSpin();
};

} // namespace Korvella::Core
