#pragma once
// A strip across the road near the finish that shows a multiplier; the player's car on it
// sets race control's end multiplier to its value.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/race/editor/WorldText.h"

#include <array>
#include <string>

namespace Korvella::Core {

class EndMultiplier final : public engine::Behaviour {
public:
    engine::Ref<WorldText> textLabel;
    engine::Ref<engine::SpriteRenderer> highlight, activeHighlight;
    float multiplier = 1;
    bool carOnMe = false;

    // The values along a row of strips; an index past either end wraps round.
    static constexpr std::array<float, 14> values{1, 1.5f, 2, 2.5f, 1.5f, 2, 3.5f, 1.5f, 2, 5, 3.5f, 2, 1.5f, 1};
    // The strip's template: its sprites, its label and a trigger across the road.
    static void Build(engine::GameObject& root);
    // "2.5x".
    static std::string ValueText(float value);

    void SetMultiplier(int index);

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

} // namespace Korvella::Core
