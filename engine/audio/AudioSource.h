#pragma once
// A voice: plays one clip at a time through a mixer group, optionally placed in the world
// (`spatialBlend` 1) relative to the AudioListener. Disabling the source or its object stops it.
//
// Timing is on the audio clock (Time::audioTime): Play starts at the mixer's next sample,
// PlayScheduled at the given audio time, to the sample. `isPlaying` is true from Play or
// PlayScheduled until the clip ends (never for a loop) or the source is stopped or paused.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {

class AudioMixerGroup;
class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Behaviour {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;                  // playback rate; 0 holds the sound
    bool mute = false;
    bool playOnAwake = true;          // plays `clip` whenever the source becomes enabled
    AudioMixerGroup* outputAudioMixerGroup = nullptr;   // the master when null
    float spatialBlend = 0;           // 0: not placed (2D), 1: fully placed
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1;           // kept for the authored set-up; no pitch shift is made from it

    AudioSource() { frameCallbacks_ = false; }
    ~AudioSource() override;

    bool isPlaying() const { return state_ == State::Playing || state_ == State::Scheduled; }
    bool isPaused() const { return state_ == State::Paused; }
    // Starts from the beginning, or from where SetTime last put the playhead.
    void Play();
    void PlayScheduled(double audioTime);
    void Stop();
    void Pause();
    void UnPause();

    // Playhead in seconds of the clip.
    float time() const;
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Scheduled, Playing, Paused };
    State state_ = State::Stopped;
    State pausedFrom_ = State::Playing;
    double position_ = 0;             // frames into the clip
    bool positionSet_ = false;        // SetTime since the last Play
    int64_t startFrame_ = 0;          // mixer frame of a scheduled start
    AudioClipRef playing_;            // the clip being played
    int slot_ = -1;
};

} // namespace engine
