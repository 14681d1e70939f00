#pragma once
// A UI layer drawn over the cameras, in increasing `sortingOrder` (ties: tree order).
// Enabling the canvas shows it; disabling it hides it and its nested canvases and stops
// them taking input, while their objects and routines keep running.
// With a `referenceResolution`, its content scales with the screen (blending the width and
// height ratios by `matchWidthOrHeight`: 0 width, 1 height).
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{0, 0};
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Enabled, active, and no enclosing canvas disabled.
    bool shown() const;
    RectTransform& rectTransform();
    // Sizes and places a root canvas over the screen.
    void ApplyRoot();

    // Every canvas whose object is active (enabled or not), in drawing order.
    static std::vector<Canvas*> Sorted();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace engine
