#include "engine/render/Texture.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto t = std::make_shared<Texture>(rgba->w, rgba->h);
    auto* dst = t->data();
    for (int y = 0; y < rgba->h; ++y)   // surfaces run top-down, textures bottom-up
        std::memcpy(dst + size_t(rgba->h - 1 - y) * size_t(rgba->w),
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return t;
}
} // namespace

Color32 Color32::From(const Color& c) {
    auto b = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Texture::Texture(int width, int height, bool mipChain)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), mipChain_(mipChain),
      pixels_(size_t(width_) * size_t(height_)), id_(g_nextId++) {}

std::shared_ptr<Texture> Texture::LoadImage(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    auto t = FromSurface(IMG_Load_RW(rw, 1));
    if (!t) Log::Warning(std::string("Could not decode an image: ") + IMG_GetError());
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Could not open the image " + file.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = LoadImage(bytes);
    if (t) t->name = file.stem().string();
    return t;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& assetPath) { return LoadFile(Assets::root() / assetPath); }

const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->Fill({255, 255, 255, 255});
        t->name = "White";
        return t;
    }();
    return white;
}

int64_t Texture::memorySize() const {
    int64_t bytes = int64_t(width_) * height_ * 4;
    if (!mipChain_) return bytes;
    int64_t total = 0;
    for (int w = width_, h = height_;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        total += int64_t(w) * h * 4;
        if (w == 1 && h == 1) break;
    }
    return total;
}

Color32 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Texture::SetPixels(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("SetPixels: " + std::to_string(pixels.size()) + " pixels given for a texture of " + std::to_string(pixels_.size()));
        return;
    }
    pixels_ = std::move(pixels);
}

void Texture::Fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Texture::Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.assign(size_t(width_) * size_t(height_), Color32{});
    Apply();
}

void Texture::Copy(const Texture& src, int sx, int sy, int w, int h, Texture& dst, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
        int fy = sy + y, ty = dy + y;
        if (fy < 0 || ty < 0 || fy >= src.height_ || ty >= dst.height_) continue;
        for (int x = 0; x < w; ++x) {
            int fx = sx + x, tx = dx + x;
            if (fx < 0 || tx < 0 || fx >= src.width_ || tx >= dst.width_) continue;
            dst.pixels_[size_t(ty) * size_t(dst.width_) + size_t(tx)] = src.pixels_[size_t(fy) * size_t(src.width_) + size_t(fx)];
        }
    }
    dst.Apply();
}

void Texture::Blit(const Texture& src, Texture& dst) {
    for (int y = 0; y < dst.height_; ++y)
        for (int x = 0; x < dst.width_; ++x)
            dst.pixels_[size_t(y) * size_t(dst.width_) + size_t(x)] =
                src.GetPixel(x * src.width_ / dst.width_, y * src.height_ / dst.height_);
    dst.Apply();
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    pixels_.data() + size_t(height_ - 1 - y) * size_t(width_), size_t(width_) * 4);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
