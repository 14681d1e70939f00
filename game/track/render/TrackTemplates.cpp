/*
 * Registers under fixed names the functions that build the track's objects. The helpers at the top
 * return closures that later assemble an object on an empty root, wiring the sprite, collider and
 * pool id to the component that uses them. Registration must come before a template is looked up
 * by name. The roadside kinds give way to a template already registered under their name, while
 * the others are registered unconditionally.
 */
#include "game/track/render/TrackTemplates.h"

#include "game/core/pools/PooledObject.h"
#include "game/track/objects/Bollard.h"
#include "game/track/objects/CoinWorld.h"
#include "game/track/objects/Cone.h"
#include "game/track/objects/EndMultiplier.h"
#include "game/track/objects/CrowdPerson.h"
#include "game/track/objects/Fence.h"
#include "game/track/objects/PlaceableTemplates.h"
#include "game/track/objects/Spanner.h"
#include "game/track/objects/TrackDecoration.h"
#include "game/track/objects/TrackLayers.h"
#include "game/track/render/Cloud.h"
#include "game/track/render/Curb.h"
#include "game/track/render/TarmacTransition.h"
#include "game/track/render/TrackChunkRenderer.h"
#include "game/track/render/TrackSpriteShapeRenderer.h"

#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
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

// The closure runs long after this call has returned, so it captures its settings by value.
template <class T> engine::Template Pooled(PoolId id, std::string sprite, int order) {
    return [id, sprite, order](engine::GameObject& root) {
        auto& r = Sprite(root, sprite, order);
        auto& object = root.AddComponent<T>();
        object.poolId = id;
        // Decided at compile time: for a plain PooledObject the assignment is not compiled at all,
        // so T needs a spriteRenderer member only when it is another type.
        if constexpr (!std::is_same_v<T, PooledObject>) object.spriteRenderer = &r;
    };
}

// A tree or bush: one of `count` numbered sprites, tinted by the theme.
engine::Template Decoration(PoolId id, std::string sprite, int count, TrackDecoration::ColorType colorType, int order) {
    return [=](engine::GameObject& root) {
        auto& decoration = root.AddComponent<TrackDecoration>();
        decoration.poolId = id;
        decoration.colorType = colorType;
        // Sprite 1 is a starting look and is in the list as well: "Track/tree_" with a count of 3
        // gives tree_1, tree_2 and tree_3.
        decoration.spriteRenderer = &Sprite(root, sprite + "1", order);
        for (int i = 1; i <= count; ++i) decoration.sprites.push_back(engine::Sprite::Find(sprite + std::to_string(i)));
        root.SetActive(false);   // picks its sprite when lent, not while the pools are built
    };
}

// A coin or spanner: the visible part on a child, a circle trigger on the root.
template <class T> engine::Template Pickup(PoolId id, std::string sprite, float radius) {
    return [=](engine::GameObject& root) {
        // The layer goes on the root because the trigger circle is there; the child carries
        // nothing but the sprite.
        root.layer = TrackTriggersLayer();
        auto& look = engine::GameObject::Create("Child", &root.transform());
        Sprite(look, sprite, 4);
        auto& circle = root.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetTrigger(true);
        auto& pickup = root.AddComponent<T>();
        pickup.poolId = id;
        // The pickup is handed both parts, so it can work on the sprite's object and the circle
        // separately.
        pickup._child = &look;
        pickup.cc = &circle;
    };
}

// Whoever registers a name first keeps it. On a repeated call the new closure is simply dropped.
void RegisterUnlessPresent(const std::string& name, engine::Template build) {
    if (!engine::Templates::Exists(name)) engine::Templates::Register(name, std::move(build));
}

} // namespace

void RegisterTrackTemplates() {
    engine::Templates::Register(kTrackChunkTemplate, TrackChunkRenderer::Build);
    engine::Templates::Register("Cloud", Cloud::Build);
    engine::Templates::Register("Curb", Curb::Build);
    engine::Templates::Register("End Multiplier", EndMultiplier::Build);
    // The three decals differ in width and shader. The striped shader is the one for which
    // TrackSpriteShapeRenderer::Init copies the material; the others take their colour from the
    // line alone.
    engine::Templates::Register("Tarmac Mark Arrow", TrackSpriteShapeRenderer::Template(0.22f, "Sprites/Default"));
    engine::Templates::Register("Tarmac Mark Stripes", TrackSpriteShapeRenderer::Template(0.4f, "Lines/Stripes"));
    engine::Templates::Register("Tarmac Mark Number", TrackSpriteShapeRenderer::Template(0.3f, "Sprites/Default"));
    engine::Templates::Register("Tarmac Transition A", TarmacTransition::Template("Track/tarmac_transition_a"));
    engine::Templates::Register("Tarmac Transition B", TarmacTransition::Template("Track/tarmac_transition_b"));

    // The name is what the existence check looks at, while the pool id is what the built object
    // carries, so the two have to be kept in step.
    RegisterUnlessPresent("Bollard", Pooled<Bollard>(PoolId::Bollard, "Track/bollard", 6));
    RegisterUnlessPresent("Fence", Pooled<Fence>(PoolId::Fence, "Track/fence", 5));
    RegisterUnlessPresent("Tree", Decoration(PoolId::Tree, "Track/tree_", 3, TrackDecoration::ColorType::Tree, 12));
    RegisterUnlessPresent("Bush", Decoration(PoolId::Bush, "Track/bush_", 3, TrackDecoration::ColorType::Bush, 4));
    RegisterUnlessPresent("Cone", [](engine::GameObject& root) {
        Sprite(root, "Track/cone", 4);
        // Not made a trigger, unlike the circle of a coin or spanner.
        root.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
        root.AddComponent<Cone>().poolId = PoolId::Cone;
    });
    RegisterUnlessPresent("CrowdPerson", [](engine::GameObject& root) {
        auto& person = root.AddComponent<CrowdPerson>();
        person.poolId = PoolId::CrowdPerson;
        person.spriteRenderer = &Sprite(root, "Track/person_1", 4);
        // The list starts with person_1 again, so the starting look remains one of the four
        // choices.
        for (int i = 1; i <= 4; ++i) person.sprites.push_back(engine::Sprite::Find("Track/person_" + std::to_string(i)));
        root.SetActive(false);   // picks its look when lent, not while the pools are built
    });
    RegisterUnlessPresent("Coin", Pickup<CoinWorld>(PoolId::Coin, "Track/coin", 0.4f));
    RegisterUnlessPresent("Spanner", Pickup<Spanner>(PoolId::Spanner, "Track/spanner", 0.45f));
    PlaceableTemplates::Register();
}

} // namespace Korvella::Core
