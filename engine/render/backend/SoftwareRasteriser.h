#pragma once
// Draws triangles straight into a 32-bit RGBA pixel buffer (rows top down, as an SDL_Surface
// holds them): the offscreen surface's fast path. It draws what SDL's software renderer draws
// for the same triangles (the fill rule, sampling and blending are set out in the .cpp), many
// times faster.
#include "engine/render/Texture.h"

#include <cstdint>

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
    void Triangle(const Texture* texture, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);
    // Two triangles that make an axis-aligned rectangle of one colour: drawn as a rectangle.
    bool TryRectangle(const Texture* texture, const RasterVertex* quad[4]);

    Color32* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    PixelRect clip_;
};

} // namespace engine
