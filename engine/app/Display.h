#pragma once
// Where frames are drawn: an SDL window with an accelerated renderer, or an offscreen
// software surface (headless runs and screenshots). Both give an SDL_Renderer to the
// engine's drawing code; game code never sees SDL.
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Display final : public System {
public:
    // Null (with the reason logged) when no window can be opened.
    static std::unique_ptr<Display> OpenWindow(int width, int height, const std::string& title);
    static std::unique_ptr<Display> OpenOffscreen(int width, int height);
    ~Display() override;

    SDL_Renderer* renderer() const { return renderer_; }
    // The surface an offscreen display draws into; null for a window.
    SDL_Surface* surface() const { return surface_; }
    bool windowed() const { return window_ != nullptr; }
    int width() const;
    int height() const;

    // Drawing steps run in order each frame, after the clear; the renderers register here.
    // In a frame that is not drawn (below) they run with no renderer, to work out what they
    // would have drawn.
    using DrawStep = std::function<void(SDL_Renderer*)>;
    void AddDrawStep(DrawStep step) { drawSteps_.push_back(std::move(step)); }

    // Off: only the frames asked for are drawn (a capture, or RequestDraw): the executable's
    // headless runs, where drawing is most of a frame's cost. A window draws every frame.
    bool drawEveryFrame = true;
    // The coming Render draws even when frames are drawn only on request.
    void RequestDraw() { drawRequested_ = true; }
    bool drawsEveryFrame() const { return drawEveryFrame || window_; }

    Color clearColor = Color::Black();
    // Off when a drawing step clears the screen itself (the render system does, and skips it
    // when a camera paints the whole screen anyway).
    bool clearBeforeDrawing = true;

    // Steps run when the display closes, before its renderer goes (for code that keeps
    // textures of the renderer).
    void AddCloseStep(std::function<void()> step) { closeSteps_.push_back(std::move(step)); }

    // Copies a `width` x `height` block of what the renderer holds now, lower-left corner at
    // (x, y) in screen pixels (y up), as RGBA rows from the bottom row up. The block is clipped
    // to the screen; pixels outside it stay black. False when nothing could be read.
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) const;

    // Writes the next rendered frame as PNG (read back before it is presented); that frame is
    // drawn.
    void CaptureNextFrame(std::filesystem::path file) { captureFile_ = std::move(file); }
    bool lastCaptureSucceeded() const { return lastCaptureOk_; }
    // Writes what the renderer holds now as PNG.
    bool SaveScreenshot(const std::filesystem::path& file);

    void BeginFrame() override;   // window events into Input
    void Render() override;

private:
    Display() = default;
    void PollWindowEvents();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;   // offscreen target
    std::vector<DrawStep> drawSteps_;
    std::vector<std::function<void()>> closeSteps_;
    std::filesystem::path captureFile_;
    bool lastCaptureOk_ = false;
    bool drawRequested_ = false;
};

} // namespace engine
