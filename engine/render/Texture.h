#pragma once
// Textures keep their pixels in memory (RGBA, 8 bits a channel, row 0 at the bottom), so they
// can be created, filled, read back and copied with no display at all. A drawing backend
// uploads them when they are first drawn and again after `Apply`.
//
// A PNG under assets/ is read at load only as far as its size: its pixels are decoded when
// something first reads or writes them (drawing, `GetPixel`, `data`), so a run that never
// draws never decodes the game's sprite sheets.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture(int width, int height, bool mipChain = false);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;

    // Decodes PNG or JPEG bytes; null (and a logged warning) when they are not an image.
    static std::shared_ptr<Texture> LoadImage(std::span<const uint8_t> bytes);
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    // An image under assets/ ("Sprites/coin.png"); a PNG is decoded when first used.
    static std::shared_ptr<Texture> LoadAsset(const std::string& assetPath);
    // A 1x1 white texture shared by everything drawn untextured.
    static const std::shared_ptr<Texture>& White();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipChain() const { return mipChain_; }
    // Bytes the texture takes: 4 a pixel, a third more with a mip chain.
    int64_t memorySize() const;

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    std::vector<Color32> GetPixels() const { return Pixels(); }
    void SetPixels(std::vector<Color32> pixels);   // width x height, row 0 at the bottom
    void Fill(Color32 c);
    void Resize(int width, int height);
    // Marks the pixels changed, so backends upload them again.
    void Apply() { ++version_; }

    // Copies a block of pixels (clipped to both textures) from `src` at (sx, sy).
    static void Copy(const Texture& src, int sx, int sy, int w, int h, Texture& dst, int dx, int dy);
    // Scales `src` over the whole of `dst` (nearest pixel).
    static void Blit(const Texture& src, Texture& dst);

    // Writes the texture as PNG.
    bool SavePng(const std::filesystem::path& file) const;

    const Color32* data() const { return Pixels().data(); }
    Color32* data() { return Pixels().data(); }
    // False while the pixels of a loaded PNG still wait to be decoded.
    bool decoded() const { return decoded_.load(std::memory_order_acquire); }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    virtual bool isRenderTexture() const { return false; }
    const std::shared_ptr<int>& alive() const { return alive_; }

protected:
    struct Undecoded {};
    Texture(Undecoded, int width, int height, std::vector<uint8_t> png);
    std::vector<Color32>& Pixels() const;

    int width_, height_;
    bool mipChain_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

private:
    void Decode() const;

    // Every use goes through Pixels(), which decodes `png_` once (drawing threads may ask at once).
    mutable std::vector<Color32> pixels_;
    mutable std::vector<uint8_t> png_;
    mutable std::once_flag decodeOnce_;
    mutable std::atomic<bool> decoded_{true};
};

// A texture that cameras can draw into. Its pixels hold the last picture drawn into it.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}
    bool isRenderTexture() const override { return true; }
    // Called by a backend after drawing into it.
    void MarkRendered() { ++version_; ++renderCount_; }
    int renderCount() const { return renderCount_; }

private:
    int renderCount_ = 0;
};

} // namespace engine
