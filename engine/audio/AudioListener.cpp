/*
 * Keeps the audio system's listener list in step with enabling, so the newest stands last.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() { AudioSystem::Instance().listeners_.push_back(this); }

void AudioListener::OnDisable() {
    if (auto* system = AudioSystem::Find()) std::erase(system->listeners_, this);
}

} // namespace engine
