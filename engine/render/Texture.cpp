/*
 * Holds images as rows of Color32 and loads, edits, copies and saves them. LoadImage and LoadFile
 * decode at once; LoadAsset takes the size from a PNG header and keeps the compressed bytes until
 * Pixels() is first called. Pixels() runs Decode a single time, even when several threads ask
 * together. SetPixel, SetPixels and Fill leave the version alone, so a caller finishes its edits
 * with Apply, while Resize, Copy and Blit call it themselves.
 */
#include "engine/render/Texture.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {
namespace {
// Atomic, so textures created on different threads still get different ids.
std::atomic<uint64_t> g_nextId{1};

SDL_Surface* DecodeRgba(std::span<const uint8_t> bytes) {
    // The final 1 makes SDL_image close the stream. The stream reads `bytes` in place, which is
    // enough because decoding ends before this returns.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

// Copies row by row because a surface's pitch may be larger than its width in bytes. `dst` must
// have room for w x h pixels.
void CopyRows(const SDL_Surface& rgba, Color32* dst) {
    for (int y = 0; y < rgba.h; ++y)   // surfaces run top-down, textures bottom-up
        std::memcpy(dst + size_t(rgba.h - 1 - y) * size_t(rgba.w),
                    static_cast<const uint8_t*>(rgba.pixels) + size_t(y) * size_t(rgba.pitch), size_t(rgba.w) * 4);
}

uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The size a PNG's header gives, when the header is a well-formed one; {0, 0} otherwise.
std::pair<int, int> PngSize(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr int kLargest = 16384;
    // 33 bytes are the signature (8) and the whole IHDR chunk (25), so the fixed offsets read
    // below stay inside the data.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0) return {0, 0};
    const uint8_t* h = bytes.data() + 8;
    if (BigEndian32(h) != 13 || std::memcmp(h + 4, "IHDR", 4) != 0) return {0, 0};
    uint32_t w = BigEndian32(h + 8), ht = BigEndian32(h + 12);
    int depth = h[16], colour = h[17];
    bool depthFits = depth == 8 || depth == 16 || ((colour == 0 || colour == 3) && (depth == 1 || depth == 2 || depth == 4));
    bool colourKnown = colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
    // A header turned down here does not fail the load: LoadAsset then decodes the image at once.
    if (w == 0 || ht == 0 || w > kLargest || ht > kLargest || !depthFits || !colourKnown || (colour == 3 && depth == 16)) return {0, 0};
    return {int(w), int(ht)};
}
} // namespace

Color32 Color32::From(const Color& c) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
    auto b = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Sizes below 1 are raised to 1, so there is at least one pixel and the clamping in GetPixel has a
// valid range. Pixels start as transparent black.
Texture::Texture(int width, int height, bool mipChain)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), mipChain_(mipChain),
      id_(g_nextId++), pixels_(size_t(width_) * size_t(height_)) {}

Texture::Texture(Undecoded, int width, int height, std::vector<uint8_t> png)
    : width_(width), height_(height), mipChain_(false), id_(g_nextId++), png_(std::move(png)), decoded_(false) {}

std::vector<Color32>& Texture::Pixels() const {
    // The acquire pairs with the release at the end of Decode: a thread that reads true also sees
    // the finished pixels. Others wait in call_once.
    if (!decoded_.load(std::memory_order_acquire)) std::call_once(decodeOnce_, [this] { Decode(); });
    return pixels_;
}

// Runs inside call_once, so it works on pixels_ directly; calling Pixels() or data() from here
// would enter the same flag again.
void Texture::Decode() const {
    // Sized before decoding, so after a failure the texture is transparent but keeps its
    // dimensions, and indexing by width and height holds.
    pixels_.assign(size_t(width_) * size_t(height_), Color32{});
    SDL_Surface* rgba = DecodeRgba(png_);
    // CopyRows writes as many pixels as the surface has, so its size must equal the one the buffer
    // was made for.
    if (rgba && rgba->w == width_ && rgba->h == height_) CopyRows(*rgba, pixels_.data());
    else Log::Warning("Could not decode the image " + name + (rgba ? ": its size is not the one its header gives" : std::string(": ") + IMG_GetError()));
    if (rgba) SDL_FreeSurface(rgba);
    png_.clear();
    // clear() alone keeps the capacity; this asks for the compressed image's memory to be
    // released.
    png_.shrink_to_fit();
    // Set last, because from here on other threads read the pixels without going through
    // call_once.
    decoded_.store(true, std::memory_order_release);
}

