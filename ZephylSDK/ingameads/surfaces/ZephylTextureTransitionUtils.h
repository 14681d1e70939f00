#pragma once
// The texture-transition shader of the in-game ads, "Zephyl/TextureTransition", and the
// test whether a material uses it.
//
// What the shader reads: the atlases of creative indices 0 to 3 in "_MainTex", "_Tex1",
// "_Tex2", "_Tex3"; the vector array "_TransitionInfos" (entry s for the surface whose vertex
// colours carry s in red: x = creative index plus the eased progress of a running transition,
// y = the number of creatives); UV channel 0 inside the surface's region of the atlas and UV
// channel 3 holding that region (x, y, width, height); per renderer "_Transition" (the
// transition kind), "_OverlayTex" and "_OverlayTexEnabled".
#include "engine/render/Material.h"

namespace QuillfenZephylSDK {

class ZephylTextureTransitionUtils {
public:
    static constexpr const char* TextureTransitionShaderName = "Zephyl/TextureTransition";

    static bool IsUsingTextureTransitionShader(const engine::Material* material) {
        return material && !material->shader.empty() && material->shader == TextureTransitionShaderName;
    }
    // Registers the shader with the engine (idempotent).
    static void RegisterShader();
};

} // namespace QuillfenZephylSDK
