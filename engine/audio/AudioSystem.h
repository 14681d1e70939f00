#pragma once
// The runtime's sound output: mixes the enabled AudioSources through the mixer on the main
// thread, at the start of each frame.
//
// With a device (a window), mixed sound is queued a little ahead of what the device plays,
// and the audio clock (Time::audioTime) is the device's count of played samples. Without one
// (headless runs, tests) the null device takes the samples as fast as the frame clock moves:
// each frame moves the voices on up to Time::audioTime, so clips end and scheduled sounds
// start at the frame their time falls in. As nothing hears the null device, its frames make
// no samples; Render below still mixes for code that reads the sound.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public System {
public:
    static constexpr int kNullRate = 44100;
    static constexpr int kBufferFrames = 1024;   // one audio buffer

    // With `openDevice`, tries the platform's audio device and falls back to the null device.
    explicit AudioSystem(bool openDevice = false);
    ~AudioSystem() override;

    // The runtime's audio system, made (with the null device) when there is none yet.
    static AudioSystem& Instance();
    static AudioSystem* Find() { return current_; }

    AudioMixer& mixer() { return mixer_; }
    bool hasDevice() const { return device_ != 0; }
    int sampleRate() const { return rate_; }
    // Frames mixed so far; the next Play starts at this frame.
    int64_t mixedFrames() const { return mixed_; }
    double FrameToTime(int64_t frame) const { return double(frame) / rate_; }

    void BeginFrame() override;
    using System::Render;   // the frame's render step (nothing to draw); the overload below mixes
    // Mixes the next frames into `stereo` (interleaved left/right), advancing the mix.
    void Render(std::span<float> stereo);

private:
    friend class AudioSource;
    friend class AudioListener;
    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    void MixSource(AudioSource& s, float* out, int frames, int64_t blockStart);

    static inline AudioSystem* current_ = nullptr;
    AudioMixer mixer_;
    uint32_t device_ = 0;
    int rate_ = kNullRate;
    int64_t mixed_ = 0;        // frames mixed
    int64_t played0_ = 0;      // device: frames queued in total
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<float> scratch_;
};

} // namespace engine
