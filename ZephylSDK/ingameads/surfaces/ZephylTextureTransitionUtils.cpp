/*
 * Draws ad surfaces on the CPU. A surface at rest without an overlay samples its atlas directly;
 * otherwise its region is painted into a texture kept for that renderer, and its UVs are remapped
 * to that texture. The first vertex colour of the mesh selects the surface's entry in the
 * transition array, whose x value gives both the current creative and the progress. A painted
 * texture is reused until the progress, the transition kind or a source texture changes.
 */
#include "ZephylSDK/ingameads/surfaces/ZephylTextureTransitionUtils.h"

#include "ZephylSDK/ingameads/surfaces/ZephylTextureTransitionType.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace QuillfenZephylSDK {

namespace {

constexpr const char* Slots[4] = {"_MainTex", "_Tex1", "_Tex2", "_Tex3"};

// A transition frame of one surface: the region of the atlas with both creatives mixed.
struct Composite {
    std::shared_ptr<engine::Texture> texture;
    // These fields record what the pixels were painted from: info.x, the transition kind and the
    // ids of both source textures. An x of -1 marks a texture not painted yet.
    float x = -1;
    int kind = -1;
    uint64_t from = 0, to = 0;
};
// The map keeps each composite alive after the shader returns, because the geometry gets only a
// raw pointer to it.
std::map<const engine::Renderer*, Composite>& Composites() {
    static std::map<const engine::Renderer*, Composite> composites;
    return composites;
}

// Takes the nearest pixel without filtering. The clamp keeps u = 1 inside the image: at width 256,
// index 256 becomes 255.
engine::Color32 Sample(const engine::Texture& t, float u, float v) {
    int x = std::clamp(int(u * float(t.width())), 0, t.width() - 1), y = std::clamp(int(v * float(t.height())), 0, t.height() - 1);
    return t.data()[size_t(y) * size_t(t.width()) + size_t(x)];
}

engine::Color32 Mix(engine::Color32 a, engine::Color32 b, float t) {
    auto m = [t](uint8_t p, uint8_t q) { return uint8_t(std::lround(float(p) + (float(q) - float(p)) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Gives each cell a fixed pseudo-random value in 0..1. As it does not depend on progress, a cell
// that has switched to the next creative stays switched while p grows. The unsigned arithmetic
// lets the products wrap.
float Hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.0f;
}

// Which creative a point (lx, ly in 0..1 of the surface) shows at progress p, and where it
// samples: the next one where the mask says so.
engine::Color32 TransitionPixel(int kind, float p, float lx, float ly, const engine::Texture& a, const engine::Texture& b,
                                const glm::vec4& region) {
    // Both creatives are sampled through the same region, so they must sit at the same place in
    // their atlases. With region (0.5, 0, 0.5, 1), x = 0.5 reads u = 0.75.
    auto at = [&](const engine::Texture& t, float x, float y) { return Sample(t, region.x + x * region.z, region.y + y * region.w); };
    switch (ZephylTextureTransitionType(kind)) {
    case ZephylTextureTransitionType::Push:   // the next creative pushes the current one out to the left
        // At p = 0.25 the point lx = 0.5 shows the current creative from 0.75, while lx = 0.8
        // shows the next one from 0.05.
        return lx < 1 - p ? at(a, lx + p, ly) : at(b, lx - (1 - p), ly);
    case ZephylTextureTransitionType::Blinds:
        // Eight strips fill from their left edges. The point lx = 0.3 lies 0.4 into its strip, so
        // it switches once p passes 0.4.
        return std::fmod(lx * 8, 1.0f) < p ? at(b, lx, ly) : at(a, lx, ly);
    case ZephylTextureTransitionType::Dots: {
        float cx = std::fmod(lx * 8, 1.0f) - 0.5f, cy = std::fmod(ly * 8, 1.0f) - 0.5f;
        // A cell's corner is about 0.707 from its centre, so the factor 0.75 fills the corners
        // before p reaches 1.
        return std::sqrt(cx * cx + cy * cy) < p * 0.75f ? at(b, lx, ly) : at(a, lx, ly);
    }
    case ZephylTextureTransitionType::Doors:
        // Opens from the vertical centre line outwards: at p = 0.5 the next creative covers lx
        // from 0.25 to 0.75.
        return std::fabs(lx - 0.5f) < p / 2 ? at(b, lx, ly) : at(a, lx, ly);
    case ZephylTextureTransitionType::Pixels:
        return Hash(int(lx * 16), int(ly * 16)) < p ? at(b, lx, ly) : at(a, lx, ly);
    case ZephylTextureTransitionType::CircleOutIn: {
        float dx = lx - 0.5f, dy = ly - 0.5f;
        // The next creative grows as a disc from the centre, with the same corner margin as the
        // dots.
        return std::sqrt(dx * dx + dy * dy) < p * 0.75f ? at(b, lx, ly) : at(a, lx, ly);
    }
    case ZephylTextureTransitionType::HexagonOutIn: {
        float dx = std::fabs(lx - 0.5f), dy = std::fabs(ly - 0.5f);
        // This hexagonal distance is at most about 0.683, at the corners, so the surface is
        // covered from about p = 0.86.
        return std::max(dx * 0.866f + dy * 0.5f, dy) < p * 0.8f ? at(b, lx, ly) : at(a, lx, ly);
    }
    case ZephylTextureTransitionType::Zoom: {
        // The current creative is magnified from 1 to 2 times about its centre while it fades out.
        // As s is at least 1, the samples stay inside the region.
        float s = 1 + p;
        return Mix(at(a, 0.5f + (lx - 0.5f) / s, 0.5f + (ly - 0.5f) / s), at(b, lx, ly), p);
    }
    case ZephylTextureTransitionType::Fade:
    // An unknown kind is drawn as a fade.
    default:
        return Mix(at(a, lx, ly), at(b, lx, ly), p);
    }
}

void OverlayOnto(engine::Texture& target, const engine::Texture& overlay) {
    engine::Color32* px = target.data();
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            auto o = Sample(overlay, (float(x) + 0.5f) / float(target.width()), (float(y) + 0.5f) / float(target.height()));
            auto& d = px[size_t(y) * size_t(target.width()) + size_t(x)];
            // Passing the target's own alpha as the overlay's makes the blend change the colour
            // but keep the transparency.
            d = Mix(d, {o.r, o.g, o.b, d.a}, float(o.a) / 255.0f);
        }
}

// Ads are one-sided: faces turned away from the main camera are not drawn (our frames have
// no depth buffer, so a box's far sides would otherwise show through its near ones).
void CullBackFaces(engine::Geometry& g) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const glm::vec3 eye = camera->transform().position(), forward = camera->transform().forward();
    std::vector<int> kept;
    kept.reserve(g.indices.size());
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const glm::vec3 a = g.vertices[size_t(g.indices[i])].position, b = g.vertices[size_t(g.indices[i + 1])].position,
                        c = g.vertices[size_t(g.indices[i + 2])].position;
        // An orthographic camera looks the same way everywhere; a perspective one needs the
        // direction from the eye to the triangle's centre.
        const glm::vec3 view = camera->orthographic ? forward : (a + b + c) / 3.0f - eye;
        // A negative product means that the face's normal points towards the camera. Edge-on
        // triangles give 0 and are dropped too.
        if (glm::dot(glm::cross(b - a, c - a), view) < 0) kept.insert(kept.end(), {g.indices[i], g.indices[i + 1], g.indices[i + 2]});
    }
    g.indices = std::move(kept);
}

void TextureTransitionShader(engine::ShaderContext& ctx) {
    auto& g = ctx.geometry;
    // The colours carry the surface index, not a tint, so they are whitened in the geometry. The
    // index is read from the mesh instead.
    for (auto& v : g.vertices) v.color = engine::Color::White();
    CullBackFaces(g);
    const engine::Renderer* renderer = ctx.renderer;
    const engine::Mesh* mesh = nullptr;
    if (renderer)
        if (auto* filter = renderer->GetComponent<engine::MeshFilter>()) mesh = filter->mesh.get();
    if (!mesh || mesh->colors.empty() || g.vertices.empty()) return;
    const int s = int(std::lround(mesh->colors[0].r));
    auto infos = ctx.material.GetVectorArray("_TransitionInfos");
    // An index outside the array falls back to creative 0 of 1, at rest.
    glm::vec4 info = s >= 0 && size_t(s) < infos.size() ? infos[size_t(s)] : glm::vec4(0, 1, 0, 0);
    const int count = std::max(1, int(info.y));
    const float floorX = std::floor(info.x);
    // The second modulo keeps the index non-negative: with 3 creatives, 3 gives 0 and -1 gives 2.
    const int k = ((int(floorX) % count) + count) % count;
    const float p = info.x - floorX;
    auto current = ctx.GetTexture(Slots[std::min(k, 3)]);
    const bool overlay = ctx.GetFloat("_OverlayTexEnabled", 0) > 0.5f;
    auto overlayTex = overlay ? ctx.GetTexture("_OverlayTex") : nullptr;
    auto& composites = Composites();
    if (p <= 0 && !overlayTex) {
        composites.erase(renderer);
        g.texture = current.get();
        return;
    }
    auto next = ctx.GetTexture(Slots[std::min((k + 1) % count, 3)]);
    if (!current) return;
    // Without a next atlas, the current creative stands on both sides of the transition.
    if (!next) next = current;
    const glm::vec4 region = mesh->uvs[3].empty() ? glm::vec4(0, 0, 1, 1) : mesh->uvs[3][0];
    const int kind = int(ctx.GetFloat("_Transition", 0));
    Composite& c = composites[renderer];
    // The region is a fraction of the atlas: a width of 0.5 in a 1024 pixel atlas gives 512
    // pixels, and at least 1 is kept.
    const int w = std::max(1, int(std::lround(region.z * float(current->width())))),
              h = std::max(1, int(std::lround(region.w * float(current->height()))));
    if (!c.texture || c.texture->width() != w || c.texture->height() != h) {
        c.texture = std::make_shared<engine::Texture>(w, h);
        c.x = -1;
    }
    // Painting visits every pixel, so an unchanged state, such as a resting surface with an
    // overlay, reuses the last picture.
    if (c.x != info.x || c.kind != kind || c.from != current->id() || c.to != next->id()) {
        engine::Color32* px = c.texture->data();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[size_t(y) * size_t(w) + size_t(x)] =
                    TransitionPixel(kind, p, (float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), *current, *next, region);
        if (overlayTex) OverlayOnto(*c.texture, *overlayTex);
        c.texture->Apply();
        c.x = info.x;
        c.kind = kind;
        c.from = current->id();
        c.to = next->id();
    }
    // The composite covers just the surface's region: its UVs become 0..1 across it.
    for (auto& v : g.vertices) {
        // With region.x = 0.5 and a width of 0.25, an atlas u of 0.625 becomes 0.5. The test
        // avoids dividing by a zero width.
        v.uv.x = region.z > 0 ? (v.uv.x - region.x) / region.z : 0;
        v.uv.y = region.w > 0 ? (v.uv.y - region.y) / region.w : 0;
    }
    g.texture = c.texture.get();
}

} // namespace

void ZephylTextureTransitionUtils::RegisterShader() {
    if (!engine::Shaders::Exists(TextureTransitionShaderName)) engine::Shaders::Register(TextureTransitionShaderName, TextureTransitionShader);
}

} // namespace QuillfenZephylSDK
