/*
 * Instantiates the flock and keeps a reference to each bird; created_ stops a later enable from
 * adding a second flock.
 */
#include "game/track/ambient/BirdManager.h"

namespace Korvella::Core {

void BirdManager::OnEnable() {
    if (created_) return;
    created_ = true;
    engine::Transform* parent = _transform.lock();
    if (!parent) parent = &transform();
    for (int32_t i = 0; i < birdCount; ++i) {
        auto& copy = engine::GameObject::Instantiate(bird, parent, "Bird");
        if (auto* b = copy.GetComponent<Bird>()) birds.emplace_back(b);
    }
}

} // namespace Korvella::Core
