#pragma once
// The persistent music player. Each scene's music sequence picks a track; in a race it plays
// the track's intro, schedules the song to follow it on the audio clock and counts the intro's
// beats through OnIntroCount: 0 at the intro's start, then 1, 2, 3 and 4, one beat apart in
// real time. The count 4 is what starts a race. A menu track, the demo scene and a rolling
// start give the 4 at once, without a count.
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/core/audio/MusicTrack.h"

#include <vector>

namespace Korvella::Core {

class MusicManager final : public engine::Behaviour {
public:
    static inline engine::Ref<MusicManager> instance;
    // True from program load until the first music sequence has used it.
    static inline bool firstLaunch = true;

    engine::AudioMixerGroup* mixer = nullptr;        // the music group ("MenuMusic")
    engine::Ref<engine::AudioSource> introSource;    // plays the intro
    engine::Ref<engine::AudioSource> source;         // plays the song; Pause and Resume act on it
    std::vector<engine::AssetRef<MusicTrack>> tracks;       // race tracks
    std::vector<engine::AssetRef<MusicTrack>> menuTracks;   // the first sequence after start-up, and the tutorial
    engine::Event<int> OnIntroCount;                 // 0 to 4

    static void OnLaunch() {
        instance.reset();
        firstLaunch = true;
    }

    void StartMusic();
    void StartMenuMusic() { StartMusic(); }
    void Pause();
    void Resume();
    void ToggleMusic();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine MusicSequence();
    engine::Routine MenuTrack();
    void SetClips(const MusicTrack& track);
    void SetVolumes(float volume);

    engine::RoutineHandle sequence_;   // the running music sequence
    bool listeningToAds_ = false;
    std::vector<engine::Subscription> adTokens_;   // kept for the player's life
};

} // namespace Korvella::Core
