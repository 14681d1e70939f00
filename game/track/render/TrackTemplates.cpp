#include "game/track/render/TrackTemplates.h"

#include "game/core/pools/PooledObject.h"
#include "game/track/objects/Bollard.h"
#include "game/track/objects/Fence.h"
#include "game/track/render/Cloud.h"
#include "game/track/render/Curb.h"
#include "game/track/render/TarmacTransition.h"
#include "game/track/render/TrackChunkRenderer.h"
#include "game/track/render/TrackSpriteShapeRenderer.h"

#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace Korvella::Core {
namespace {

engine::SpriteRenderer& Sprite(engine::GameObject& root, const std::string& sprite, int order) {
    auto& r = root.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite::Find(sprite);
    r.sortingLayerName = "Default";
    r.sortingOrder = order;
    return r;
}

template <class T> engine::Template Pooled(PoolId id, std::string sprite, int order) {
    return [id, sprite, order](engine::GameObject& root) {
        auto& r = Sprite(root, sprite, order);
        auto& object = root.AddComponent<T>();
        object.poolId = id;
        if constexpr (!std::is_same_v<T, PooledObject>) object.spriteRenderer = &r;
    };
}

void RegisterUnlessPresent(const std::string& name, engine::Template build) {
    if (!engine::Templates::Exists(name)) engine::Templates::Register(name, std::move(build));
}

} // namespace

void RegisterTrackTemplates() {
    engine::Templates::Register(kTrackChunkTemplate, TrackChunkRenderer::Build);
    engine::Templates::Register("Cloud", Cloud::Build);
    engine::Templates::Register("Curb", Curb::Build);
    engine::Templates::Register("Tarmac Mark Arrow", TrackSpriteShapeRenderer::Template(0.22f, "Sprites/Default"));
    engine::Templates::Register("Tarmac Mark Stripes", TrackSpriteShapeRenderer::Template(0.4f, "Lines/Stripes"));
    engine::Templates::Register("Tarmac Mark Number", TrackSpriteShapeRenderer::Template(0.3f, "Sprites/Default"));
    engine::Templates::Register("Tarmac Transition A", TarmacTransition::Template("Track/tarmac_transition_a"));
    engine::Templates::Register("Tarmac Transition B", TarmacTransition::Template("Track/tarmac_transition_b"));

    RegisterUnlessPresent("Bollard", Pooled<Bollard>(PoolId::Bollard, "Track/bollard", 6));
    RegisterUnlessPresent("Fence", Pooled<Fence>(PoolId::Fence, "Track/fence", 5));
    RegisterUnlessPresent("Tree", Pooled<PooledObject>(PoolId::Tree, "Track/tree_1", 12));
    RegisterUnlessPresent("Bush", Pooled<PooledObject>(PoolId::Bush, "Track/bush_1", 4));
    RegisterUnlessPresent("Cone", Pooled<PooledObject>(PoolId::Cone, "Track/cone", 4));
    RegisterUnlessPresent("Coin", Pooled<PooledObject>(PoolId::Coin, "Track/coin", 4));
    RegisterUnlessPresent("CrowdPerson", Pooled<PooledObject>(PoolId::CrowdPerson, "Track/person_1", 4));
    RegisterUnlessPresent("Spanner", Pooled<PooledObject>(PoolId::Spanner, "Track/spanner", 4));
}

} // namespace Korvella::Core