std::shared_ptr<Texture> Texture::LoadImage(std::span<const uint8_t> bytes) {
    SDL_Surface* rgba = bytes.empty() ? nullptr : DecodeRgba(bytes);
    if (!rgba) {
        if (!bytes.empty()) Log::Warning(std::string("Could not decode an image: ") + IMG_GetError());
        return nullptr;
    }
    auto t = std::make_shared<Texture>(rgba->w, rgba->h);
    CopyRows(*rgba, t->data());
    SDL_FreeSurface(rgba);
    return t;
}

namespace {
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Could not open the image " + file.string());
        return std::nullopt;
    }
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    auto bytes = ReadBytes(file);
    if (!bytes) return nullptr;
    auto t = LoadImage(*bytes);
    if (t) t->name = file.stem().string();
    return t;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& assetPath) {
    const auto file = Assets::root() / assetPath;
    auto bytes = ReadBytes(file);
    if (!bytes) return nullptr;
    auto [w, h] = PngSize(*bytes);
    if (w == 0) {   // not a PNG we can size from its header: decoded now
        auto t = LoadImage(*bytes);
        if (t) t->name = file.stem().string();
        return t;
    }
    // Shared pointer to a protected constructor: the texture is built here, then owned.
    std::shared_ptr<Texture> t(new Texture(Undecoded{}, w, h, std::move(*bytes)));
    t->name = file.stem().string();
    return t;
}

// Created on the first call. Every caller gets the same object, so an edit to it would show
// wherever it is used.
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
    // Halves each side down to 1x1, never below 1: a 4x2 texture adds 32, 8 and 4 bytes, 44 in
    // all.
    for (int w = width_, h = height_;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        total += int64_t(w) * h * 4;
        if (w == 1 && h == 1) break;
    }
    return total;
}

Color32 Texture::GetPixel(int x, int y) const {
    // Reads outside the texture return the nearest edge pixel, whereas SetPixel ignores such
    // positions.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Pixels()[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Pixels()[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Texture::SetPixels(std::vector<Color32> pixels) {
    auto& mine = Pixels();
    // The vector replaces the old one whole, so a different count would break the indexing by
    // width and height.
    if (pixels.size() != mine.size()) {
        Log::Error("SetPixels: " + std::to_string(pixels.size()) + " pixels given for a texture of " + std::to_string(mine.size()));
        return;
    }
    mine = std::move(pixels);
}

void Texture::Fill(Color32 c) {
    auto& mine = Pixels();
    std::fill(mine.begin(), mine.end(), c);
}

void Texture::Resize(int width, int height) {
    auto& pixels = Pixels();   // decoded first: the decode checks the image against the old size
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels.assign(size_t(width_) * size_t(height_), Color32{});
    Apply();
}

void Texture::Copy(const Texture& src, int sx, int sy, int w, int h, Texture& dst, int dx, int dy) {
    const auto& from = src.Pixels();
    auto& to = dst.Pixels();
    for (int y = 0; y < h; ++y) {
        int fy = sy + y, ty = dy + y;
        // Clipping is done per row and per pixel, so the block may start at negative positions or
        // reach past either texture.
        if (fy < 0 || ty < 0 || fy >= src.height_ || ty >= dst.height_) continue;
        for (int x = 0; x < w; ++x) {
            int fx = sx + x, tx = dx + x;
            if (fx < 0 || tx < 0 || fx >= src.width_ || tx >= dst.width_) continue;
            to[size_t(ty) * size_t(dst.width_) + size_t(tx)] = from[size_t(fy) * size_t(src.width_) + size_t(fx)];
        }
    }
    dst.Apply();
}

void Texture::Blit(const Texture& src, Texture& dst) {
    auto& to = dst.Pixels();
    // Integer division picks the source pixel: from 2 to 4 wide, columns 0 to 3 read 0, 0, 1, 1.
    // It rounds down, so the index stays inside `src`.
    for (int y = 0; y < dst.height_; ++y)
        for (int x = 0; x < dst.width_; ++x)
            to[size_t(y) * size_t(dst.width_) + size_t(x)] =
                src.GetPixel(x * src.width_ / dst.width_, y * src.height_ / dst.height_);
    dst.Apply();
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Turns the rows over again for the top-down surface, so a saved image loads back the same way
    // up.
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    data() + size_t(height_ - 1 - y) * size_t(width_), size_t(width_) * 4);
    // A bare file name has no parent folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
