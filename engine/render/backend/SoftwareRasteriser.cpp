#include "engine/render/backend/SoftwareRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Fill rule
// ---------
// Every vertex is first snapped to a whole pixel position, truncated toward zero (SDL's
// software renderer does the same, so both draw the same pixels). A pixel is drawn when its
// centre lies inside the triangle. A centre exactly on an edge belongs to the triangle only
// when that edge is a top edge (horizontal, with the triangle below it; y runs down) or a left
// edge (the triangle to its right): the top-left rule. So two triangles sharing an edge draw
// each pixel along it exactly once.
//
// The work is in doubled coordinates (snapped positions times two, pixel centres at 2x + 1),
// where every edge test is exact integer arithmetic.
//
// Two triangles (a, b, c), (c, d, a) making an axis-aligned rectangle in one colour, with
// texture coordinates along the same axes (sprites, UI quads, glyphs, mesh tiles), are drawn as
// SDL draws them, as a rectangle: its left and top truncated, and its width and height each
// truncated on their own (at least one pixel).
//
// Colours and texture coordinates
// -------------------------------
// Triangles interpolate vertex colours and texel positions (texture coordinate times size - 1)
// at the pixel centre with barycentric weights, truncated, and sample the nearest texel.
// Rectangles copy texel for pixel when the sizes match, else scale: nearest texels stepped in
// 16.16 fixed point, or bilinear filtering for bilinear textures.
//
// Blending (source over)
// ----------------------
// Two formulas, each where SDL uses it:
//   fast (untextured triangles, unmodulated texels in rectangles):
//     c = (s * a >> 8) + (d * (255 - a) >> 8), alpha = (255 * a >> 8) + (dA * (255 - a) >> 8)
//   exact (textured triangles, untextured rectangles, modulated texels in rectangles):
//     c = s * a / 255 + d * (255 - a) / 255, alpha = a + dA * (255 - a) / 255, divisions truncated
// where a texel modulated by a colour is first texel * colour / 255 a channel. Fully opaque
// sources are written as they are; fully transparent ones leave the pixel alone.

namespace engine {
namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

// Writes one colour over a run of pixels, sixteen bytes at a time (a plain fill of Color32
// goes byte by byte).
inline void FillPixels(Color32* p, int n, Color32 c) {
    uint32_t block[4];
    for (uint32_t& w : block) std::memcpy(&w, &c, 4);
    int i = 0;
    for (; i + 4 <= n; i += 4) std::memcpy(static_cast<void*>(p + i), block, 16);
    for (; i < n; ++i) std::memcpy(static_cast<void*>(p + i), block, 4);
}

inline void BlendFast(Color32& d, Color32 s) {
    const unsigned a = s.a;
    if (a == 255) { d = s; return; }
    if (a == 0) return;
    const unsigned ia = 255 - a;
    d.r = uint8_t((s.r * a >> 8) + (d.r * ia >> 8));
    d.g = uint8_t((s.g * a >> 8) + (d.g * ia >> 8));
    d.b = uint8_t((s.b * a >> 8) + (d.b * ia >> 8));
    d.a = uint8_t((255 * a >> 8) + (d.a * ia >> 8));
}

inline Color32 Modulate(Color32 t, Color32 c) {
    return {uint8_t(t.r * c.r / 255), uint8_t(t.g * c.g / 255), uint8_t(t.b * c.b / 255), uint8_t(t.a * c.a / 255)};
}

// Texels times one colour over a run, as Modulate each: four pixels at a time, the channels
// 16-bit lanes (t * c is at most 255 * 255; x / 255 is (x * 0x8081) >> 23 for every 16-bit x).
void ModulateSpan(Color32* p, int n, Color32 c) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), magic = _mm_set1_epi16(short(0x8081));
    const __m128i by = _mm_set_epi16(c.a, c.b, c.g, c.r, c.a, c.b, c.g, c.r);
    auto half = [&](__m128i t) { return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(t, by), magic), 7); };
    for (; i + 4 <= n; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(half(_mm_unpacklo_epi8(t, zero)), half(_mm_unpackhi_epi8(t, zero))));
    }
