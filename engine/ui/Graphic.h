#pragma once
// The base of UI objects that draw: a colour, and whether pointer raycasts stop on it.
#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into `color` when drawn; buttons use it for their pressed and disabled looks.
    Color tint = Color::White();

    RectTransform& rectTransform();
    Canvas* canvas() const;
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    // Appends what it draws, in world space (screen pixels under a screen canvas).
    virtual void Build(Geometry& out) = 0;
    // Preferred size for layout, in canvas units (0: none).
    virtual glm::vec2 preferredSize() { return {0, 0}; }

protected:
    void Awake() override;
    // A quad over the rectangle, with uv running over `uv` (min, max).
    void AddRectQuad(Geometry& out, Rect local, glm::vec2 uv0, glm::vec2 uv1, Color c);
};

} // namespace engine
