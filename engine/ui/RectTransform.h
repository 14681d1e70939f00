#pragma once
// The rectangle of a UI object, placed against its parent's rectangle:
//  - `anchorMin`/`anchorMax`: where its corners hang on the parent (0..1 of the parent's size);
//  - `pivot`: the point of its own rectangle it is positioned and scaled by;
//  - `anchoredPosition`: the pivot's offset from the anchors' reference point;
//  - `sizeDelta`: its size beyond the distance between the anchors.
// It writes the object's Transform.localPosition (move UI through `anchoredPosition`); the
// Transform's scale and rotation still apply. Under a screen canvas, world units are pixels
// from the lower-left corner of the screen.
#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"

#include <array>
#include <optional>

namespace engine {

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRect() const;
    // In its own space: the pivot at the origin.
    Rect rect() const;
    glm::vec2 size() const;

    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Sets the size along x (0) or y (1), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors both corners at one point of the parent.
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; }

    // Places its Transform (and its parents' first) from the fields above.
    void Apply();
    // Places its Transform in its parent's rectangle, already placed and given here (the
    // layout pass, which goes down the tree and so has placed every parent first).
    void ApplyWithin(const Rect& parentRect);
    // Moves the pivot to a world position by changing `anchoredPosition` (and the local z).
    void SetWorldPosition(glm::vec3 world);
    // Corners in world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> GetWorldCorners();
    // The box around the world corners; for a screen canvas, screen pixels.
    Rect worldRect();
    Rect screenRect() { return worldRect(); }
    bool ContainsScreenPoint(glm::vec2 screen);
    // A screen point in this rectangle's own space (pivot at the origin).
    glm::vec2 ScreenToLocal(glm::vec2 screen);

    // Set by a root canvas: the size of the screen in canvas units.
    std::optional<glm::vec2> rootSize;
};

} // namespace engine
