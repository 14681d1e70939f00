/*
 * Opens one font file at each pixel size on demand and keeps the handles until the Font is
 * destroyed. The measuring methods all go through At() and return zeros when it yields null.
 */
#include "engine/render/Font.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <SDL_ttf.h>

namespace engine {

Font::~Font() {
    // The shared default font is a static destroyed at exit, possibly after the font library has
    // shut down, when its handles must no longer be closed.
    if (!TTF_WasInit()) return;
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

std::filesystem::path Font::DefaultFile() {
    auto own = Assets::root() / "fonts" / "DejaVuSans-Bold.ttf";
    if (std::filesystem::exists(own)) return own;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

const std::shared_ptr<Font>& Font::Default() {
    static std::shared_ptr<Font> font = std::make_shared<Font>(DefaultFile());
    return font;
}

TTF_Font* Font::At(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
    // One failure stops further opening for this Font, so the error is logged once; sizes already
    // open are still served above.
    if (failed_) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font renderer: ") + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(file_.c_str(), pixelSize);
    if (!f) {
        Log::Error("Could not open the font " + file_.string() + ": " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    sizes_[pixelSize] = f;
    return f;
}

glm::ivec2 Font::Measure(const std::string& utf8, int pixelSize) {
    TTF_Font* f = At(pixelSize);
    if (!f) return {0, 0};
    int w = 0, h = 0;
    if (!utf8.empty()) TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    // The height comes from the font, so empty text measures 0 wide but a full line high.
    return {w, TTF_FontHeight(f)};
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* f = At(pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

int Font::Ascent(int pixelSize) {
    TTF_Font* f = At(pixelSize);
    return f ? TTF_FontAscent(f) : 0;
}

} // namespace engine
