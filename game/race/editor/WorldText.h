#pragma once
// A line of text at a place in the world, for the authoring boards: drawn over the scene by the
// developer panels (only runs with --dev have them), centred on the object's position.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <string>

namespace Korvella::Core {

class WorldText final : public engine::Behaviour {
public:
    std::string text;
    float fontSize = 16;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription panel_;
};

} // namespace Korvella::Core
