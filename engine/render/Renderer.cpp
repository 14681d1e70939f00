#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() { static std::vector<Renderer*> r; return r; }
} // namespace

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

Material& Renderer::material() {
    if (!ownMaterial_) {
        sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : *Material::Default());
        ownMaterial_ = true;
    }
    return *sharedMaterial;
}

void Renderer::OnEnable() {
    if (registry_ >= 0) return;
    registry_ = int(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    auto& r = Registry();
    if (registry_ < 0) return;
    // Keep the enabling order: close the gap.
    r.erase(r.begin() + registry_);
    for (size_t i = size_t(registry_); i < r.size(); ++i) r[i]->registry_ = int(i);
    registry_ = -1;
    visible_ = false;
}

} // namespace engine
