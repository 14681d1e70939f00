// The offscreen surface's own rasteriser against SDL's software renderer drawing the same
// triangles: edges, the surface border and clip rectangles, vertex colours, blending and
// texture sampling.
#include "engine/render/backend/SoftwareRasteriser.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Background relies on this size: 63 * 4 and (63 + 63) * 2 are both 252, so no channel wraps
// round. A larger size would make the pattern jump, which is why the band test below repeats it by
// modulo.
constexpr int kSize = 64;

// One draw call: every three indices make a triangle, and the texture, if there is one, applies to
// the whole batch.
struct Batch {
    std::shared_ptr<Texture> texture;   // null: untextured
    std::vector<RasterVertex> vertices;
    std::vector<int> indices;
};

// Batches are drawn in order, so later ones blend over earlier ones. The clip is borrowed and must
// outlive the scene; null means no clipping.
struct Scene {
    std::vector<Batch> batches;
    const PixelRect* clip = nullptr;
};

// A background with some variety in every channel, so blending shows.
Color32 Background(int x, int y) { return {uint8_t(x * 4), uint8_t(y * 4), uint8_t((x + y) * 2), uint8_t(128 + x)}; }

// Draws the reference picture. Target, background, blending and clip have to match
// DrawWithRasteriser, or the comparison would measure the setup instead of the triangles.
std::vector<Color32> DrawWithSdl(const Scene& scene) {
    // This format puts the bytes in memory as red, green, blue, alpha on any machine, which is
    // what lets the pixels be read and written as Color32.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) static_cast<Color32*>(s->pixels)[y * s->pitch / 4 + x] = Background(x, y);
    // This mode applies to geometry without a texture. Textured geometry follows the mode of its
    // texture, which is why that is set as well below.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (scene.clip) {
        // PixelRect holds its far edges, one past the last pixel, while SDL wants a size: kClip
        // runs from 10 to 51 and from 7 to 40, which gives 41 x 33.
        SDL_Rect c{scene.clip->x0, scene.clip->y0, scene.clip->x1 - scene.clip->x0, scene.clip->y1 - scene.clip->y0};
        SDL_RenderSetClipRect(r, &c);
    }
    // Kept until the end, because SDL may queue the draws, and the queued commands still refer to
    // their textures.
    std::vector<SDL_Texture*> textures;
    for (const Batch& b : scene.batches) {
        SDL_Texture* t = nullptr;
        if (b.texture) {
            t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, b.texture->width(), b.texture->height());
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, b.texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            // The last argument is the length of a row in bytes; the texture's rows are packed,
            // four bytes to a pixel.
            SDL_UpdateTexture(t, nullptr, b.texture->data(), b.texture->width() * 4);
            textures.push_back(t);
        }
        std::vector<SDL_Vertex> v;
        for (const RasterVertex& rv : b.vertices) v.push_back({{rv.x, rv.y}, {rv.color.r, rv.color.g, rv.color.b, rv.color.a}, {rv.u, rv.v}});
        SDL_RenderGeometry(r, t, v.data(), int(v.size()), b.indices.data(), int(b.indices.size()));
    }
    // Queued draws reach the surface here; reading the pixels without this could miss some of
    // them.
    SDL_RenderFlush(r);
    // The surface's rows may be padded, so they are read by its pitch and stored without gaps, the
    // layout Compare expects.
    std::vector<Color32> out(size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) out[size_t(y * kSize + x)] = static_cast<Color32*>(s->pixels)[y * s->pitch / 4 + x];
    // Textures belong to the renderer, and the renderer draws into the surface, so they are
    // released in that order.
    for (auto* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
}

// On a rasteriser of its own, or on `kept` with whatever it kept from earlier draws.
std::vector<Color32> DrawWithRasteriser(const Scene& scene, SoftwareRasteriser* kept = nullptr) {
    std::vector<Color32> out(size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) out[size_t(y * kSize + x)] = Background(x, y);
    SoftwareRasteriser own;
    SoftwareRasteriser& r = kept ? *kept : own;
    // Set anew on every call, since the buffer is new each time. The three sizes are equal because
    // the buffer is square and its rows are not padded.
    r.SetTarget(out.data(), kSize, kSize, kSize);
    // Passed on even when null, so that a clip from an earlier draw does not stay in force on a
    // kept rasteriser.
    r.SetClip(scene.clip);
    for (const Batch& b : scene.batches)
        r.DrawTriangles(b.texture.get(), b.vertices.data(), int(b.vertices.size()), b.indices.data(), int(b.indices.size()));
    return out;
}