#endif
    for (; i < n; ++i) p[i] = Modulate(p[i], c);
}

// Bilinear filtering of four texels: each channel (p * (256 - w) + q * w) >> 8, first along
// the row (a to b, c to d by wx), then between the rows (by wy). Every sum fits in 16 bits.
inline Color32 Bilinear(Color32 a, Color32 b, Color32 c, Color32 d, unsigned wx, unsigned wy) {
#if defined(__SSE2__)
    uint32_t in[4];
    std::memcpy(&in[0], &a, 4); std::memcpy(&in[1], &b, 4); std::memcpy(&in[2], &c, 4); std::memcpy(&in[3], &d, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const short ix = short(256 - wx), x = short(wx), iy = short(256 - wy), y = short(wy);
    const __m128i alongX = _mm_set_epi16(x, x, x, x, ix, ix, ix, ix);
    const __m128i ab = _mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), alongX);
    const __m128i cd = _mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), alongX);
    const __m128i top = _mm_srli_epi16(_mm_add_epi16(ab, _mm_srli_si128(ab, 8)), 8);
    const __m128i bottom = _mm_srli_epi16(_mm_add_epi16(cd, _mm_srli_si128(cd, 8)), 8);
    const __m128i rows = _mm_mullo_epi16(_mm_unpacklo_epi64(top, bottom), _mm_set_epi16(y, y, y, y, iy, iy, iy, iy));
    const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(rows, _mm_srli_si128(rows, 8)), 8);
    const uint32_t out = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
    Color32 result;
    std::memcpy(static_cast<void*>(&result), &out, 4);
    return result;
#else
    auto lerp = [](Color32 p, Color32 q, unsigned w) -> Color32 {
        const unsigned iw = 256 - w;
        return {uint8_t((p.r * iw + q.r * w) >> 8), uint8_t((p.g * iw + q.g * w) >> 8), uint8_t((p.b * iw + q.b * w) >> 8),
                uint8_t((p.a * iw + q.a * w) >> 8)};
    };
    return lerp(lerp(a, b, wx), lerp(c, d, wx), wy);
#endif
}

inline void BlendExact(Color32& d, Color32 s) {
    const unsigned a = s.a;
    if (a == 255) { d = s; return; }
    if (a == 0) return;
    const unsigned ia = 255 - a;
    d.r = uint8_t(s.r * a / 255 + ia * d.r / 255);
    d.g = uint8_t(s.g * a / 255 + ia * d.g / 255);
    d.b = uint8_t(s.b * a / 255 + ia * d.b / 255);
    d.a = uint8_t(a + ia * d.a / 255);
}

// BlendExact over a run of pixels, each from its own source. Written out in full the formula
// also leaves a pixel alone for a clear source and copies an opaque one, so four pixels at a
// time take no branch: x / 255 is (x * 0x8081) >> 23 for every 16-bit x.
void BlendExactSpan(Color32* out, const Color32* in, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), all = _mm_set1_epi16(255), magic = _mm_set1_epi16(short(0x8081));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);   // the fourth channel of each pixel
    auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, magic), 7); };
    auto half = [&](__m128i s, __m128i d) {   // two pixels, a channel a 16-bit lane
        __m128i a = _mm_shufflelo_epi16(_mm_shufflehi_epi16(s, 0xFF), 0xFF);   // each pixel's alpha in its four lanes
        __m128i ia = _mm_sub_epi16(all, a);
        __m128i src = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, all));   // alpha: a * 255 / 255
        return _mm_add_epi16(div255(_mm_mullo_epi16(src, a)), div255(_mm_mullo_epi16(ia, d)));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) BlendExact(out[i], in[i]);
}

