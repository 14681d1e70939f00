/*
 * Assembles a level marker from sprite parts and later dresses it for a level's state. Build works
 * as the template: it creates the parts, loads the pictures and stores references to them in the
 * component. Init then needs those references to set the stars, padlock, face picture and
 * animation, and it can run again on the same marker because it overwrites what it sets.
 */
#include "game/menus/map/MapLevelButton.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/render/Sprite.h"

namespace Korvella::Core {

namespace {

std::shared_ptr<engine::Sprite> MapSprite(const char* name) { return engine::Sprite::Find(std::string("Map/") + name); }

engine::SpriteRenderer& Part(const char* name, engine::Transform& parent, glm::vec3 at, std::shared_ptr<engine::Sprite> sprite,
                             int order) {
    auto& object = engine::GameObject::Create(name, &parent);
    object.transform().localPosition = at;
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

} // namespace

void MapLevelButton::Build(engine::GameObject& root) {
    auto& marker = root.AddComponent<MapLevelButton>();
    marker._transform = &root.transform();
    marker.bg = MapSprite("level");
    marker.bgStarred = MapSprite("level_starred");
    marker.bgBoss = MapSprite("boss");
    marker.bgBossStarred = MapSprite("boss_starred");
    marker.starBg = MapSprite("star_empty");
    marker.starFill = MapSprite("star");
    // The animator sits on this child, not on the root, so its movement of the face leaves the
    // root position that SetPos writes and Pos reads untouched.
    auto& face = engine::GameObject::Create("Face", &root.transform());
    marker.button = &Part("Button", face.transform(), {0, 0, 0}, marker.bg, 10);
    marker.star1 = &Part("Star1", face.transform(), {-0.42f, 0.5f, 0}, marker.starBg, 11);
    marker.star2 = &Part("Star2", face.transform(), {0, 0.64f, 0}, marker.starBg, 11);
    marker.star3 = &Part("Star3", face.transform(), {0.42f, 0.5f, 0}, marker.starBg, 11);
    marker.padLock = &Part("PadLock", face.transform(), {0.3f, -0.3f, 0}, MapSprite("lock"), 12);
    auto& animator = face.AddComponent<engine::Animator>();
    animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator.SetController(engine::Assets::Load<engine::AnimatorController>("UI/MapLevelButton"));
    marker.animator = &animator;
}

// The boss flag picks the name within a band of star counts: -1 is idle, 0 to 2 is attempted, 3 is
// complete. A race finished with 0 stars therefore already counts as attempted.
const char* MapLevelButton::StateFor(int stars, bool boss) {
    if (stars < 0) return boss ? "mapButtonBossIdle" : "mapButtonIdle";
    if (stars < 3) return boss ? "mapButtonIdleBossAttempted" : "mapButtonIdleAttempted";
    return boss ? "mapButtonBossComplete" : "mapButtonComplete";
}

glm::vec3 MapLevelButton::Pos() const {
    auto* t = _transform.lock();
    return t ? t->position() : transform().position();
}

// Writes the position relative to the parent, while Pos returns the world position; the two differ
// as soon as the marker container is moved.
void MapLevelButton::SetPos(glm::vec2 pos) {
    auto* t = _transform.lock();
    (t ? *t : transform()).localPosition = {pos.x, pos.y, 0};
}

void MapLevelButton::Init(int stars, bool locked, bool boss, MapLevelLocation levelLocation, int index) {
    levelNum = index;
    location = std::move(levelLocation);
    // Stars fill from the first up: 2 stars fill star1 and star2 and leave star3 empty, and -1
    // leaves all three empty.
    if (auto* s = star1.lock()) s->sprite = stars >= 1 ? starFill : starBg;
    if (auto* s = star2.lock()) s->sprite = stars >= 2 ? starFill : starBg;
    if (auto* s = star3.lock()) s->sprite = stars >= 3 ? starFill : starBg;
    if (auto* p = padLock.lock()) p->SetEnabled(locked);
    // The face follows the state: our animation states move and scale the marker only.
    if (auto* b = button.lock()) b->sprite = boss ? (stars >= 0 ? bgBossStarred : bgBoss) : (stars >= 0 ? bgStarred : bg);
    if (auto* a = animator.lock()) a->Play(StateFor(stars, boss));
}

} // namespace Korvella::Core