// Pixels whose channels differ by more than `tolerance`, and the largest difference seen.
struct Difference {
    int pixels = 0, largest = 0;
    std::string first;
};

// Both pictures must hold kSize * kSize pixels in packed rows. The first is taken as SDL's and the
// second as ours, which matters for the wording of the message.
Difference Compare(const std::vector<Color32>& a, const std::vector<Color32>& b, int tolerance) {
    Difference d;
    for (int i = 0; i < kSize * kSize; ++i) {
        const Color32 p = a[size_t(i)], q = b[size_t(i)];
        const int diff = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        // Updated before the tolerance is applied, so it can be above zero even when no pixel is
        // counted as different.
        d.largest = std::max(d.largest, diff);
        if (diff <= tolerance) continue;
        // Only the first pixel past the tolerance is described. The index gives its place: 130 is
        // column 130 % 64 = 2 of row 130 / 64 = 2.
        if (d.pixels++ == 0)
            d.first = "at " + std::to_string(i % kSize) + "," + std::to_string(i / kSize) + ": sdl " + std::to_string(p.r) + " " +
                      std::to_string(p.g) + " " + std::to_string(p.b) + " " + std::to_string(p.a) + ", ours " + std::to_string(q.r) + " " +
                      std::to_string(q.g) + " " + std::to_string(q.b) + " " + std::to_string(q.a);
    }
    return d;
}

// For an opaque colour the alpha is not drawn from the generator, so the flag also changes every
// number that follows. The braces fix the order in which the channels are drawn.
Color32 RandomColor(std::mt19937& rng, bool opaque) {
    std::uniform_int_distribution<int> c(0, 255);
    return {uint8_t(c(rng)), uint8_t(c(rng)), uint8_t(c(rng)), uint8_t(opaque ? 255 : c(rng))};
}

// Random triangles, some reaching past the surface border.
Batch RandomTriangles(std::mt19937& rng, int count, bool fractional, bool flat, bool opaque, float reach) {
    // A reach of 20 lets corners fall anywhere from -20 to 84 on the 64-pixel surface.
    std::uniform_real_distribution<float> pos(-reach, float(kSize) + reach);
    Batch b;
    for (int i = 0; i < count; ++i) {
        // Drawn even when the triangle is not flat and the value goes unused; moving it would
        // change all the later triangles of a seed.
        Color32 c = RandomColor(rng, opaque);
        for (int k = 0; k < 3; ++k) {
            RasterVertex v;
            v.x = pos(rng);
            v.y = pos(rng);
            // Floor rounds down on both sides of zero, so -0.5 becomes -1, where a cast to int
            // would give 0.
            if (!fractional) { v.x = std::floor(v.x); v.y = std::floor(v.y); }
            v.color = flat ? c : RandomColor(rng, opaque);
            b.vertices.push_back(v);
            // Triangles share no vertices, so each index is simply that of the vertex just added.
            b.indices.push_back(int(b.vertices.size()) - 1);
        }
    }
    return b;
}

// Red grows with x, green with y, and blue alternates, so a sample from a neighbouring texel shows
// up. The divisor is kept at 1 or more for a texture one texel wide or high. Translucent alpha
// stays within 60 to 249: at (3, 2) it is 60 + (111 + 22) % 190 = 193.
std::shared_ptr<Texture> Checker(int w, int h, bool translucent, FilterMode filter) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, {uint8_t(x * 255 / std::max(w - 1, 1)), uint8_t(y * 255 / std::max(h - 1, 1)), uint8_t((x + y) % 2 ? 220 : 30),
                               uint8_t(translucent ? 60 + (x * 37 + y * 11) % 190 : 255)});
    t->filterMode = filter;
    return t;
}

