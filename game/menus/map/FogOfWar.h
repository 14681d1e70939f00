#pragma once
// The clouds over the parts of the shown island whose levels are not revealed yet. A fixed set
// of clouds, made once, is laid over every candidate position of the island's template; clouds
// lying only over revealed levels go at once and those over revealed and hidden levels shrink.
// Each later reveal makes the clouds around the new level drift away or shrink.
#include "game/menus/Island.h"
#include "game/menus/map/FogCloud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

#include <functional>
#include <vector>

namespace Korvella::Core {

// A circle round a level in the map plane.
struct FogSphere {
    glm::vec3 center{0};
    float radius = 1;
};

class FogOfWar final : public engine::Behaviour {
public:
    static constexpr float kRevealedRadius = 3.0f;
    static constexpr float kHiddenRadius = 0.1f;

    engine::Ref<engine::Transform> _transform;
    std::vector<std::shared_ptr<engine::Sprite>> cloudSprites;
    engine::Template cloudTemplate;              // builds one cloud (a FogCloud on its root)
    std::vector<engine::Ref<FogCloud>> clouds;
    int cloudsToMake = 100;
    const Island* islandData = nullptr;
    std::vector<FogSphere> locationBounds;       // one per level, in level order
    std::vector<bool> locationRevealed;          // the save's revealed flags, read by UpdateBounds
    glm::vec2 islandCenter{0};
    bool inited = false;

    void Init(const Island& island);
    // One animated clearing pass for each revealed level of the island.
    void Refresh();
    void ClearClouds(int levelIndex);
    void ClearCloudsInstant(int levelIndex);
    void UpdateBounds();
    FogCloud* GetCloud();
    // 2: the cloud lies over revealed levels only; 1: over revealed and hidden ones; 0: over
    // no revealed level.
    int IsOverLocation(const FogCloud& cloud) const;
    static bool Overlaps(const FogSphere& sphere, const engine::Bounds& box);
    void HideAll();
    // Makes the cloud set (done once, when the scene is built).
    void MakeClouds();

private:
    void ForEachCloudInUse(const std::function<void(FogCloud&)>& act);
};

} // namespace Korvella::Core
