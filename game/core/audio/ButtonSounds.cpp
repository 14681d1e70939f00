/*
 * Plays one fixed clip for press and one for release, so no random draw is used, and asks for the
 * haptic pulse even when the sound is dropped.
 */
#include "game/core/audio/ButtonSounds.h"

#include "game/core/audio/AudioController.h"
#include "game/core/GameManager.h"
#include "game/core/MasterManager.h"

namespace Korvella::Core {

void ButtonSounds::OnPointerDown(engine::PointerEventData&) {
    AudioController::PlayClip(MasterManager::AudioReferences().buttonDown);
    GameManager::PlayHaptic(1, 0);
}

void ButtonSounds::OnPointerUp(engine::PointerEventData&) {
    AudioController::PlayClip(MasterManager::AudioReferences().buttonUp);
    GameManager::PlayHaptic(0.3f, 0);
}

} // namespace Korvella::Core