// A sprite-like quad: four corners around a centre, turned by `angle`, as the renderers build them.
Batch Quad(std::shared_ptr<Texture> texture, glm::vec2 centre, glm::vec2 half, float angle, Color32 color, glm::vec2 uv0 = {0, 0},
           glm::vec2 uv1 = {1, 1}) {
    Batch b;
    b.texture = std::move(texture);
    const float c = std::cos(angle), s = std::sin(angle);
    // These are half sizes, so a centre of (20, 20) with half (8, 4) at angle 0 covers x 12 to 28
    // and y 16 to 24.
    const glm::vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // The first uv goes with the corner at minus half and the second with the opposite one. Giving
    // them swapped in one direction mirrors the picture in that direction.
    const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) {
        RasterVertex v;
        // An ordinary rotation about the centre, with the angle in radians. At angle 0 the cosine
        // is 1 and the sine 0, so the edges stay exactly axis-aligned.
        v.x = centre.x + corners[i].x * c - corners[i].y * s;
        v.y = centre.y + corners[i].x * s + corners[i].y * c;
        v.color = color;
        v.u = uvs[i].x;
        v.v = uvs[i].y;
        b.vertices.push_back(v);
    }
    // The two triangles share the diagonal from corner 0 to corner 2. With a translucent colour, a
    // pixel drawn by both or by neither would show along that line.
    b.indices = {0, 1, 2, 2, 3, 0};
    return b;
}

// A test case with its own limits: at tolerance 0 and no allowed pixels, the two pictures must be
// identical.
struct Case {
    const char* what;
    std::function<Scene()> build;
    int tolerance;      // per channel
    int allowedPixels;  // pixels past the tolerance
};

// Kept outside the test because the scenes hold its address after the functions that build them
// have returned. The right and bottom edges are one past the last pixel drawn.
const PixelRect kClip{10, 7, 51, 40};

