/*
 * Keeps a voice's play state and playhead; AudioSystem::MixSource moves the playhead on and stops
 * the voice when its clip ends. Enabling registers the source with the system, disabling stops and
 * removes it. Play copies `clip` into `playing_`, so the mixer can notice a later swap.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <cmath>

namespace engine {

AudioSource::~AudioSource() {
    if (slot_ >= 0)
        if (auto* system = AudioSystem::Find()) system->Remove(*this);
}

void AudioSource::OnEnable() {
    AudioSystem::Instance().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* system = AudioSystem::Find(); system && slot_ >= 0) system->Remove(*this);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // A playhead put down by SetTime survives one Play of the same clip; otherwise the sound
    // restarts at frame 0.
    if (!positionSet_ || playing_ != clip) position_ = 0;
    playing_ = clip;
    positionSet_ = false;
    state_ = State::Playing;
}

void AudioSource::PlayScheduled(double audioTime) {
    if (!clip || !isActiveAndEnabled()) return;
    // Play must run first, as it sets the state to Playing, which is then replaced by Scheduled.
    Play();
    auto* system = AudioSystem::Find();
    startFrame_ = system ? int64_t(std::llround(audioTime * system->sampleRate())) : 0;
    state_ = State::Scheduled;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0;
    positionSet_ = false;
    playing_.reset();
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    pausedFrom_ = state_;
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = pausedFrom_;
}

float AudioSource::time() const {
    const AudioClip* c = playing_ ? playing_.get() : clip.get();
    return c && c->frequency > 0 ? float(position_ / c->frequency) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = playing_ ? playing_.get() : clip.get();
    if (!c) return;
    position_ = std::clamp(double(seconds) * c->frequency, 0.0, double(c->frames()));
    // Binding the clip now makes the next Play find it unchanged and keep this position.
    if (!playing_) playing_ = clip;
    positionSet_ = true;
}

} // namespace engine