// One colour over a run of pixels, with the source's share worked out once.
void BlendSpan(Color32* p, int n, Color32 s) {
    const unsigned a = s.a;
    if (a == 255) { FillPixels(p, n, s); return; }
    if (a == 0) return;
    const unsigned ia = 255 - a;
    const unsigned r = s.r * a >> 8, g = s.g * a >> 8, b = s.b * a >> 8, al = 255 * a >> 8;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, a channel a 16-bit lane: d * ia is at most 255 * 255.
    const __m128i zero = _mm_setzero_si128(), kept = _mm_set1_epi16(short(ia));
    const __m128i share = _mm_set_epi16(short(al), short(b), short(g), short(r), short(al), short(b), short(g), short(r));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = _mm_add_epi16(share, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), kept), 8));
        const __m128i hi = _mm_add_epi16(share, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), kept), 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        Color32& d = p[i];
        d = {uint8_t(r + (d.r * ia >> 8)), uint8_t(g + (d.g * ia >> 8)), uint8_t(b + (d.b * ia >> 8)), uint8_t(al + (d.a * ia >> 8))};
    }
}

int Snap(float v) { return int(std::clamp(v, -1.0e7f, 1.0e7f)); }   // truncates toward zero

// The texel a texture coordinate falls in, for the vertices of a triangle.
int TexelOf(float uv, int size) { return int(std::clamp(uv, -1.0e6f, 1.0e6f) * float(size - 1)); }

// Values interpolated across a triangle: weight of each corner times its value, over the area.
struct Plane {
    double atRowStart = 0, perPixel = 0;
};

// A run of pixels from one texture in one colour: the inner loop of sprites. Everything it
// needs is passed by value, so the pixel writes cannot make the compiler reload it. A sprite
// drawn larger than its texels (or along a row of one texel) meets the same texel many
// pixels in a row, so the tinted texel is worked out once for each run of them.
void SpriteSpan(Color32* out, int x0, int x1, const Color32* texels, int tw, int th, Plane u, Plane v, bool modulate, Color32 color) {
    const double maxU = double(tw - 1), maxV = double(th - 1);
    double pu = u.atRowStart, pv = v.atRowStart;
    const double du = u.perPixel, dv = v.perPixel;
    const size_t stride = size_t(tw);
    if (!modulate) {
        for (int x = x0; x < x1; ++x, pu += du, pv += dv) {
            const Color32 texel = texels[size_t(std::clamp(pv, 0.0, maxV)) * stride + size_t(std::clamp(pu, 0.0, maxU))];
            if (texel.a == 255) std::memcpy(static_cast<void*>(out + x), &texel, 4);
            else BlendExact(out[x], texel);
        }
        return;
    }
    size_t last = SIZE_MAX;
    Color32 tinted;
    for (int x = x0; x < x1; ++x, pu += du, pv += dv) {
        const size_t at = size_t(std::clamp(pv, 0.0, maxV)) * stride + size_t(std::clamp(pu, 0.0, maxU));
        if (at != last) { last = at; tinted = Modulate(texels[at], color); }
        BlendExact(out[x], tinted);
    }
}

} // namespace

SoftwareRasteriser::SoftwareRasteriser() : bandCount_(std::clamp(int(std::thread::hardware_concurrency()), 1, 4)) {}

SoftwareRasteriser::~SoftwareRasteriser() = default;

void SoftwareRasteriser::SetTarget(Color32* pixels, int width, int height, int pitchInPixels) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitchInPixels;
    SetClip(nullptr);
}

void SoftwareRasteriser::SetClip(const PixelRect* clip) {
    clip_ = {0, 0, width_, height_};
    if (!clip) return;
    clip_.x0 = std::clamp(clip->x0, 0, width_);
    clip_.y0 = std::clamp(clip->y0, 0, height_);
    clip_.x1 = std::clamp(clip->x1, clip_.x0, width_);
    clip_.y1 = std::clamp(clip->y1, clip_.y0, height_);
}

void SoftwareRasteriser::FillRect(PixelRect r, Color32 c) {
    const int x0 = std::max(r.x0, clip_.x0), x1 = std::min(r.x1, clip_.x1);
    const int y0 = std::max(r.y0, clip_.y0), y1 = std::min(r.y1, clip_.y1);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) FillPixels(pixels_ + size_t(y) * size_t(pitch_) + x0, x1 - x0, c);
}