// Every random case seeds its own generator, so cases can be added, removed or reordered without
// changing the triangles of the others.
TEST(SoftwareRasteriser, DrawsWhatSdlDraws) {
    const Case cases[] = {
        {"opaque triangles on whole pixels, crossing the border",
         [] { std::mt19937 rng(1); return Scene{{RandomTriangles(rng, 40, false, true, true, 20)}}; }, 0, 0},
        {"opaque triangles on fractional positions",
         [] { std::mt19937 rng(2); return Scene{{RandomTriangles(rng, 40, true, true, true, 20)}}; }, 0, 0},
        {"triangles inside a clip rectangle",
         [] { std::mt19937 rng(3); return Scene{{RandomTriangles(rng, 30, true, true, true, 10)}, &kClip}; }, 0, 0},
        {"vertex colours interpolated",
         [] { std::mt19937 rng(4); return Scene{{RandomTriangles(rng, 20, true, false, true, 5)}}; }, 0, 0},
        {"translucent flat triangles blended",
         [] { std::mt19937 rng(5); return Scene{{RandomTriangles(rng, 20, true, true, false, 5)}}; }, 0, 0},
        {"translucent vertex colours blended",
         [] { std::mt19937 rng(6); return Scene{{RandomTriangles(rng, 20, true, false, false, 5)}}; }, 0, 0},
        {"axis-aligned quads of one colour, translucent and clipped",
         [] {
             Scene s{{}, &kClip};
             s.batches.push_back(Quad(nullptr, {20.3f, 20.7f}, {15.2f, 9.9f}, 0, {200, 40, 90, 255}));
             // Overlaps the opaque quad before it, so its alpha of 120 blends over both that
             // colour and the background. It spans x 10 to 70 and y 18 to 42, past the clip's
             // right and lower edges.
             s.batches.push_back(Quad(nullptr, {40, 30}, {30, 12}, 0, {20, 240, 90, 120}));
             return s;
         },
         0, 0},
        {"axis-aligned quads reaching past the surface border",
         [] {
             Scene s;
             s.batches.push_back(Quad(nullptr, {-3.6f, 30.2f}, {10.1f, 8.3f}, 0, {10, 200, 90, 255}));
             s.batches.push_back(Quad(nullptr, {60.5f, 62.5f}, {9, 6}, 0, {200, 20, 90, 140}));
             // Covers -4 to 12 both ways with 16 texels on 16 pixels, so pixel 0 has to show texel
             // 4. Starting again from texel 0 at the border would shift the picture.
             s.batches.push_back(Quad(Checker(16, 16, true, FilterMode::Bilinear), {4, 4}, {8, 8}, 0, {255, 255, 255, 255}));
             s.batches.push_back(Quad(Checker(16, 16, true, FilterMode::Point), {60, 30}, {8, 8}, 0, {255, 255, 255, 255}));
             return s;
         },
         0, 0},
        {"turned textured quads sample the nearest texel",
         [] {
             Scene s;
             // The angles run from 0.3 to 4.8 radians, so the quads lean into different quarters
             // of the turn, while their size grows from 9 x 18 to 19 x 28 over the same 8 x 16
             // texels.
             for (int i = 0; i < 6; ++i)
                 s.batches.push_back(Quad(Checker(8, 16, true, FilterMode::Bilinear), {10.0f + 9.0f * float(i), 32.0f + float(i)},
                                          {4.5f + float(i), 9.0f + float(i)}, 0.3f + 0.9f * float(i), {255, 255, 255, 255}));
             return s;
         },
         0, 0},
        {"turned textured quads modulated by a colour",
         [] {
             Scene s;
             // Tint alpha rises through 120, 160, 200 and 240 and multiplies with the texture's
             // own alpha, so both sources of transparency are tested together.
             for (int i = 0; i < 4; ++i)
                 s.batches.push_back(Quad(Checker(16, 16, true, FilterMode::Point), {12.0f + 13.0f * float(i), 30.0f}, {10, 14}, 0.7f * float(i + 1),
                                          {250, 128, 60, uint8_t(120 + 40 * i)}));
             return s;
         },
         0, 0},
        {"axis-aligned textured quads copied texel for pixel",
         [] {
             Scene s;
             // The 16 x 8 texture lands on exactly 16 x 8 pixels, with edges on whole pixels, so
             // even a bilinear texture must come out unfiltered.
             s.batches.push_back(Quad(Checker(16, 8, true, FilterMode::Bilinear), {20, 20}, {8, 4}, 0, {255, 255, 255, 255}));
             s.batches.push_back(Quad(Checker(16, 8, true, FilterMode::Bilinear), {40, 40}, {8, 4}, 0, {255, 200, 100, 180}));
             return s;
         },
         0, 0},
        {"axis-aligned textured quads scaled, point and bilinear",
         [] {
             Scene s;
             // Eight texels are stretched over 28 x 20 pixels, 3.5 and 2.5 pixels a texel, so
             // texel edges fall between pixels. The next two quads do the same with bilinear
             // filtering, the last with alpha as well.
             s.batches.push_back(Quad(Checker(8, 8, false, FilterMode::Point), {16, 16}, {14, 10}, 0, {255, 255, 255, 255}));
             s.batches.push_back(Quad(Checker(8, 8, false, FilterMode::Bilinear), {46, 46}, {14, 16}, 0, {255, 255, 255, 255}));
             s.batches.push_back(Quad(Checker(4, 4, true, FilterMode::Bilinear), {46, 16}, {12, 10}, 0, {255, 255, 255, 255}));
             return s;
         },
         2, 0},
        {"a sprite from part of a sheet, flipped",
         [] {
             Scene s;
             // The horizontal uv runs from 0.5 down to 0, so the left half of the sheet is drawn
             // mirrored. The second quad mirrors the right half and stretches 8 texels over 24
             // pixels in height.
             s.batches.push_back(Quad(Checker(16, 16, true, FilterMode::Point), {20, 20}, {8, 8}, 0, {255, 255, 255, 255}, {0.5f, 0}, {0, 0.5f}));
             s.batches.push_back(Quad(Checker(16, 16, true, FilterMode::Point), {44, 44}, {8, 12}, 0, {255, 255, 255, 255}, {1, 0.5f}, {0.5f, 1}));
             return s;
         },
         2, 0},
    };
    for (const Case& c : cases) {
        // Built once and handed to both, so the two renderers get the very same vertices and
        // textures.
        const Scene scene = c.build();
        const Difference d = Compare(DrawWithSdl(scene), DrawWithRasteriser(scene), c.tolerance);
        EXPECT_LE(d.pixels, c.allowedPixels) << c.what << ": " << d.pixels << " pixels differ (largest " << d.largest << "), first " << d.first;
    }
}

