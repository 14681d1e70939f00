/*
 * Creates one default material on first use; everyone shares it, so changes show everywhere.
 */
#include "engine/render/Material.h"

namespace engine {

const std::shared_ptr<Material>& Material::Default() {
    static std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>("Sprites/Default");
        d->name = "Default";
        return d;
    }();
    return m;
}

} // namespace engine