void SoftwareRasteriser::DrawTriangles(const Texture* texture, const RasterVertex* v, int vertexCount, const int* indices, int indexCount) {
    if (!pixels_) return;
    // Every pixel is worked out on its own, row by row, so bands of rows drawn side by side
    // come out exactly as one pass would draw them. Three bands a thread, each taken by the
    // next thread free: the busy parts of a screen (fog, clouds) are rarely spread evenly.
    const int rows = clip_.y1 - clip_.y0;
    const int bands = bandCount_ < 2 ? 1 : std::min(bandCount_ * 3, rows / kRowsPerBand);
    if (bands < 2 || indexCount < 3) {
        DrawBand(texture, v, vertexCount, indices, indexCount, clip_);
        return;
    }
    if (!workers_) workers_ = std::make_unique<WorkerPool>(bandCount_ - 1);
    workers_->Run(bands, [&](int band) {
        PixelRect part = clip_;
        part.y0 = clip_.y0 + int(int64_t(rows) * band / bands);
        part.y1 = clip_.y0 + int(int64_t(rows) * (band + 1) / bands);
        DrawBand(texture, v, vertexCount, indices, indexCount, part);
    });
}

void SoftwareRasteriser::DrawBand(const Texture* texture, const RasterVertex* v, int vertexCount, const int* indices, int indexCount,
                                  const PixelRect& clip) {
    auto valid = [&](int i) { return i >= 0 && i < vertexCount; };
    // What a triangle or a rectangle draws lies within two rows of its corners' snapped rows,
    // so a band passes over what lies wholly above or below it without setting it up.
    auto beyond = [&](int top, int bottom) { return int64_t(bottom) + 2 <= clip.y0 || int64_t(top) - 2 >= clip.y1; };
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        // A quad as two triangles (a, b, c) and (c, d, a).
        const bool quad = i + 5 < indexCount && indices[i + 3] == c && indices[i + 5] == a && valid(indices[i + 4]);
        const int ya = Snap(v[a].y), yb = Snap(v[b].y), yc = Snap(v[c].y);
        int top = std::min({ya, yb, yc}), bottom = std::max({ya, yb, yc});
        if (quad) {
            const int yd = Snap(v[indices[i + 4]].y);
            top = std::min(top, yd);
            bottom = std::max(bottom, yd);
        }
        if (beyond(top, bottom)) {
            if (quad) i += 3;
            continue;
        }
        if (quad) {
            const RasterVertex* corners[4] = {&v[a], &v[b], &v[c], &v[indices[i + 4]]};
            if (TryRectangle(texture, corners, clip)) { i += 3; continue; }
        }
        Triangle(texture, v[a], v[b], v[c], clip);
    }
}

// ---- bands drawn side by side --------------------------------------------------------------

struct SoftwareRasteriser::Finished {
    FinishedKey key;
    uint64_t lastUsed = 0;
    std::vector<Color32> pixels;              // width x height, rows top down
    std::vector<std::pair<int, int>> spans;   // each row's texels that are not clear, [first, last)
};