// Scaled or tinted rectangles seen again are kept finished from one draw to the next (a
// drifting cloud is the same picture each frame). Drawn again elsewhere, past the border,
// clipped, in another tint or after its texture changed, one must come out as a rasteriser
// that never saw it draws it, straight from the texture.
TEST(SoftwareRasteriser, KeptPicturesDrawWhatAFreshOneDraws) {
    auto cloud = Checker(16, 12, true, FilterMode::Bilinear);
    // In row 5, for example, x below 2 + 5 % 3 = 4 and x above 12 are clear, so the visible part
    // has a ragged left edge. Rows 0, 1, 10 and 11 are clear throughout.
    for (int y = 0; y < 12; ++y)   // clear ends on every row, and clear rows at top and bottom
        for (int x = 0; x < 16; ++x)
            if (x < 2 + y % 3 || x > 12 || y < 2 || y > 9) cloud->SetPixel(x, y, {90, 90, 90, 0});
    auto sharp = Checker(8, 8, true, FilterMode::Point);
    const Color32 tint{230, 240, 255, 170}, other{120, 130, 140, 200}, white{255, 255, 255, 255};
    struct Step {
        const char* what;
        std::shared_ptr<Texture> texture;
        glm::vec2 centre;
        Color32 color;
        // Null for no clip. The function after it, when present, runs before any of the step's
        // draws.
        const PixelRect* clip = nullptr;
        std::function<void()> before = {};
    };
    const Step steps[] = {
        {"first draw", cloud, {20, 20}, tint},
        {"moved by whole and part pixels", cloud, {33.4f, 41.7f}, tint},
        {"reaching past the border", cloud, {58, 3}, tint},
        {"inside a clip rectangle", cloud, {16, 12}, tint, &kClip},
        {"in another tint", cloud, {30, 30}, other},
        {"untinted, point sampled", sharp, {30, 30}, white},
        {"after its texture changed", cloud, {30, 30}, tint, nullptr, [&] {
             // Texel (5, 5) is in the visible part of the cloud, so the change must show. Size and
             // tint are those of the first steps, so a picture kept from them would match in all
             // but this texel.
             cloud->SetPixel(5, 5, {255, 0, 0, 255});
             cloud->Apply();
         }},
    };
    // Lives through all the steps, so what it kept from one is there for the next; this makes the
    // order of the steps part of the test.
    SoftwareRasteriser kept;
    for (const Step& step : steps) {
        if (step.before) step.before();
        // The size is the same on every step, 81 x 57 pixels, so the cloud is scaled about five
        // times. It is wider than the surface, so some of it is cut off wherever it is placed.
        const Scene scene{{Quad(step.texture, step.centre, {40.5f, 28.5f}, 0, step.color)}, step.clip};
        // Drawn after the step's change to the texture, on a rasteriser that is thrown away, which
        // makes it the reference for both draws below.
        const auto fresh = DrawWithRasteriser(scene);
        EXPECT_EQ(DrawWithRasteriser(scene, &kept), fresh) << step.what;
        // The draw before this one may have had to make the picture; this one repeats it with that
        // picture available, so both ways are compared.
        EXPECT_EQ(DrawWithRasteriser(scene, &kept), fresh) << step.what << ", drawn again";
        // Two blank pictures would also be equal, so the result is set against a scene with no
        // batches.
        EXPECT_NE(DrawWithRasteriser(scene), DrawWithRasteriser(Scene{{}, step.clip})) << step.what << ": something was drawn";
    }
}

