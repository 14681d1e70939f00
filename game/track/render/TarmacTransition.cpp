/*
 * Makes a template that draws a named sprite and, when placed on a road point, centres it on the
 * track band, tints it and scales it to the band's width.
 */
#include "game/track/render/TarmacTransition.h"

#include "engine/core/Math.h"

namespace Korvella::Core {

engine::Template TarmacTransition::Template(std::string sprite) {
    // The name is captured by value because the template runs after this call has returned.
    return [sprite](engine::GameObject& root) {
        auto& renderer = root.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::Sprite::Find(sprite);
        renderer.sortingLayerName = "RoadDetails";
        renderer.sortingOrder = 0;
        root.AddComponent<TarmacTransition>().spriteRenderer = &renderer;
    };
}

void TarmacTransition::Init(const CurveRoadPoint& point) {
    glm::vec2 middle = point.GetTrackPoint(0.5f);
    transform().SetPosition({middle.x, middle.y, 0});
    transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    auto* renderer = spriteRenderer.lock();
    if (!renderer) return;
    const TrackThemeData defaults;
    renderer->color = point.theme ? point.theme->roadColor : defaults.roadColor;
    // After the quarter turn the sprite's height lies across the road, so height sets the scale: a
    // band 6 wide and a sprite 2 high give 6 * 1.2 / 2 = 3.6. With no height the scale is left
    // alone, which avoids a division by zero.
    float spriteHeight = renderer->sprite ? renderer->sprite->bounds().size().y : 0;
    if (spriteHeight > 0)
        transform().localScale = glm::vec3((point.trackPointRight.x - point.trackPointLeft.x) * 1.2f / spriteHeight);
}

} // namespace Korvella::Core
