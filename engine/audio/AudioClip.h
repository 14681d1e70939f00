#pragma once
// Decoded sound: float samples, interleaved when stereo, at the clip's own rate (the mixer
// resamples). Clips are shared and immutable once made.
//
//   auto coin = engine::AudioClip::Load("sounds/coin_1");   // assets/sounds/coin_1.wav
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    std::string name;
    int frequency = 0;           // frames per second
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // frames * channels

    int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
    float length() const { return frequency > 0 ? float(double(frames()) / frequency) : 0.0f; }

    // A clip from an asset path (a .wav file under the assets folder), cached; null with an
    // error logged when it is missing or not a sound this build reads.
    static AudioClipRef Load(const std::string& assetPath);
    // A clip from a WAV file held in memory; null when the data is not a WAV we can read.
    static std::shared_ptr<AudioClip> FromWav(const void* data, size_t size, std::string name);
    // A clip from samples (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency, int channels = 1);
    static void ClearCache();
};

} // namespace engine
