#pragma once
// Shaders are C++ functions registered by name. One runs for each renderer drawn: it may
// recolour, retexture or rebuild the renderer's geometry from the material's properties.
//
// Built in:
//   "Sprites/Default", "Unlit/VertexColor"  vertex colours x "_Color", texture "_MainTex"
//   "Lines/Stripes"   lines striped "_Color1" / "_Color2", "_Tiling" stripe pairs end to end
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"

#include <functional>
#include <string>

namespace engine {

class Renderer;

struct ShaderContext {
    const Renderer* renderer = nullptr;       // null for UI graphics
    const Material& material;
    const PropertyMap* block = nullptr;       // the renderer's property block, if any
    Geometry& geometry;

    // The property block's value first, then the material's.
    const MaterialValue* Find(const std::string& name) const {
        if (block) if (auto* v = block->Find(name)) return v;
        return material.Find(name);
    }
    float GetFloat(const std::string& name, float fallback = 0) const;
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
};

using Shader = std::function<void(ShaderContext&)>;

class Shaders {
public:
    static void Register(const std::string& name, Shader shader);
    // The named shader; the default one (with a warning, once) for an unknown name.
    static const Shader& Find(const std::string& name);
    static bool Exists(const std::string& name);
};

} // namespace engine
