#pragma once
// Draws every camera each frame, then the overlays (the UI), into the display, or, with no
// display (the "none" backend), works out only what each camera sees and counts what it would
// draw. In a frame the display does not draw, it works out only what each camera sees.
//
// The application installs it over its Display; code that needs it without one (logic
// tests) gets a "none" one from `RenderSystem::Ensure()`.
#include "engine/core/Runtime.h"
#include "engine/render/backend/Painter.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Display;
class SdlPainter;

class RenderSystem final : public System {
public:
    // `display` null: the none backend.
    explicit RenderSystem(Display* display);
    ~RenderSystem() override;

    // The running runtime's render system; installs a none one when there is none yet.
    static RenderSystem& Ensure();
    static RenderSystem* Find();

    bool drawing() const { return display_ != nullptr; }
    Display* display() const { return display_; }

    // Drawn after the cameras, in the order added (the UI's canvases come here).
    using Overlay = std::function<void(Painter&)>;
    void AddOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

    // The cameras drawn in the last frame, in drawing order.
    const std::vector<Camera*>& renderedCameras() const { return rendered_; }
    const DrawStats& lastFrameStats() const { return stats_; }
    // False while a frame the display does not draw runs its overlays: they need build nothing.
    bool buildingGeometry() const { return !seenOnly_; }

    // Keeps a copy of the next frame (row 0 at the bottom), which the display draws even when
    // it draws only on request; with no display the copy stays empty.
    void CaptureNextFrame();
    const std::shared_ptr<Texture>& lastCapture() const { return lastCapture_; }

    void Render() override;

private:
    // `seenOnly`: a frame the display does not draw; only what each camera looks at is noted,
    // for Renderer::isVisible, and nothing is built (the UI still lays itself out).
    void DrawFrame(Painter& painter, SdlPainter* sdl, bool seenOnly = false);
    void DrawCamera(Camera& camera, Painter& painter);

    Display* display_;
    std::unique_ptr<SdlPainter> sdl_;
    NullPainter none_;
    std::vector<Overlay> overlays_;
    std::vector<Camera*> rendered_;
    DrawStats stats_;
    bool seenOnly_ = false;
    bool capture_ = false;
    std::shared_ptr<Texture> lastCapture_;
};

} // namespace engine
