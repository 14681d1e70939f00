/*
 * Holds the named shader functions and the property lookups they use. The render system finds a
 * shader by the material's name and runs it on geometry already built, before projection, so a
 * shader can change colours or replace vertices and indices. The default one only tints; the
 * striped one rebuilds a line's strip as separate quads of one colour each.
 */
#include "engine/render/Shaders.h"

#include "engine/core/Log.h"

#include <cmath>
#include <map>
#include <set>

namespace engine {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DefaultShader(ShaderContext& ctx) {
    Color tint = ctx.GetColor("_Color");
    if (tint != Color::White())
        for (auto& v : ctx.geometry.vertices) v.color = Mul(v.color, tint);
}

GeometryVertex Lerp(const GeometryVertex& a, const GeometryVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.color, a.uv + (b.uv - a.uv) * t};
}

// Cuts each segment of a line where its stripes change colour.
void StripesShader(ShaderContext& ctx) {
    Geometry& g = ctx.geometry;
    // Striping needs vertices in pairs across the line, and two pairs for one segment; other
    // geometry is just tinted.
    if (!g.stripPairs || g.vertices.size() < 4) { DefaultShader(ctx); return; }
    float tiling = ctx.GetFloat("_Tiling", 1);
    Color c1 = ctx.GetColor("_Color1"), c2 = ctx.GetColor("_Color2");
    Color tint = ctx.GetColor("_Color");
    std::vector<GeometryVertex> in = std::move(g.vertices);
    g.vertices.clear();
    g.indices.clear();
    const float stripes = std::max(0.0f, tiling) * 2;   // half a tile per colour
    // Steps by one pair while reading two, so neighbouring segments share the pair between them.
    for (size_t i = 0; i + 3 < in.size(); i += 2) {
        const GeometryVertex &a0 = in[i], &a1 = in[i + 1], &b0 = in[i + 2], &b1 = in[i + 3];
        float u0 = a0.uv.x * stripes, u1 = b0.uv.x * stripes;
        float from = 0;
        while (from < 1) {
            float u = u0 + (u1 - u0) * from;
            float next = 1;
            if (u1 > u0) {
                // The small offset keeps a cut that rounding left just below a boundary from
                // finding that boundary again: u = 1.999999 gives 3, not 2.
                float boundary = std::floor(u + 1e-5f) + 1;
                next = std::min(1.0f, (boundary - u0) / (u1 - u0));
            }
            // Each pass must move forward, or the loop would never end.
            if (next <= from) next = 1;
            // The middle of the piece picks the stripe, as its ends lie on boundaries. With tiling
            // 2 and u from 0 to 1 the cuts fall at 0.25, 0.5 and 0.75; the middles 0.5, 1.5, 2.5
            // and 3.5 give stripes 0 to 3, alternating `c1` and `c2`.
            int stripe = int(std::floor(u0 + (u1 - u0) * (from + next) * 0.5f));
            Color c = Mul(Mul(stripe % 2 == 0 ? c1 : c2, a0.color), tint);
            GeometryVertex p0 = Lerp(a0, b0, from), p1 = Lerp(a1, b1, from), q0 = Lerp(a0, b0, next), q1 = Lerp(a1, b1, next);
            p0.color = p1.color = q0.color = q1.color = c;
            g.AddQuad(p0, q0, q1, p1);
            from = next;
        }
    }
}

struct Registry {
    std::map<std::string, Shader> shaders{{"Sprites/Default", DefaultShader}, {"Unlit/VertexColor", DefaultShader},
                                          {"Lines/Stripes", StripesShader}};
    std::set<std::string> warned;
};
// Built on first use, so shaders can be registered during static initialisation.
Registry& R() { static Registry r; return r; }

} // namespace

float ShaderContext::GetFloat(const std::string& name, float fallback) const {
    // A value of another type counts as missing and gives the fallback; one in the property block
    // still hides the material's.
    if (auto* v = Find(name)) if (auto* f = std::get_if<float>(v)) return *f;
    return fallback;
}
Color ShaderContext::GetColor(const std::string& name, Color fallback) const {
    if (auto* v = Find(name)) if (auto* c = std::get_if<Color>(v)) return *c;
    return fallback;
}
std::shared_ptr<Texture> ShaderContext::GetTexture(const std::string& name) const {
    if (auto* v = Find(name)) if (auto* t = std::get_if<std::shared_ptr<Texture>>(v)) return *t;
    return nullptr;
}

void Shaders::Register(const std::string& name, Shader shader) { R().shaders[name] = std::move(shader); }
bool Shaders::Exists(const std::string& name) { return R().shaders.contains(name); }

const Shader& Shaders::Find(const std::string& name) {
    auto& r = R();
    if (auto it = r.shaders.find(name); it != r.shaders.end()) return it->second;
    // The insert succeeds only the first time a name is seen, which limits the warning to one per
    // name instead of one per draw.
    if (r.warned.insert(name).second) Log::Warning("Unknown shader '" + name + "'; drawing with Sprites/Default");
    return r.shaders.at("Sprites/Default");
}

} // namespace engine