bool SoftwareRasteriser::TryRectangle(const Texture* texture, const RasterVertex* q[4], const PixelRect& clip) {
    const Color32 color = q[0]->color;
    for (int i = 1; i < 4; ++i)
        if (!(q[i]->color == color)) return false;
    // SDL draws these as rectangles: corner and size each truncated to whole pixels.
    float minX = q[0]->x, maxX = q[0]->x, minY = q[0]->y, maxY = q[0]->y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i]->x); maxX = std::max(maxX, q[i]->x);
        minY = std::min(minY, q[i]->y); maxY = std::max(maxY, q[i]->y);
    }
    // Corners a b c d in order: either a-b runs along x (and c-d too), or a-b runs along y.
    const bool abAlongX = q[0]->y == q[1]->y && q[2]->y == q[3]->y && q[0]->x == q[3]->x && q[1]->x == q[2]->x;
    const bool abAlongY = q[0]->x == q[1]->x && q[2]->x == q[3]->x && q[0]->y == q[3]->y && q[1]->y == q[2]->y;
    if (!abAlongX && !abAlongY) return false;
    if (texture) {   // texture coordinates must follow the same axes: u along x only, v along y only
        if (abAlongX && !(q[0]->v == q[1]->v && q[2]->v == q[3]->v && q[0]->u == q[3]->u && q[1]->u == q[2]->u)) return false;
        if (abAlongY && !(q[0]->u == q[1]->u && q[2]->u == q[3]->u && q[0]->v == q[3]->v && q[1]->v == q[2]->v)) return false;
    }
    if (maxX - minX > 1.0e7f || maxY - minY > 1.0e7f) return false;
    const int left = Snap(minX), top = Snap(minY);
    const int right = left + std::max(int(maxX - minX), 1), bottom = top + std::max(int(maxY - minY), 1);
    const int x0 = std::max(left, clip.x0), x1 = std::min(right, clip.x1);
    const int y0 = std::max(top, clip.y0), y1 = std::min(bottom, clip.y1);
    if (x0 >= x1 || y0 >= y1) return true;

    if (!texture) {
        if (color.a == 255) {
            for (int y = y0; y < y1; ++y) FillPixels(pixels_ + size_t(y) * size_t(pitch_) + x0, x1 - x0, color);
            return true;
        }
        if (color.a == 0) return true;
        // The exact blend of one colour: the source's share is fixed, the rest comes from a table.
        const unsigned a = color.a, ia = 255 - a;
        uint8_t kept[256];
        for (unsigned d = 0; d < 256; ++d) kept[d] = uint8_t(ia * d / 255);
        const unsigned r = color.r * a / 255, g = color.g * a / 255, b = color.b * a / 255;
        for (int y = y0; y < y1; ++y) {
            Color32* out = pixels_ + size_t(y) * size_t(pitch_);
            for (int x = x0; x < x1; ++x) {
                Color32& d = out[x];
                d = {uint8_t(r + kept[d.r]), uint8_t(g + kept[d.g]), uint8_t(b + kept[d.b]), uint8_t(a + kept[d.a])};
            }
        }
        return true;
    }

    // The texel rectangle, from the texture coordinates at the left, right, top and bottom.
    const int tw = texture->width(), th = texture->height();
    float uL = 0, uR = 0, vT = 0, vB = 0;
    for (int i = 0; i < 4; ++i) {
        if (q[i]->x == minX) uL = q[i]->u;
        if (q[i]->x == maxX) uR = q[i]->u;
        if (q[i]->y == minY) vT = q[i]->v;
        if (q[i]->y == maxY) vB = q[i]->v;
    }
    auto span = [](float from, float to, int size, int& start, int& length) {
        start = std::clamp(int(std::min(from, to) * float(size)), 0, size - 1);
        length = std::clamp(int(std::abs(to - from) * float(size)), 1, size - start);
    };
    int srcX, srcW, srcY, srcH;
    span(uL, uR, tw, srcX, srcW);
    span(vT, vB, th, srcY, srcH);
    const bool scaled = srcW != right - left || srcH != bottom - top;
    const bool bilinear = scaled && texture->filterMode == FilterMode::Bilinear;
    const bool modulate = !(color == kWhite);
    const Color32* texels = texture->data();

    // Per column and per row: the texel (and for bilinear the next one and the weight of it).
    // Nearest texels step in 16.16 fixed point from half a step in, as SDL's scaler does.
    struct Tap {
        int i0, i1;
        unsigned w1;   // 0..256
    };
    auto taps = [&](int from, int to, int origin, int dstLength, int srcStart, int srcLength, bool flipped) {
        std::vector<Tap> out(size_t(to - from));
        const int64_t step = (int64_t(srcLength) << 16) / dstLength;
        const float scale = float(srcLength) / float(dstLength);
        for (int p = from; p < to; ++p) {
            const int i = p - origin;
            Tap& t = out[size_t(p - from)];
            if (bilinear) {
                const float f = (float(i) + 0.5f) * scale - 0.5f, fl = std::floor(f);
                int a = std::clamp(int(fl), 0, srcLength - 1), b = std::clamp(int(fl) + 1, 0, srcLength - 1);
                if (flipped) { a = srcLength - 1 - a; b = srcLength - 1 - b; }
                t = {srcStart + a, srcStart + b, unsigned((f - fl) * 256.0f + 0.5f)};
            } else {
                int a = std::clamp(int((step / 2 + int64_t(i) * step) >> 16), 0, srcLength - 1);
                if (flipped) a = srcLength - 1 - a;
                t = {srcStart + a, srcStart + a, 0};
            }
        }
        return out;
    };
    // One row of the picture's pixels, sampled and tinted, for the columns `cols` gives.
    auto sampleRow = [&](const Tap& ry, const std::vector<Tap>& cols, Color32* row) {
        const Color32* row0 = texels + size_t(ry.i0) * size_t(tw);
        const Color32* row1 = texels + size_t(ry.i1) * size_t(tw);
        const size_t n = cols.size();
        if (bilinear)
            for (size_t x = 0; x < n; ++x) row[x] = Bilinear(row0[cols[x].i0], row0[cols[x].i1], row1[cols[x].i0], row1[cols[x].i1], cols[x].w1, ry.w1);
        else
            for (size_t x = 0; x < n; ++x) row[x] = row0[cols[x].i0];
        if (modulate) ModulateSpan(row, int(n), color);
    };

    if ((scaled || modulate) && !texture->isRenderTexture()) {
        const int width = right - left, height = bottom - top;
        const FinishedKey key{texture->id(), texture->version(), srcX, srcY, srcW, srcH, width, height, uL > uR, vT > vB, bilinear, color};
        const auto finished = FinishedFor(key, [&](Finished& f) {
            const auto cols = taps(left, right, left, width, srcX, srcW, key.flipX);
            const auto rows = taps(top, bottom, top, height, srcY, srcH, key.flipY);
            f.pixels.resize(size_t(width) * size_t(height));
            f.spans.resize(size_t(height));
            for (int y = 0; y < height; ++y) {
                Color32* row = f.pixels.data() + size_t(y) * size_t(width);
                sampleRow(rows[size_t(y)], cols, row);
                int first = 0, last = width;   // clear texels change nothing
                while (first < width && row[first].a == 0) ++first;
                while (last > first && row[last - 1].a == 0) --last;
                f.spans[size_t(y)] = first < last ? std::pair{first, last} : std::pair{width, 0};
            }
        });
        if (finished) {
            for (int y = y0; y < y1; ++y) {
                const auto [first, last] = finished->spans[size_t(y - top)];
                const int from = std::max(x0, left + first), to = std::min(x1, left + last);
                if (from >= to) continue;
                const Color32* in = finished->pixels.data() + size_t(y - top) * size_t(width) + size_t(from - left);
                Color32* out = pixels_ + size_t(y) * size_t(pitch_) + from;
                if (modulate) BlendExactSpan(out, in, to - from);
                else for (int i = 0; i < to - from; ++i) BlendFast(out[i], in[i]);
            }
            return true;
        }
    }

    const auto cols = taps(x0, x1, left, right - left, srcX, srcW, uL > uR);
    const auto rows = taps(y0, y1, top, bottom - top, srcY, srcH, vT > vB);
    std::vector<Color32> line(size_t(x1 - x0));
    for (int y = y0; y < y1; ++y) {
        sampleRow(rows[size_t(y - y0)], cols, line.data());
        Color32* out = pixels_ + size_t(y) * size_t(pitch_) + x0;
        if (modulate) BlendExactSpan(out, line.data(), x1 - x0);
        else for (int i = 0; i < x1 - x0; ++i) BlendFast(out[i], line[size_t(i)]);
    }
    return true;
}

