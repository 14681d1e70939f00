#pragma once
// One level's marker on the island map: its face, up to three stars, a padlock while the level
// is locked, and an animation state that tells a fresh, an attempted and a completed level
// (and the boss) apart.
#include "game/menus/MapLevelLocation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace Korvella::Core {

class MapLevelButton final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> button, star1, star2, star3, padLock;
    std::shared_ptr<engine::Sprite> starBg, starFill, bg, bgStarred, bgBoss, bgBossStarred;
    MapLevelLocation location;
    int levelNum = 0;

    // The marker template: face, stars, padlock and animator, with the map sheet's sprites.
    static void Build(engine::GameObject& root);
    // The animation state for a star count (-1: never raced) and the boss flag.
    static const char* StateFor(int stars, bool boss);

    glm::vec3 Pos() const;
    void SetPos(glm::vec2 pos);
    void Init(int stars, bool locked, bool boss, MapLevelLocation levelLocation, int index);
};

} // namespace Korvella::Core
