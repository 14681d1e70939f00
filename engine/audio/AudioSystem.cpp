/*
 * Mixes the registered voices into one stereo stream and keeps them in step with the audio clock.
 * With a device, BeginFrame sets Time::audioTime from what has been played and tops up the queue
 * through Render; without one, it follows Time::audioTime and moves the voices on silently. Both
 * paths end in MixSource, which starts scheduled voices, advances playheads and stops finished
 * ones. `mixed_` is the timeline that scheduled start frames are measured on, and it moves only
 * after the voices have all had the same block.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
constexpr int kDeviceFrames = 512;
constexpr double kDeviceAhead = 0.05;   // seconds of sound kept queued ahead of the device
const char* kLayout = "audio/Mixer";
} // namespace

AudioSystem::AudioSystem(bool openDevice) {
    if (current_) throw std::logic_error("only one engine::AudioSystem may exist at a time");
    current_ = this;
    if (Assets::Exists(kLayout)) {
        try {
            mixer_.LoadLayout(kLayout);
        } catch (const std::exception& e) {
            // A layout that can't be read is logged, not fatal: the system still comes up.
            Log::Error(std::string("The mixer layout couldn't be read: ") + e.what());
        }
    }
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound is off");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    // Only the frequency may differ from the request, so the mix can stay stereo float and just
    // `rate_` has to follow the device. No callback is set, which is what lets BeginFrame use
    // SDL_QueueAudio.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    Log::Engine("Audio device open at " + std::to_string(rate_) + " Hz");
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system; a slot of -1 keeps their destructors from removing
    // themselves from a list that is gone.
    for (auto* s : sources_) s->slot_ = -1;
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    current_ = nullptr;
}

AudioSystem& AudioSystem::Instance() {
    if (current_) return *current_;
    return Runtime::current().AddSystem(std::make_unique<AudioSystem>());
}

void AudioSystem::Add(AudioSource& s) {
    if (s.slot_ >= 0) return;
    s.slot_ = int(sources_.size());
    sources_.push_back(&s);
}

void AudioSystem::Remove(AudioSource& s) {
    if (s.slot_ < 0) return;
    auto slot = size_t(s.slot_);
    // The last source fills the gap, so removal takes constant time but changes the order. With
    // three sources, removing slot 0 moves the one in slot 2 there. When `s` is itself the last,
    // it is assigned its own slot again, so its -1 has to be written at the end.
    sources_[slot] = sources_.back();
    sources_[slot]->slot_ = int(slot);
    sources_.pop_back();
    s.slot_ = -1;
}

void AudioSystem::BeginFrame() {
    if (!device_) {
        // The null device plays exactly as far as the audio clock has moved.
        // Nothing hears it, so the voices only move on: starts, ends and playheads as mixing
        // would leave them, in the same buffers, with no samples made.
        int64_t target = int64_t(std::llround(Time::audioTime * rate_));
        // Steps are at most one buffer long: a clock moved on by 0.05 s at 44100 Hz gives 2205
        // frames, taken as 1024, 1024 and 157.
        while (mixed_ < target) {
            int n = int(std::min<int64_t>(target - mixed_, kBufferFrames));
            for (AudioSource* s : sources_) MixSource(*s, nullptr, n, mixed_);
            mixed_ += n;
        }
        return;
    }
    // A frame is two floats. Everything ever queued, less what still waits, is what the device has
    // taken, and that sets the clock.
    const int64_t queued = int64_t(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
    Time::audioTime = double(played0_ - queued) / rate_;
    // Refills to 50 ms plus one device buffer: at 44100 Hz that is 2205 + 512 = 2717 frames, so
    // with 2000 still queued 717 are mixed.
    int64_t want = int64_t(kDeviceAhead * rate_) + kDeviceFrames - queued;
    if (want <= 0) return;
    scratch_.assign(size_t(want) * 2, 0.0f);
    Render(scratch_);
    SDL_QueueAudio(device_, scratch_.data(), Uint32(scratch_.size() * sizeof(float)));
    played0_ += want;
}

void AudioSystem::Render(std::span<float> stereo) {
    const int frames = int(stereo.size() / 2);
    // MixSource adds to the buffer, so it has to start silent.
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    // Sources may be taken away by nothing here (main thread, no callbacks), so plain iteration.
    for (AudioSource* s : sources_) MixSource(*s, stereo.data(), frames, mixed_);
    mixed_ += frames;
    for (float& v : stereo) v = std::clamp(v, -1.0f, 1.0f);
}

void AudioSystem::MixSource(AudioSource& s, float* out, int frames, int64_t blockStart) {
    if (s.state_ != AudioSource::State::Playing && s.state_ != AudioSource::State::Scheduled) return;
    if (s.clip != s.playing_) {   // the clip was swapped while playing
        s.Stop();
        return;
    }
    const AudioClip& clip = *s.playing_;
    const int64_t length = clip.frames();
    int first = 0;
    if (s.state_ == AudioSource::State::Scheduled) {
        // A start beyond this block waits. Otherwise the voice begins part-way in: start frame
        // 1500 in a block from 1024 gives `first` 476, and a start already past gives 0.
        if (s.startFrame_ >= blockStart + frames) return;
        first = int(std::max<int64_t>(0, s.startFrame_ - blockStart));
        s.state_ = AudioSource::State::Playing;
    }
    // Stopping here also keeps the fmod calls below from dividing by zero.
    if (length == 0) {
        s.Stop();
        return;
    }

    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz mix moves 0.5. A
    // negative pitch counts as 0, which holds the playhead.
    const double step = std::max(0.0, double(s.pitch)) * clip.frequency / rate_;
    if (!out) {   // moved on, not heard
        // Same end rule as the mixing loop, in one step: from 900 in a 1000-frame clip, 200 frames
        // at step 1 reach 1100, which stops the voice or wraps a loop to 100.
        double end = s.position_ + double(frames - first) * step;
        if (end >= double(length)) {
            if (!s.loop) {
                s.Stop();
                return;
            }
            end = std::fmod(end, double(length));
        }
        s.position_ = end;
        return;
    }

    // Level and placement, fixed for the block.
    float gain = s.mute ? 0.0f : std::max(0.0f, s.volume);
    gain *= s.outputAudioMixerGroup ? s.outputAudioMixerGroup->Gain() : mixer_.master().Gain();
    float left = 1, right = 1;
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend > 0 && !listeners_.empty()) {
        glm::vec2 d = s.transform().position2D() - listeners_.back()->transform().position2D();
        float dist = glm::length(d);
        float minD = std::max(1e-3f, s.minDistance), maxD = std::max(minD, s.maxDistance);
        // With a minimum distance of 1 and a maximum of 5, a source 3 away gets 0.5 on the linear
        // curve and 1/3 on the logarithmic one, which stops falling at the maximum distance.
        float atten;
        if (s.rolloffMode == AudioRolloffMode::Linear) atten = dist <= minD ? 1.0f : std::clamp(1 - (dist - minD) / std::max(1e-3f, maxD - minD), 0.0f, 1.0f);
        else atten = minD / std::clamp(dist, minD, maxD);
        float pan = dist > 1e-4f ? std::clamp(d.x / dist, -1.0f, 1.0f) : 0.0f;
        // Maps pan -1..1 to 0..90 degrees for an equal-power pan. The factor of root two makes a
        // centred source 1 on both sides, the same as an unplaced one; hard right gives 0 and
        // about 1.41.
        float angle = (pan + 1) * 0.25f * Mathf::PI;
        float l = std::cos(angle) * 1.41421356f, r = std::sin(angle) * 1.41421356f;
        gain *= 1 + (atten - 1) * blend;
        left = 1 + (l - 1) * blend;
        right = 1 + (r - 1) * blend;
    }
    const float gl = gain * left, gr = gain * right;
    const float* data = clip.samples.data();
    const bool stereo = clip.channels == 2;
    double pos = s.position_;
    for (int i = first; i < frames; ++i) {
        if (pos >= double(length)) {
            if (!s.loop) {
                s.Stop();
                return;
            }
            pos = std::fmod(pos, double(length));
        }
        int64_t k = int64_t(pos);
        float frac = float(pos - double(k));
        // Interpolation at the last frame leads into the first for a loop and holds the last
        // sample otherwise, so it never reads past the clip.
        int64_t next = k + 1 < length ? k + 1 : (s.loop ? 0 : k);
        float a, b;
        if (stereo) {
            a = data[2 * k] + (data[2 * next] - data[2 * k]) * frac;
            b = data[2 * k + 1] + (data[2 * next + 1] - data[2 * k + 1]) * frac;
        } else {
            a = b = data[k] + (data[next] - data[k]) * frac;
        }
        out[2 * i] += a * gl;
        out[2 * i + 1] += b * gr;
        pos += step;
    }
    s.position_ = pos;
    // Ends the voice in the block where its clip runs out, so isPlaying doesn't stay true until
    // the next one.
    if (!s.loop && pos >= double(length)) s.Stop();
}

} // namespace engine
