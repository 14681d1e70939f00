/*
 * Plays a video by decoding it on a background thread and handing finished pictures to the main
 * thread through a short queue. Prepare starts a fresh worker, Play lets Update take pictures from
 * it, and Stop abandons it. The two threads share the Worker struct, whose mutex guards the queue,
 * the flags and the error. Update copies the latest due picture into the texture; an error travels
 * from Run to Update in the same way and ends in Stop, then errorReceived. Play has to follow
 * Prepare, because Prepare begins with Stop, which clears the playing flag.
 */
#include "ZephylSDK/ui/media/ZephylVideoPlayer.h"

#include "ZephylSDK/ui/media/ZephylVideoDecoder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <algorithm>
#include <thread>

namespace QuillfenZephylSDK {

// The decoding thread and what it shares with the main thread.
struct ZephylVideoPlayer::Worker {
    static constexpr size_t QueueLength = 4;   // pictures decoded ahead

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<ZephylVideoDecoder::Frame> queue;
    // `stop` goes from the main thread to the decoding thread and `prepared` the other way;
    // `rewound` carries a rewind over to the next decoded picture.
    bool prepared = false, finished = false, stop = false, rewound = false;
    std::string error;
    int width = 0, height = 0;
    std::shared_ptr<ZephylVideoDecoder::Audio> audio;   // set before the first picture, when wanted
    std::thread thread;

    // Takes the mutex itself, so it must not be called with the mutex held: std::mutex is not
    // recursive.
    bool Stopped() {
        std::lock_guard lock(mutex);
        return stop;
    }

    void Run(std::string url, bool looping, int wantWidth, int wantHeight, bool withAudio) {
        ZephylVideoDecoder decoder;
        if (wantWidth > 0) decoder.SetOutputSize(wantWidth, wantHeight);
        std::string openError = decoder.Open(url);
        if (Stopped()) return;
        // The sound is decoded before the first picture, so isPrepared() stays false until that is
        // done; the callback lets Stop cut the work short.
        if (openError.empty() && withAudio) {
            auto sound = std::make_shared<ZephylVideoDecoder::Audio>();
            std::string soundError = ZephylVideoDecoder::DecodeAudio(url, MaxAudioSeconds, *sound, [this] { return Stopped(); });
            std::lock_guard lock(mutex);
            // Failed or empty sound is not an error: `audio` stays null and the video plays
            // silently.
            if (soundError.empty() && !sound->samples.empty()) audio = std::move(sound);
        }
        {
            std::lock_guard lock(mutex);
            if (!openError.empty()) {
                error = openError;
                return;
            }
            width = decoder.outputWidth();
            height = decoder.outputHeight();
        }
        bool first = true;
        for (;;) {
            ZephylVideoDecoder::Frame frame;
            auto result = decoder.Next(frame);
            // `!first` keeps a file without pictures from rewinding forever. If Rewind fails, the
            // End result falls through and the thread ends below.
            if (result == ZephylVideoDecoder::Result::End && looping && !first && decoder.Rewind()) {
                std::lock_guard lock(mutex);
                rewound = true;
                continue;
            }
            std::unique_lock lock(mutex);
            if (stop) return;
            if (result == ZephylVideoDecoder::Result::Error) {
                error = decoder.error();
                return;
            }
            if (result == ZephylVideoDecoder::Result::End) {
                if (first) error = "the video holds no picture";
                finished = true;
                return;
            }
            // The clock belongs to the main thread, which may still have older pictures to show,
            // so the restart travels with the picture itself.
            if (rewound) {
                frame.time = -1;   // marks the start of a new loop
                rewound = false;
            }
            queue.push_back(std::move(frame));
            if (first) prepared = true;
            first = false;
            // Waiting releases the lock. The fourth queued picture brings the size to 4, which is
            // not below QueueLength, so decoding pauses until Update takes one or Stop sets the
            // flag.
            wake.wait(lock, [this] { return stop || queue.size() < QueueLength; });
            if (stop) return;
        }
    }
};

ZephylVideoPlayer::ZephylVideoPlayer() = default;
ZephylVideoPlayer::~ZephylVideoPlayer() { Stop(); }

void ZephylVideoPlayer::Prepare() {
    Stop();
    worker_ = std::make_shared<Worker>();
    // Read here so that the thread gets plain numbers and never touches the texture; 0 leaves the
    // decoder's output size unset.
    const int w = targetTexture ? targetTexture->width() : 0;
    const int h = targetTexture ? targetTexture->height() : 0;
    // The thread shares the worker, so a player that stops or goes need not wait for it.
    worker_->thread = std::thread([w = worker_, url = url, looping = isLooping, tw = w, th = h, sound = audioEnabled_] {
        w->Run(url, looping, tw, th, sound);
    });
}

bool ZephylVideoPlayer::isPrepared() const {
    if (!worker_) return false;
    std::lock_guard lock(worker_->mutex);
    return worker_->prepared;
}

void ZephylVideoPlayer::Play() {
    playing_ = true;
    clock_ = 0;
}

void ZephylVideoPlayer::SetAudioEnabled(bool enabled) {
    audioEnabled_ = enabled;
    if (!enabled)
        if (auto* source = audioSource_.lock()) source->Stop();
}

void ZephylVideoPlayer::StartSound() {
    std::shared_ptr<ZephylVideoDecoder::Audio> sound;
    {
        std::lock_guard lock(worker_->mutex);
        sound = worker_->audio;
    }
    if (!sound || !audioEnabled_) return;
    auto* source = audioSource_.lock();
    // The source is added for the first sound and reused after that.
    if (!source) {
        source = &gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        audioSource_ = source;
    }
    source->clip = engine::AudioClip::FromSamples(url, sound->samples, sound->frequency, sound->channels);
    source->loop = isLooping;
    source->Play();
}

void ZephylVideoPlayer::Stop() {
    if (auto* source = audioSource_.lock()) source->Stop();
    playing_ = false;
    frame_ = -1;
    clock_ = 0;
    if (!worker_) return;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stop = true;
    }
    worker_->wake.notify_all();
    // The thread ends at its next look at the flag (after the picture or sound it is reading).
    if (worker_->thread.joinable()) worker_->thread.detach();
    // The detach has to come first: destroying a std::thread that is still joinable ends the
    // program.
    worker_.reset();
}

