/*
 * Turns WAV data or raw samples into clips of float samples. Load looks in the cache, then reads
 * the file and passes its bytes to FromWav, which lets SDL decode and convert them and ends in
 * FromSamples, where rate, channels and sample count are made consistent.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace engine {
namespace {
// Built on first use. It shares ownership, so a loaded clip stays in memory until ClearCache.
std::map<std::string, AudioClipRef>& Cache() {
    static std::map<std::string, AudioClipRef> cache;
    return cache;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = std::max(1, frequency);
    clip->channels = channels == 2 ? 2 : 1;
    clip->samples = std::move(samples);
    // Drops an incomplete last frame: 5 stereo samples make 2 frames, so 4 are kept.
    clip->samples.resize(size_t(clip->frames() * clip->channels));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const void* data, size_t size, std::string name) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 tells SDL to close `rw`, also when loading fails.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) return nullptr;
    std::shared_ptr<AudioClip> clip;
    int channels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only format and channels change; a negative result
    // means that SDL can't convert.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, Uint8(channels), wav.freq) >= 0) {
        // SDL converts in place, so the buffer needs room for growth: 1000 bytes of 16-bit sound
        // become 2000 bytes of float, or 500 samples.
        std::vector<Uint8> work(size_t(length) * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            std::vector<float> samples(size_t(cvt.len_cvt) / sizeof(float));
            std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
            clip = FromSamples(std::move(name), std::move(samples), wav.freq, channels);
        }
    }
    SDL_FreeWAV(buffer);
    return clip;
}

AudioClipRef AudioClip::Load(const std::string& assetPath) {
    auto& cache = Cache();
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    auto file = Assets::root() / (assetPath + ".wav");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip '" + assetPath + "' couldn't be loaded: no file " + file.string());
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto name = assetPath.substr(assetPath.find_last_of('/') + 1);
    AudioClipRef clip = FromWav(bytes.data(), bytes.size(), name);
    if (!clip) {
        Log::Error("Audio clip '" + assetPath + "' couldn't be loaded: " + std::string(SDL_GetError()));
        return nullptr;
    }
    // Failures are not cached, so a later call tries the file again.
    cache[assetPath] = clip;
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

} // namespace engine