// ---- finished pictures ---------------------------------------------------------------------

namespace {
constexpr size_t kFinishedBudget = size_t(32) << 20;   // bytes of finished pictures kept
constexpr size_t kFinishedMost = 64;                    // pictures kept
constexpr size_t kFinishedSmallest = 4096;              // pixels: smaller pictures are drawn as they come
constexpr size_t kFinishedLargest = size_t(1) << 20;   // pixels: and so are larger ones
} // namespace

std::shared_ptr<const SoftwareRasteriser::Finished> SoftwareRasteriser::FinishedFor(const FinishedKey& key,
                                                                                    const std::function<void(Finished&)>& make) {
    const size_t area = size_t(key.width) * size_t(key.height);
    if (area < kFinishedSmallest || area > kFinishedLargest) return nullptr;
    std::lock_guard lock(finishedMutex_);
    ++finishedClock_;
    for (auto& kept : finished_)
        if (kept->key == key) {
            kept->lastUsed = finishedClock_;
            return kept;
        }
    // The first sighting is only noted: a picture drawn once (or tinted anew every frame)
    // would cost more to finish than to draw.
    auto seen = std::find(seenOnce_.begin(), seenOnce_.end(), key);
    if (seen == seenOnce_.end()) {
        if (seenOnce_.size() == kFinishedMost) seenOnce_.erase(seenOnce_.begin());
        seenOnce_.push_back(key);
        return nullptr;
    }
    seenOnce_.erase(seen);
    auto made = std::make_shared<Finished>();
    made->key = key;
    made->lastUsed = finishedClock_;
    make(*made);
    size_t bytes = made->pixels.size() * sizeof(Color32);
    for (const auto& kept : finished_) bytes += kept->pixels.size() * sizeof(Color32);
    while ((bytes > kFinishedBudget || finished_.size() >= kFinishedMost) && !finished_.empty()) {   // the least recently drawn go first
        auto oldest = std::min_element(finished_.begin(), finished_.end(),
                                       [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
        bytes -= (*oldest)->pixels.size() * sizeof(Color32);
        finished_.erase(oldest);
    }
    finished_.push_back(made);
    return made;
}

void SoftwareRasteriser::Triangle(const Texture* texture, const RasterVertex& va, const RasterVertex& vb, const RasterVertex& vc,
                                  const PixelRect& clip) {
    const RasterVertex* v[3] = {&va, &vb, &vc};
    Corner p[3];
    for (int i = 0; i < 3; ++i) p[i] = {int64_t(Snap(v[i]->x)) * 2, int64_t(Snap(v[i]->y)) * 2};
    int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return;
    if (area < 0) { std::swap(p[1], p[2]); std::swap(v[1], v[2]); area = -area; }

    // Edge i runs between the two other corners; its function is corner i's barycentric
    // weight (times the area): R + K * x along row y, for pixel x.
    struct Edge {
        int64_t dx, dy, ax, ay;
        int64_t threshold;   // 0 on top and left edges, else 1: centres on the edge belong elsewhere
        double inverseK;
        int64_t R(int64_t py) const { return dx * (py - ay) - dy * (1 - ax); }
        int64_t K() const { return -2 * dy; }
    };
    Edge e[3];
    for (int i = 0; i < 3; ++i) {
        const Corner& a = p[(i + 1) % 3];
        const Corner& b = p[(i + 2) % 3];
        e[i] = {b.x - a.x, b.y - a.y, a.x, a.y, 0, 0.0};
        const bool topLeft = e[i].dy < 0 || (e[i].dy == 0 && e[i].dx > 0);
        e[i].threshold = topLeft ? 0 : 1;
        e[i].inverseK = e[i].K() != 0 ? 1.0 / double(e[i].K()) : 0.0;
    }

    const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const int yFirst = int(std::max<int64_t>(clip.y0, minY / 2 - 1)), yLast = int(std::min<int64_t>(clip.y1, maxY / 2 + 1));
    const int xLo = int(std::max<int64_t>(clip.x0, minX / 2 - 1)), xHi = int(std::min<int64_t>(clip.x1, maxX / 2 + 1));
    if (yFirst >= yLast || xLo >= xHi) return;

    const bool flat = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
    const Color32 flatColor = v[0]->color;
    const bool modulate = texture && !(flat && flatColor == kWhite);
    const int tw = texture ? texture->width() : 1, th = texture ? texture->height() : 1;
    const Color32* texels = texture ? texture->data() : nullptr;

    // The interpolated values: r g b a (unless flat), then texel x and y (when textured).
    double values[6][3];
    int count = 0;
    if (!flat)
        for (int ch = 0; ch < 4; ++ch, ++count)
            for (int i = 0; i < 3; ++i) {
                const Color32 c = v[i]->color;
                values[count][i] = ch == 0 ? c.r : ch == 1 ? c.g : ch == 2 ? c.b : c.a;
            }
    const int texelAt = count;
    if (texture) {
        for (int i = 0; i < 3; ++i) { values[count][i] = TexelOf(v[i]->u, tw); values[count + 1][i] = TexelOf(v[i]->v, th); }
        count += 2;
    }
    const double invArea = 1.0 / double(area);
    constexpr double kNudge = 1e-9;   // keeps exact whole values whole after rounding error
    Plane planes[6];

    for (int y = yFirst; y < yLast; ++y) {
        const int64_t py = 2 * int64_t(y) + 1;
        int64_t first = xLo, last = xHi;   // pixels [first, last)
        for (const Edge& ed : e) {
            const int64_t r = ed.R(py), k = ed.K();
            // Pixels where r + k * x >= threshold: from the first such x (k > 0) or up to the
            // last (k < 0). A division in double gives it within one; the exact test settles it.
            if (k == 0) {
                if (r < ed.threshold) { first = last; break; }
                continue;
            }
            const int64_t need = ed.threshold - r;
            const double estimate = std::clamp(double(need) * ed.inverseK, -4.0e15, 4.0e15);
            int64_t x = int64_t(estimate);
            if (k > 0) {
                while (k * x < need) ++x;
                while (k * (x - 1) >= need) --x;
                first = std::max(first, x);
            } else {   // the last x that passes, then one past it
                while (k * x < need) --x;
                while (k * (x + 1) >= need) ++x;
                last = std::min(last, x + 1);
            }
            if (first >= last) break;
        }
        if (first >= last) continue;
        Color32* out = pixels_ + size_t(y) * size_t(pitch_);
        if (!texture && flat) { BlendSpan(out + first, int(last - first), flatColor); continue; }

        for (int n = 0; n < count; ++n) {
            double start = 0, step = 0;
            for (int i = 0; i < 3; ++i) {
                start += double(e[i].R(py) + e[i].K() * first) * values[n][i];
                step += double(e[i].K()) * values[n][i];
            }
            planes[n] = {start * invArea + kNudge, step * invArea};
        }
        const int x0 = int(first), x1 = int(last);
        if (texture && flat) {   // sprites: one colour, texels only
            SpriteSpan(out, x0, x1, texels, tw, th, planes[texelAt], planes[texelAt + 1], modulate, flatColor);
            continue;
        }
        if (!texture && planes[0].perPixel == 0 && planes[1].perPixel == 0 && planes[2].perPixel == 0 && planes[3].perPixel == 0) {
            // A colour that changes only down the triangle (a vertical gradient): one span a row.
            BlendSpan(out + x0, x1 - x0, {uint8_t(std::clamp(planes[0].atRowStart, 0.0, 255.0)), uint8_t(std::clamp(planes[1].atRowStart, 0.0, 255.0)),
                                          uint8_t(std::clamp(planes[2].atRowStart, 0.0, 255.0)), uint8_t(std::clamp(planes[3].atRowStart, 0.0, 255.0))});
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const Color32 c = {uint8_t(std::clamp(planes[0].atRowStart, 0.0, 255.0)), uint8_t(std::clamp(planes[1].atRowStart, 0.0, 255.0)),
                               uint8_t(std::clamp(planes[2].atRowStart, 0.0, 255.0)), uint8_t(std::clamp(planes[3].atRowStart, 0.0, 255.0))};
            if (texture) {
                const size_t tx = size_t(std::clamp(planes[texelAt].atRowStart, 0.0, double(tw - 1)));
                const size_t ty = size_t(std::clamp(planes[texelAt + 1].atRowStart, 0.0, double(th - 1)));
                BlendExact(out[x], Modulate(texels[ty * size_t(tw) + tx], c));
            } else {
                BlendFast(out[x], c);
            }
            for (int n = 0; n < count; ++n) planes[n].atRowStart += planes[n].perPixel;
        }
    }
}

} // namespace engine