// A large target is drawn in bands of rows on several threads; the picture must not change.
TEST(SoftwareRasteriser, BandsOnSeveralThreadsDrawWhatOnePassDraws) {
    // 512 pixels a side, 64 times the area of the other tests.
    constexpr int kLarge = kSize * 8;
    // Takes a copy and enlarges the positions eight times. The uvs stay as they are, so textures
    // are stretched by the same factor.
    auto scaled = [](Batch b) {
        for (RasterVertex& v : b.vertices) { v.x *= 8; v.y *= 8; }
        return b;
    };
    // The edges are not multiples of 128, a quarter of the target's side, so the clip does not
    // line up with an even split into four.
    const PixelRect clip{37, 61, 480, 450};
    struct BandCase {
        const char* what;
        std::function<std::vector<Batch>()> build;
        const PixelRect* clip;
    };
    const BandCase cases[] = {
        {"opaque, translucent and interpolated triangles",
         [&] {
             std::mt19937 rng(11);
             // Elements in braces are evaluated from left to right, so the three sets take their
             // numbers from the one generator in a fixed order.
             return std::vector<Batch>{scaled(RandomTriangles(rng, 60, true, true, true, 20)), scaled(RandomTriangles(rng, 40, true, false, false, 10)),
                                       scaled(RandomTriangles(rng, 40, true, true, false, 10))};
         },
         nullptr},
        {"textured quads: scaled, bilinear, tinted, turned",
         [&] {
             // Positions and sizes are given for the 64-pixel surface and then enlarged. The angle
             // of 30 on the third quad is in radians, which leaves it turned by about 279 degrees.
             return std::vector<Batch>{scaled(Quad(Checker(16, 8, true, FilterMode::Bilinear), {30, 30}, {25, 20}, 0, {255, 200, 100, 180})),
                                       scaled(Quad(Checker(8, 8, false, FilterMode::Point), {40, 36}, {14, 26}, 0, {255, 255, 255, 255})),
                                       scaled(Quad(Checker(16, 16, true, FilterMode::Point), {32, 32}, {20, 20}, 30, {200, 255, 255, 200})),
                                       scaled(Quad(nullptr, {20, 44}, {18, 9}, 0, {20, 240, 90, 120}))};
         },
         nullptr},
        {"inside a clip rectangle",
         [&] {
             std::mt19937 rng(12);
             return std::vector<Batch>{scaled(RandomTriangles(rng, 50, true, false, false, 20)),
                                       scaled(Quad(Checker(16, 8, true, FilterMode::Bilinear), {32, 32}, {30, 28}, 0, {255, 255, 255, 255}))};
         },
         &clip},
    };
    // Uses a new rasteriser for every picture, so nothing kept from the first can help or spoil
    // the second; the number of bands is the one thing that differs between the two.
    auto draw = [&](const std::vector<Batch>& batches, const PixelRect* c, int bands) {
        std::vector<Color32> out(size_t(kLarge) * kLarge);
        for (int y = 0; y < kLarge; ++y)
            for (int x = 0; x < kLarge; ++x) out[size_t(y * kLarge + x)] = Background(x % kSize, y % kSize);
        SoftwareRasteriser r;
        r.SetBandCount(bands);
        r.SetTarget(out.data(), kLarge, kLarge, kLarge);
        r.SetClip(c);
        for (const Batch& b : batches)
            r.DrawTriangles(b.texture.get(), b.vertices.data(), int(b.vertices.size()), b.indices.data(), int(b.indices.size()));
        return out;
    };
    for (const BandCase& c : cases) {
        const auto batches = c.build();
        const auto one = draw(batches, c.clip, 1);
        const auto four = draw(batches, c.clip, 4);
        // Counted by hand so that a failure reports one number instead of printing two vectors of
        // 262144 pixels.
        size_t differing = 0;
        for (size_t i = 0; i < one.size(); ++i)
            if (!(one[i] == four[i])) ++differing;
        EXPECT_EQ(differing, 0u) << c.what;
        // Guards against both pictures being equal because neither drew anything.
        EXPECT_NE(one, draw({}, c.clip, 1)) << c.what << ": something was drawn";
    }
}

} // namespace
