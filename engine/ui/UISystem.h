#pragma once
// Runs the UI each frame: after input is read, lays out every canvas (when a touch needs
// routing or a canvas has been shown since the last layout, else at the frame's first
// raycast) and routes the pointers (EventSystem); after the cameras, lays out again and draws
// the shown canvases (neither in a frame the display does not draw).
// Installed by the first canvas when the runtime has none; with no display the canvases are
// laid out and take input but draw nothing.
#include "engine/core/Runtime.h"
#include "engine/render/backend/Painter.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>

namespace engine {

class Canvas;
class RectTransform;

class UISystem final : public System {
public:
    UISystem();
    static UISystem& Ensure();

    EventSystem& eventSystem() { return events_; }
    // Lays out every canvas now (positions, sizes, fitters, layout groups).
    void Layout();
    // A canvas came into the scene or was switched on: the next frame lays out before its
    // behaviours run, touch or no touch.
    void CanvasShown() { stale_ = true; }
    // The topmost raycast target under a screen point, in shown canvases, or null.
    GameObject* Raycast(glm::vec2 screen);

    void BeginFrame() override;

private:
    void Draw(Painter& painter);
    EventSystem events_;
    uint64_t laidOutFrame_ = ~uint64_t(0);   // Time::frameCount of the last layout
    bool stale_ = true;                       // a canvas shown since the last layout
};

// Lays out one tree of UI now; for tests and code that reads positions mid-frame.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace engine
