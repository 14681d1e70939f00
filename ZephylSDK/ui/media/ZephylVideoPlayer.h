#pragma once
// Plays a local video file into a texture. Opening and decoding run on a thread of the
// player's own, so a slow or broken file never holds up a frame; the main thread only copies
// finished pictures into the texture as the real-time clock reaches them. With audio enabled
// before Prepare, the video's sound (up to MaxAudioSeconds) plays through the engine's mixer
// from the first picture on; the SDK's popups play their videos muted.
//
//   player.url = "file:///.../clip.mp4";
//   player.targetTexture = texture;            // null: the player makes one of the video's size
//   player.Prepare();                          // then wait for isPrepared(), or errorReceived
//   player.Play();
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine { class AudioSource; class Texture; }

namespace QuillfenZephylSDK {

class ZephylVideoPlayer : public engine::Behaviour {
public:
    std::string url;
    bool isLooping = false;
    std::shared_ptr<engine::Texture> targetTexture;
    // Raised on the main thread with what went wrong; the player has stopped by then.
    engine::Event<ZephylVideoPlayer*, std::string> errorReceived;

    ZephylVideoPlayer();
    ~ZephylVideoPlayer() override;

    void Prepare();
    bool isPrepared() const;
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // The index of the picture shown now; -1 before the first.
    int64_t frame() const { return frame_; }
    static constexpr double MaxAudioSeconds = 300;

    // Turns the sound on or off; turning it on takes effect from the next Prepare.
    void SetAudioEnabled(bool enabled);
    bool audioEnabled() const { return audioEnabled_; }
    // The source the sound plays through, once it plays.
    engine::AudioSource* audioSource() const { return audioSource_.lock(); }

protected:
    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
    void StartSound();

    bool playing_ = false;
    engine::Ref<engine::AudioSource> audioSource_;
    bool audioEnabled_ = false;
    double clock_ = 0;
    int64_t frame_ = -1;
};

} // namespace QuillfenZephylSDK
