/*
 * Puts a hidden sprite over a car and shows random faces on it from two lists. Create builds the
 * sprite object and links it to the component; a show request then enables the renderer and sets a
 * countdown. LateUpdate turns the sprite to the camera while the countdown runs, and hides it at
 * the end.
 */
#include "game/race/codriver/Emojis.h"

#include "engine/core/Time.h"
#include "game/core/GameVars.h"
#include "game/core/util/Ulvo.h"
#include "game/race/TrackManager.h"

namespace Korvella::Core {
namespace {

constexpr float kHeight = 1.6f;   // above the car's centre, in the car's own units
const char* const kPositive[] = {"emoji_happy", "emoji_cool", "emoji_wow"};
const char* const kNegative[] = {"emoji_angry", "emoji_sad", "emoji_dizzy"};

} // namespace

Emojis& Emojis::Create(engine::GameObject& car) {
    auto& bubble = engine::GameObject::Create("Emoji", &car.transform());
    bubble.transform().localPosition = {0, kHeight, 0};
    auto& renderer = bubble.AddComponent<engine::SpriteRenderer>();
    renderer.sortingLayerName = "Foreground";
    renderer.SetEnabled(false);
    // The component lives on the car while the sprite has its own child object, so turning the
    // bubble to the camera doesn't turn the car.
    auto& emojis = car.AddComponent<Emojis>();
    emojis._transform = &bubble.transform();
    emojis._spriteRenderer = &renderer;
    for (const char* name : kPositive) emojis.positiveSprites.push_back(engine::Sprite::Load("Sprites/Calls", name));
    for (const char* name : kNegative) emojis.negativeSprites.push_back(engine::Sprite::Load("Sprites/Calls", name));
    return emojis;
}

void Emojis::Show(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    auto* manager = TrackManager::instance.lock();
    // A request that comes too early, without a track manager or with an empty list is dropped,
    // not kept for later.
    if (!manager || manager->raceTime < 3 || sprites.empty()) return;
    auto* renderer = _spriteRenderer.lock();
    if (!renderer) return;
    renderer->sprite = Ulvo::GetRandomItem(sprites);
    renderer->SetEnabled(true);
    showingEmoji = true;
    // A new face during an old one replaces it and gets the full duration again: with 0.5 s left
    // of 2, the countdown returns to 2.
    showingTime = duration;
}

void Emojis::LateUpdate() {
    if (!showingEmoji) return;
    if (auto* bubble = _transform.lock())
        if (auto* cam = GameVars::camTransform.lock()) bubble->SetRotation(cam->rotation());
    showingTime -= engine::Time::unscaledDeltaTime;
    if (showingTime <= 0) {
        showingEmoji = false;
        if (auto* renderer = _spriteRenderer.lock()) renderer->SetEnabled(false);
    }
}

} // namespace Korvella::Core
