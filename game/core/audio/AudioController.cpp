/*
 * Plays one-shot clips through a fixed set of voices used in turn. SetUpSources creates the
 * voices, OnEnable queues them, and the static play calls go through Start, which takes a voice
 * from GetSource and prepares it. A request that finds no controller, clip or free voice is
 * dropped silently.
 */
#include "game/core/audio/AudioController.h"

namespace Korvella::Core {

void AudioController::Awake() {
    if (instance && instance.lock() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void AudioController::OnEnable() {
    // Queues each voice once; a second pass would put duplicates in the rotation.
    if (queueBuilt_ || instance.lock() != this) return;
    queueBuilt_ = true;
    for (auto& voice : sources) sourceQueue.push(voice);
}

void AudioController::OnDestroy() {
    if (instance.lock() == this) instance.reset();
}

bool AudioController::GetSource(engine::AudioSource*& voice) {
    voice = nullptr;
    auto* controller = instance.lock();
    if (!controller) return false;
    auto& queue = controller->sourceQueue;
    while (!queue.empty() && !queue.front()) queue.pop();   // a voice that was destroyed
    if (queue.empty()) return false;
    engine::AudioSource* head = queue.front().lock();
    // The head is the voice handed out longest ago. If it still plays, the request is refused,
    // even when a later voice is idle, and no sound is cut short.
    if (head->isPlaying()) return false;
    queue.pop();
    queue.push(head);
    // Undoes a pitch left by an earlier PlayClip with its own pitch.
    head->pitch = 1;
    voice = head;
    return true;
}

engine::AudioSource* AudioController::Start(const engine::AudioClipRef& clip) {
    if (!clip) return nullptr;
    engine::AudioSource* voice = nullptr;
    if (!GetSource(voice)) return nullptr;
    voice->clip = clip;
    voice->loop = false;
    // `instance` is known to be alive here, as GetSource fails without it.
    voice->volume = instance->volume;
    return voice;
}

void AudioController::PlayClip(const engine::AudioClipRef& clip) {
    if (auto* voice = Start(clip)) voice->Play();
}

void AudioController::PlayClip(const engine::AudioClipRef& clip, float pitch) {
    if (auto* voice = Start(clip)) {
        voice->pitch = pitch;
        voice->Play();
    }
}

void AudioController::PlayClipScheduled(const engine::AudioClipRef& clip, double playTime) {
    engine::AudioSource* voice = nullptr;
    PlayClipScheduled(clip, playTime, voice);
}

bool AudioController::PlayClipScheduled(const engine::AudioClipRef& clip, double playTime, engine::AudioSource*& voice) {
    voice = Start(clip);
    if (!voice) return false;
    voice->PlayScheduled(playTime);
    return true;
}

// Refills `sources` but not the queue, so it has to run before OnEnable builds that.
void AudioController::SetUpSources() {
    for (auto& old : sources)
        if (auto* voice = old.lock()) engine::GameObject::Destroy(voice);
    sources.clear();
    for (int i = 0; i < sourceCount; ++i) {
        auto& voice = gameObject().AddComponent<engine::AudioSource>();
        voice.outputAudioMixerGroup = mixer;
        voice.playOnAwake = false;
        voice.loop = false;
        sources.emplace_back(&voice);
    }
}

void AudioController::SetVolumes() {
    for (auto& ref : sources)
        if (auto* voice = ref.lock()) voice->volume = volume;
}

} // namespace Korvella::Core
