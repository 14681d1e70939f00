#pragma once
// The progress line of the race screen: the covered and remaining parts of the track, the
// player's nub and one nub per rival.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/race/hud/RivalNub.h"

#include <functional>
#include <vector>

namespace Korvella::Core {

class UIProgressLine final : public engine::Behaviour {
public:
    static inline engine::Ref<UIProgressLine> instance;

    engine::Ref<engine::RectTransform> containerRect, blueLine, whiteLine, playerNub;
    float whiteDifference = 0.1f;
    // Makes one rival nub under the line; the hidden template of the layer.
    std::function<RivalNub*(engine::Transform* parent)> rivalNub;
    std::vector<engine::Ref<RivalNub>> spawnedNubs;
    float containerRectHeight = 1000;
    glm::vec3 blueScale{1, 1, 1}, whiteScale{1, 1, 1};

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    // Rebuilds the rival nubs from the cars the race holds now.
    void Init();
    void SetScale(float trackT);
    void Close();
};

} // namespace Korvella::Core
