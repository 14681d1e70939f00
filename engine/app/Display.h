#pragma once
// Where frames are drawn: an SDL window with an accelerated renderer, or an offscreen
// software surface (headless runs and screenshots). Both give an SDL_Renderer to the
// engine's drawing code; game code never sees SDL.
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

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
    using DrawStep = std::function<void(SDL_Renderer*)>;
    void AddDrawStep(DrawStep step) { drawSteps_.push_back(std::move(step)); }

    Color clearColor = Color::Black();
    // Off when a drawing step clears the screen itself (the render system does, and skips it
    // when a camera paints the whole screen anyway).
    bool clearBeforeDrawing = true;

    // Writes the next rendered frame as PNG (read back before it is presented).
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
    std::filesystem::path captureFile_;
    bool lastCaptureOk_ = false;
};

} // namespace engine
