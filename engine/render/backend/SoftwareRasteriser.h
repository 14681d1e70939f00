#pragma once
// Draws triangles straight into a 32-bit RGBA pixel buffer (rows top down, as an SDL_Surface
// holds them): the offscreen surface's fast path. It draws what SDL's software renderer draws
// for the same triangles (the fill rule, sampling and blending are set out in the .cpp), many
// times faster.
#include "engine/core/WorkerPool.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// A vertex in target pixels, y down.
struct RasterVertex {
    float x = 0, y = 0;
    Color32 color{255, 255, 255, 255};
    float u = 0, v = 0;
};

// Target pixel rectangle, y down, half open.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class SoftwareRasteriser {
public:
    SoftwareRasteriser();
    ~SoftwareRasteriser();

    // Large targets are drawn on up to this many threads at once, in bands of rows (1: on
    // the calling thread only). The picture is the same for any count.
    void SetBandCount(int bands) { bandCount_ = std::max(1, bands); workers_.reset(); }

    void SetTarget(Color32* pixels, int width, int height, int pitchInPixels);
    // Drawing stays inside `clip` (clamped to the target); null lifts the restriction.
    void SetClip(const PixelRect* clip);

    // Writes `c` over a rectangle, with no blending.
    void FillRect(PixelRect rect, Color32 c);
    // Triangles from `indices` (three a triangle) over `vertices`, blended over what is there.
    // A null texture draws the vertex colours alone.
    void DrawTriangles(const Texture* texture, const RasterVertex* vertices, int vertexCount, const int* indices, int indexCount);

private:
    struct Corner {
        int64_t x, y;   // twice the snapped pixel position, so pixel centres are whole numbers too
    };
    // The triangles' pixels inside `clip`.
    void DrawBand(const Texture* texture, const RasterVertex* vertices, int vertexCount, const int* indices, int indexCount,
                  const PixelRect& clip);
    void Triangle(const Texture* texture, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const PixelRect& clip);
    // Two triangles that make an axis-aligned rectangle of one colour: drawn as a rectangle.
    bool TryRectangle(const Texture* texture, const RasterVertex* quad[4], const PixelRect& clip);

    static constexpr int kRowsPerBand = 64;   // fewer rows than this a band are not worth a thread

    // A textured rectangle drawn scaled or tinted, finished: its texels sampled and tinted for
    // every pixel of the rectangle, and each row's clear ends trimmed. A cloud drifting over
    // the screen is the same picture every frame, only placed elsewhere, so a picture seen a
    // second time is finished and kept (the most recently drawn, up to a budget) and drawn
    // again as it is. Small ones (glyphs, icons) and one-offs are drawn as they come.
    struct Finished;
    struct FinishedKey {
        uint64_t texture = 0, version = 0;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0, width = 0, height = 0;
        bool flipX = false, flipY = false, bilinear = false;
        Color32 color;
        bool operator==(const FinishedKey&) const = default;
    };
    // The finished picture for `key`, made with `make` when it is seen again and not kept yet;
    // null when it is to be drawn as it comes. Safe from every band's thread at once.
    std::shared_ptr<const Finished> FinishedFor(const FinishedKey& key, const std::function<void(Finished&)>& make);
    std::mutex finishedMutex_;
    std::vector<std::shared_ptr<Finished>> finished_;
    std::vector<FinishedKey> seenOnce_;   // the latest pictures drawn once, oldest first
    uint64_t finishedClock_ = 0;

    Color32* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    PixelRect clip_;
    int bandCount_ = 1;
    std::unique_ptr<WorkerPool> workers_;
};

} // namespace engine
