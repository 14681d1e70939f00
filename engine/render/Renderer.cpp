/*
 * Keeps the list of enabled renderers that cameras walk through, and answers whether each was seen
 * in the last frame. Each renderer stores its own index in the list, so OnDisable finds it without
 * a search. Visibility is stamped with a frame number: BeginVisibility raises the number, which
 * outdates every earlier answer without touching the renderers.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() { static std::vector<Renderer*> r; return r; }

struct Visibility {
    uint64_t frame = 1;                     // starts past every renderer's visibleAsOf_
    bool deferred = false;                  // the frame was not drawn: test against `views`
    std::vector<Renderer::CameraView> views;
};
Visibility& Frame() { static Visibility v; return v; }
} // namespace

void Renderer::BeginVisibility() {
    Visibility& v = Frame();
    ++v.frame;
    v.deferred = false;
    v.views.clear();
}

void Renderer::DeferVisibility(std::vector<CameraView> views) {
    Visibility& v = Frame();
    v.deferred = true;
    v.views = std::move(views);
}

void Renderer::MarkVisible() {
    visible_ = true;
    visibleAsOf_ = Frame().frame;
}

bool Renderer::isVisible() const {
    if (registry_ < 0) return false;
    const Visibility& v = Frame();
    // Already marked by a camera or worked out by an earlier call this frame, so the box is tested
    // at most once per view.
    if (visibleAsOf_ == v.frame) return visible_;
    visible_ = false;
    visibleAsOf_ = v.frame;
    if (!v.deferred) return false;
    const uint32_t layerBit = 1u << (gameObject().layer & 31);
    for (const CameraView& view : v.views)
        if ((view.cullingMask & layerBit) && Camera::TestPlanesAABB(view.planes, bounds())) return visible_ = true;
    return false;
}

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

Material& Renderer::material() {
    if (!ownMaterial_) {
        // The copy takes the place of `sharedMaterial`, so changes to it do not reach other
        // renderers.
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
    // Everything behind the gap moves down one, so the stored indices must follow: removing index
    // 1 of 4 turns 2 and 3 into 1 and 2.
    for (size_t i = size_t(registry_); i < r.size(); ++i) r[i]->registry_ = int(i);
    registry_ = -1;
    visible_ = false;
    // Stamped as answered, so a renderer enabled again within the same frame stays unseen until a
    // camera marks it or a new frame begins.
    visibleAsOf_ = Frame().frame;
}

} // namespace engine
