/*
 * Owns the SDL renderer, drawing either to a window or to an offscreen surface, and passes window
 * events to Input. Each frame first collects input, then Render runs the registered draw steps and
 * saves a capture if one is due. `surface_` tells the two kinds apart wherever size or pixels are
 * read. SDL counts y down from the top while Screen and Input count up from the bottom, so
 * positions are flipped on the way in. Close steps run while the renderer still exists.
 */
#include "engine/app/Display.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {
namespace {

Key KeyName(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // non-ASCII key names can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// In a height of 960, the top row 0 becomes 959 and the bottom row 959 becomes 0.
glm::vec2 FromWindow(int x, int y) { return {float(x), float(Screen::height - 1 - y)}; }

} // namespace

std::unique_ptr<Display> Display::OpenWindow(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Could not open a window: ") + SDL_GetError());
        return nullptr;
    }
    // Owned from here on, so the early returns below let the destructor free whatever was already
    // made.
    auto d = std::unique_ptr<Display>(new Display);
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) {
        Log::Error(std::string("Could not open a window: ") + SDL_GetError());
        return nullptr;
    }
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to drawing in software where no accelerated renderer can be made.
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    // Taken from the renderer's output, since on a high-density screen it can have more pixels
    // than the size asked for.
    Screen::width = d->width();
    Screen::height = d->height();
    Screen::safeArea = {0, 0, float(Screen::width), float(Screen::height)};
    return d;
}

std::unique_ptr<Display> Display::OpenOffscreen(int width, int height) {
    auto d = std::unique_ptr<Display>(new Display);
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d->surface_) {
        Log::Error(std::string("Could not create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    // This renderer draws into the surface's own memory, so the surface has to outlive it.
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_) {
        Log::Error(std::string("Could not create a software renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    Screen::width = width;
    Screen::height = height;
    Screen::safeArea = {0, 0, float(width), float(height)};
    return d;
}

// Order matters: close steps release what belongs to the renderer, then the renderer goes, then
// the window or surface it drew to. The null tests also cover a display whose opening failed
// halfway.
Display::~Display() {
    for (auto& step : closeSteps_) step();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Display::width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Display::height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Display::BeginFrame() {
    // Events are fed before Input begins its frame; an offscreen display has none to poll.
    if (window_) PollWindowEvents();
    Input::BeginFrame();
}

void Display::PollWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Input::FeedQuit(); break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for every change of size, whether made by the user or by the
            // program.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Screen::width = width();
                Screen::height = height();
                Screen::safeArea = {0, 0, float(Screen::width), float(Screen::height)};
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events marked with SDL_TOUCH_MOUSEID. They are
            // skipped, since the finger events below already deliver them and a tap would count
            // twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) Input::FeedPointerDown(0, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) Input::FeedPointerUp(0, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedPointerMove(0, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 with y down: (0.5, 0.25) on 540 by 960 becomes
            // (270, 720).
            glm::vec2 p{e.tfinger.x * float(Screen::width), (1.0f - e.tfinger.y) * float(Screen::height)};
            // SDL's finger ids are 64 bits wide; the remainder fits an int and stays the same from
            // touch to release.
            int finger = int(e.tfinger.fingerId % 1000);
            if (e.type == SDL_FINGERDOWN) Input::FeedPointerDown(finger, p);
            else if (e.type == SDL_FINGERUP) Input::FeedPointerUp(finger, p);
            else Input::FeedPointerMove(finger, p);
            break;
        }
        case SDL_KEYDOWN:
            // A held key repeats its event; only the first press is passed on.
            if (!e.key.repeat) Input::FeedKeyDown(KeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: Input::FeedKeyUp(KeyName(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        default: break;
        }
    }
}

void Display::Render() {
    const bool draw = drawsEveryFrame() || drawRequested_ || !captureFile_.empty();
    // Cleared before the steps run, so a request made by one of them holds for the next frame.
    drawRequested_ = false;
    if (!draw) {
        // The steps still run with a null renderer, so that work other than drawing, such as
        // answering panel buttons, happens in frames that are not drawn.
        for (auto& step : drawSteps_) step(nullptr);
        return;
    }
    // Clamps, then rounds to the nearest byte: 0.5 becomes 128.
    auto c = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    if (clearBeforeDrawing) {
        SDL_SetRenderDrawColor(renderer_, c(clearColor.r), c(clearColor.g), c(clearColor.b), 255);
        SDL_RenderClear(renderer_);
    }
    for (auto& step : drawSteps_) step(renderer_);
    // Captured before presenting, because the contents of the back buffer are not defined
    // afterwards. Clearing the name makes each request good for one frame.
    if (!captureFile_.empty()) {
        lastCaptureOk_ = SaveScreenshot(captureFile_);
        if (!lastCaptureOk_) Log::Error("Could not write the screenshot " + captureFile_.string());
        captureFile_.clear();
    }
    SDL_RenderPresent(renderer_);
}

// Reads a block whose corner (x, y) is its bottom left, and returns rows from the bottom up. Parts
// off the screen come back opaque black, and a block wholly outside still succeeds. An empty block
// or a failed read returns false.
bool Display::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) const {
    if (width <= 0 || height <= 0 || !renderer_) return false;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    const int screenW = this->width(), screenH = this->height();
    // The part of the block on the screen, in the renderer's top-left coordinates.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, screenW), y1 = std::min(y + height, screenH);
    if (x0 >= x1 || y0 >= y1) return true;
    // Flips the block for SDL: rows 100 to 149 of a 960 high screen start at 810 from the top.
    SDL_Rect area{x0, screenH - y1, x1 - x0, y1 - y0};
    std::vector<uint8_t> rows(size_t(area.w) * size_t(area.h) * 4);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rows.data(), area.w * 4) != 0) return false;
    for (int row = 0; row < area.h; ++row) {
        int screenY = y1 - 1 - row;   // row 0 of the read is the top of the area
        // For that block, the first row read is screen row 149 and lands in output row 49; the
        // last lands in row 0. The column offset `x0 - x` leaves the part left of the screen
        // black: with x at -5, copying starts at column 5.
        int outRow = screenY - y;
        std::memcpy(&rgba[(size_t(outRow) * size_t(width) + size_t(x0 - x)) * 4], &rows[size_t(row) * size_t(area.w) * 4],
                    size_t(area.w) * 4);
    }
    return true;
}

bool Display::SaveScreenshot(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // Offscreen, the surface already holds the picture. A window's pixels must first be read back
    // into a temporary surface.
    if (surface_) return IMG_SavePNG(surface_, file.c_str()) == 0;
    int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    // The surface's own pitch is passed because its rows may be padded. No file is written if
    // reading fails, and the temporary surface is freed either way.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace engine
