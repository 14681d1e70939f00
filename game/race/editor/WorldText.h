#pragma once
// A line of text at a place in the world, for the authoring boards: drawn over the scene by the
// developer panels (only runs with --dev have them).
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <string>

namespace Korvella::Core {

class WorldText final : public engine::Behaviour {
public:
    std::string text;
    float fontSize = 16;
    float alignment = 0.5f;   // where the position falls along the line: 0 its start, 1 its end

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription panel_;
};

} // namespace Korvella::Core
