#pragma once
// Draws what the impression trackers measured in the last frame over the picture, while
// ZephylInGameAdImpressionTracker::GlobalDebugVisualizeImpressions is on: every flagged side
// of a surface's box as an outline, the sides that counted filled.
namespace QuillfenZephylSDK {

class ZephylInGameAdImpressionDebugDrawing {
public:
    // Adds the drawing to the running render system once.
    static void Ensure();
};

} // namespace QuillfenZephylSDK
