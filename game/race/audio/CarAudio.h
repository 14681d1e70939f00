#pragma once
// The player's engine: six looping voices, one per engine state, all playing from the start and
// cross-faded by volume as the state changes; surface loops (tarmac or dirt) whose loudness
// follows speed; a skid loop; and one-shot gear changes, landing clunks, splashes and the
// revving before the start. Computer cars are silent.
#include "game/race/audio/CarAudioSource.h"
#include "game/race/audio/CarSoundsData.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace Korvella::Core {

class Car;
class FakeYDetector;

class CarAudio final : public engine::Behaviour {
public:
    engine::Ref<Car> car;
    engine::Ref<FakeYDetector> fakeYDetector;
    engine::AudioMixerGroup* mixer = nullptr;   // the car sounds' group ("CarVolume")
    bool showGUI = false;                       // the developer readout
    CarAudioSourceID state = CarAudioSourceID::Idle;
    float lerpSpeed = 4;
    float engineMaxVolume = 1;
    float surfaceTarmacMaxVolume = 1, surfaceDirtMaxVolume = 1;
    float skidTarmacVolume = 0.4f, skidDirtVolume = 0.2f;
    float gearVolume = 0.5f, clunkVolume = 0.5f, waterVolume = 0.5f;
    engine::AudioClipRef dirtSurface, tarmacSurface;
    std::vector<engine::AudioClipRef> skidClips, gearClips, clunkClips, waterClips;
    CarSoundsData sounds;
    std::vector<float> speedList;   // the last 5 speeds, one per physics step
    float speedChange = 0, speed = 0;
    float accelerateClipLength = 0, accelerateElapsedTime = 0;
    bool isSkidding = false, inAir = false;   // the car's flags as last seen
    int topGearCount = 0;
    std::vector<CarAudioSource> audioSources;
    engine::AudioSource *surfaceTarmacSource = nullptr, *surfaceDirtSource = nullptr, *skidSource = nullptr,
                        *gearSource = nullptr, *clunkSource = nullptr, *waterSource = nullptr, *revvingSource = nullptr,
                        *acceleratingSource = nullptr, *topGearSource = nullptr, *deceleratingSource = nullptr;
    bool initialised = false;

    // The car's start-up calls it once; the player's car gets its voices, a computer car none.
    void Init();
    void PlayRevvingClip();
    void SetState(CarAudioSourceID id);
    void SetIdle() { SetState(CarAudioSourceID::Idle); }
    void SetAccelerating() { SetState(CarAudioSourceID::Accelerating); }
    void SetTopGear() { SetState(CarAudioSourceID::TopGear); }
    void SetDecelerating() { SetState(CarAudioSourceID::Decelerating); }
    void SetJumping() { SetState(CarAudioSourceID::Jumping); }
    void SetStopping() { SetState(CarAudioSourceID::Stopping); }
    void PlayGear();
    void PlayClunk();
    void PlayWater();
    void SetSkidding(bool skidding);
    // One physics step of the engine model, with the fixed step `dt`.
    void Step(float dt);

    void FixedUpdate() override;
    void Update() override;   // the developer readout, only with showGUI

private:
    bool IsPlayer() const;
    engine::AudioSource& NewSource();
    engine::AudioSource* SourceOf(CarAudioSourceID id);
    engine::Subscription waterToken_, guiPanel_;
};

} // namespace Korvella::Core