void ZephylVideoPlayer::Update() {
    if (!worker_) return;
    std::string error;
    std::optional<ZephylVideoDecoder::Frame> show;
    {
        std::lock_guard lock(worker_->mutex);
        error = worker_->error;
        if (error.empty() && playing_) {
            clock_ += engine::Time::unscaledDeltaTime;
            // The first picture shows at once; later ones when the clock reaches them.
            while (!worker_->queue.empty()) {
                auto& next = worker_->queue.front();
                if (next.time < 0) {   // a new loop begins
                    clock_ = 0;
                    next.time = 0;
                }
                // Each picture already due is taken, but only the last is shown. With the clock at
                // 0.10 and times 0.04, 0.08 and 0.12 queued, two are popped, 0.08 is shown, frame_
                // rises by 2 and 0.12 waits.
                if (frame_ >= 0 && next.time > clock_) break;
                show = std::move(next);
                worker_->queue.pop_front();
                ++frame_;
                if (frame_ == 0) break;
            }
        }
    }
    worker_->wake.notify_all();
    if (!error.empty()) {
        // Stopping first lets a handler call Prepare again without losing the new worker; `error`
        // is a local copy, so it outlives the old one.
        Stop();
        errorReceived.Invoke(this, error);
        return;
    }
    if (!show) return;
    // Read without the lock: the thread writes both once, before it queues the first picture, and
    // a picture has already been taken under the mutex.
    const int w = worker_->width, h = worker_->height;
    if (!targetTexture || targetTexture->width() != w || targetTexture->height() != h) {
        if (!targetTexture) targetTexture = std::make_shared<engine::Texture>(w, h);
        else targetTexture->Resize(w, h);
    }
    // The smaller size wins, so neither buffer is overrun; widening `w` first keeps the product
    // out of int arithmetic.
    std::memcpy(targetTexture->data(), show->rgba.data(), std::min(show->rgba.size(), size_t(w) * h * 4));
    targetTexture->Apply();
    // frame_ keeps counting across loops, so this happens at most once per Prepare; the source
    // repeats the sound itself.
    if (frame_ == 0) StartSound();   // the sound starts with the first picture
}

} // namespace QuillfenZephylSDK
