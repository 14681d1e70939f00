#pragma once
// The scene's sound-effect player: a fixed pool of voices used strictly in rotation. A sound
// is dropped, silently, while the voice whose turn it is still plays; nothing already playing
// is ever cut off.
//
//   AudioController::PlayClip(MasterManager::AudioReferences().GetCoinSound());
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <queue>
#include <vector>

namespace Korvella::Core {

class AudioController final : public engine::Behaviour {
public:
    static inline engine::Ref<AudioController> instance;

    engine::AudioMixerGroup* mixer = nullptr;         // the effects group ("SFXVolume")
    int sourceCount = 40;
    std::vector<engine::Ref<engine::AudioSource>> sources;   // the voices, in creation order
    float volume = 0.7f;                              // given to every sound a voice starts
    std::queue<engine::Ref<engine::AudioSource>> sourceQueue;   // rotation order

    static void OnLaunch() { instance.reset(); }

    // Each acts on `instance`; with no controller in the scene the sound is dropped.
    static void PlayClip(const engine::AudioClipRef& clip);
    static void PlayClip(const engine::AudioClipRef& clip, float pitch);
    static void PlayClipScheduled(const engine::AudioClipRef& clip, double playTime);   // audio clock
    static bool PlayClipScheduled(const engine::AudioClipRef& clip, double playTime, engine::AudioSource*& voice);
    // The voice whose turn it is, unless it still plays.
    static bool GetSource(engine::AudioSource*& voice);

    // Set-up while authoring the scene: replaces the voices with `sourceCount` new, silent,
    // non-looping ones on this object, routed to `mixer`.
    void SetUpSources();
    void SetVolumes();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static engine::AudioSource* Start(const engine::AudioClipRef& clip);
    bool queueBuilt_ = false;
};

} // namespace Korvella::Core
