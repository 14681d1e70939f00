#pragma once
// A one-off effect template made in the scene at a place (the track objects' bursts and
// explosions); nothing when the name is empty or has no template.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Templates.h"

#include <string>

namespace Korvella::Core {

inline void MakeEffect(const std::string& effect, glm::vec3 position, glm::quat rotation = {1, 0, 0, 0}) {
    if (effect.empty() || !engine::Templates::Exists(effect)) return;
    auto& made = engine::GameObject::Instantiate(engine::Templates::Get(effect), nullptr, effect);
    made.transform().SetPosition(position);
    made.transform().SetRotation(rotation);
}

} // namespace Korvella::Core
