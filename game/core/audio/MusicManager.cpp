#include "game/core/audio/MusicManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/core/ads/AdManager.h"
#include "game/core/GameSettings.h"
#include "game/core/dev/GameTests.h"
#include "game/core/GameVars.h"
#include "game/core/util/Ulvo.h"

namespace Korvella::Core {
namespace {

constexpr float kRaceVolume = 0.9f;

float MusicVolume() { return GameTests::Switches().noMusic ? 0.0f : kRaceVolume; }

} // namespace

void MusicManager::Awake() {
    if (instance && instance.lock() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    if (auto* intro = introSource.lock()) intro->outputAudioMixerGroup = mixer;
    if (auto* song = source.lock()) song->outputAudioMixerGroup = mixer;
    transform().SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void MusicManager::OnEnable() {
    if (listeningToAds_ || instance.lock() != this) return;
    auto* ads = AdManager::instance.lock();
    if (!ads) return;   // no ads service yet: listen once one is there at a later enable
    listeningToAds_ = true;
    adTokens_.push_back(ads->RewardedAdStarted.Add([this] { Pause(); }));
    adTokens_.push_back(ads->RewardedAdFinished.Add([this](bool) { Resume(); }));
}

void MusicManager::OnDestroy() {
    if (instance.lock() == this) instance.reset();
}

// A new race's sequence replaces the one before: a restart during the count must not let the
// old count reach the new race.
void MusicManager::StartMusic() {
    sequence_.Stop();
    sequence_ = StartRoutine(MusicSequence());
}

void MusicManager::Pause() {
    if (auto* song = source.lock()) song->Pause();
}

void MusicManager::Resume() {
    if (auto* song = source.lock()) song->UnPause();
}

void MusicManager::ToggleMusic() {
    for (auto* ref : {&introSource, &source})
        if (auto* s = ref->lock()) s->SetEnabled(!s->enabled());
}

void MusicManager::SetClips(const MusicTrack& track) {
    if (auto* intro = introSource.lock()) intro->clip = track.intro;
    if (auto* song = source.lock()) song->clip = track.song;
}

void MusicManager::SetVolumes(float volume) {
    if (auto* intro = introSource.lock()) intro->volume = volume;
    if (auto* song = source.lock()) song->volume = volume;
}

engine::Routine MusicManager::MusicSequence() {
    co_await engine::NextFrame{};
    const MusicTrack track = Ulvo::GetRandomItemUnseeded(tracks).Get();   // a copy: the clips stay with this sequence
    const GameTests& switches = GameTests::Switches();

    if (firstLaunch && !switches.useTestRaceMaker) {
        firstLaunch = false;
        co_await MenuTrack();
        co_return;
    }
    if (GameVars::isDemoScene) {
        OnIntroCount.Invoke(4);
        co_return;
    }
    if (GameVars::tutorialLevel >= 0) {
        co_await MenuTrack();
        co_return;
    }

    // A race.
    SetClips(track);
    auto* settings = GameSettings::instance.lock();
    if (settings && settings->rollingStart) {
        SetVolumes(MusicVolume());
        OnIntroCount.Invoke(4);
        if (auto* song = source.lock()) song->Play();
        co_return;
    }
    if (!switches.quickStart && !switches.testEndMoment) co_await engine::WaitForSeconds{2.5f};

    // The intro count. The intro starts at the mixer's next sample, and the song is set to
    // begin on the audio clock exactly where the intro ends.
    SetVolumes(MusicVolume());
    auto& audio = engine::AudioSystem::Instance();
    double introStart = audio.FrameToTime(audio.mixedFrames());
    if (auto* intro = introSource.lock()) intro->Play();
    double introLength = track.intro ? track.intro->length() : 0.0;
    if (auto* song = source.lock()) song->PlayScheduled(introStart + introLength);
    float secondsPerBeat = 60.0f / float(track.bpm);
    int count = 0;
    OnIntroCount.Invoke(count);
    while (count < 4) {
        co_await engine::WaitForSecondsRealtime{secondsPerBeat};
        ++count;
        OnIntroCount.Invoke(count);
    }
}

engine::Routine MusicManager::MenuTrack() {
    const MusicTrack track = Ulvo::GetRandomItemUnseeded(menuTracks).Get();
    SetClips(track);
    co_await engine::NextFrame{};
    OnIntroCount.Invoke(4);
    if (auto* song = source.lock()) song->Play();
}

} // namespace Korvella::Core
