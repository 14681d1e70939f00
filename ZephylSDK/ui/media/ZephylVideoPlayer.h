#pragma once
// Plays a local video file into a texture. Opening and decoding run on a thread of the
// player's own, so a slow or broken file never holds up a frame; the main thread only copies
// finished pictures into the texture as the real-time clock reaches them. Videos play
// without sound.
//
//   player.url = "file:///.../clip.mp4";
//   player.targetTexture = texture;            // null: the player makes one of the video's size
//   player.Prepare();                          // then wait for isPrepared(), or errorReceived
//   player.Play();
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine { class Texture; }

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
    // Audio tracks: videos are played muted, so this only records the wish.
    void SetAudioEnabled(bool enabled) { audioEnabled_ = enabled; }
    bool audioEnabled() const { return audioEnabled_; }

protected:
    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
    bool playing_ = false;
    bool audioEnabled_ = false;
    double clock_ = 0;
    int64_t frame_ = -1;
};

} // namespace QuillfenZephylSDK
