/*
 * Turns authored object data into templates. Register walks the game data's two lists and stores a
 * builder for each name not yet taken; each builder calls Build, which adds the kind's component,
 * sprites and colliders to an empty root through the small helpers here. Trigger volumes are put
 * on a layer according to how cars should sense them, while rocks, wrecks and barrels keep solid
 * colliders. Except for mounds, each kind reads the first sprite unchecked, so its asset must list
 * at least one.
 */
#include "game/track/objects/PlaceableTemplates.h"

#include "game/core/MasterManager.h"
#include "game/track/PlaceableObstacle.h"
#include "game/track/TrackPlaceableObjectData.h"
#include "game/track/objects/Barrel.h"
#include "game/track/objects/BarrelExplosion.h"
#include "game/track/objects/BoostPlate.h"
#include "game/track/objects/CheckpointFlag.h"
#include "game/track/objects/CheckpointTrigger.h"
#include "game/track/objects/CoinSign.h"
#include "game/track/objects/Mound3Layers.h"
#include "game/track/objects/Puddle.h"
#include "game/track/objects/TrackLayers.h"
#include "game/track/TrackObstacle.h"
#include "game/track/objects/TrackPlaceableObject.h"
#include "game/track/objects/TrackRock.h"

#include "engine/core/Assets.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {
namespace {

using engine::GameObject;

// Shared by the barrels and by Register, so that the effect name a barrel carries matches a
// registered template.
constexpr const char* kBarrelExplosion = "Barrel Explosion";

// Draw orders: plates and patches under the cars, standing objects over them.
constexpr int kFlatOrder = 1, kStandingOrder = 7;

engine::SpriteRenderer& Sprite(GameObject& object, const std::string& sprite, int order) {
    auto& r = object.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite::Find(sprite);
    r.sortingLayerName = "Default";
    r.sortingOrder = order;
    return r;
}

// Children are placed relative to the root, so the whole object can be moved and turned by its
// root alone.
GameObject& Part(GameObject& root, const char* name, glm::vec2 at = {0, 0}) {
    auto& part = GameObject::Create(name, &root.transform());
    part.transform().localPosition = {at.x, at.y, 0};
    return part;
}

// The layer belongs to the whole object, not just to the box, so other colliders on the same
// object share it.
engine::BoxCollider2D& Trigger(GameObject& object, glm::vec2 size, int layer) {
    object.layer = layer;
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
    return box;
}

void AddObstacle(GameObject& object, const TrackObstacleData& d) {
    auto& o = object.AddComponent<TrackObstacle>();
    o.damageAtFullSpeed = d.damageAtFullSpeed;
    o.fixRotationOnAwake = d.fixRotationOnAwake;
    o.velocitySkew = d.velocitySkew;
    o.maxSpeedSlowDown = d.maxSpeedSlowDown;
    o.slowDown = d.slowDown;
    o.destructionPoints = d.destructionPoints;
    o.spinPlayerOut = d.spinPlayerOut;
    o.isOil = d.isOil;
}

// T must offer the four placement fields, as TrackPlaceableObject and the types built on it do;
// the reference returned lets the caller fill in what is special to T.
template <class T> T& Placeable(GameObject& root, const TrackPlaceableObjectData& d) {
    auto& p = root.AddComponent<T>();
    p.radius = d.radius;
    p.rotateOnTrack = d.rotateOnTrack;
    p.rotationInit = d.rotationInit;
    p.rotationVariation = d.rotationVariation;
    return p;
}

// A ramp is four floor volumes that all end at its lip: a car driving up it overlaps one
// more with each quarter, reaches the fourth at the top and leaves all four at once.
void BuildRamp(GameObject& root, const TrackPlaceableObjectData& d) {
    Sprite(root, d.sprites[0], kFlatOrder);
    for (int i = 0; i < 4; ++i) {
        float length = d.size.y * float(4 - i) / 4;
        // For size.y = 4 the lengths are 4, 3, 2 and 1 and the centres 0, 0.5, 1 and 1.5, so each
        // volume ends at y = 2 and they start at -2, -1, 0 and 1.
        auto& volume = Part(root, "Floor", {0, d.size.y / 2 - length / 2});
        // Layer 0 rather than the track trigger layer, which a car's fake height leaves out; there
        // the ramp would not lift a car.
        Trigger(volume, {d.size.x, length}, 0);
    }
}

void BuildCheckpoint(GameObject& root, const TrackPlaceableObjectData& d) {
    Trigger(root, d.size, TrackTriggersLayer());
    auto& gate = root.AddComponent<CheckpointTrigger>();
    // Flags stand at 80% of the half width: a gate 10 wide has them at -4 and 4, inside the ends
    // of its trigger.
    float side = d.size.x / 2 * 0.8f;
    for (float x : {-side, side}) {
        auto& flagObject = Part(root, x < 0 ? "Left Flag" : "Right Flag", {x, 0});
        auto& sprite = Sprite(flagObject, d.sprites[0], kStandingOrder);
        // One sprite serves both sides, mirrored for the right flag.
        sprite.flipX = x > 0;
        flagObject.layer = TrackTriggersLayer();
        auto& circle = flagObject.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(0.5f);
        // A trigger of its own, so brushing a flag plays its burst apart from the gate's one-time
        // checkpoint.
        circle.SetTrigger(true);
        auto& flag = flagObject.AddComponent<CheckpointFlag>();
        (x < 0 ? gate.leftFlag : gate.rightFlag) = &flag;
    }
}

// Barrels in a row 0.7 apart across the object, each solid and explosive.
void BuildBarrels(GameObject& root, const TrackPlaceableObjectData& d) {
    for (float x : {-0.7f, 0.0f, 0.7f}) {
        auto& barrelObject = Part(root, "Barrel", {x, 0});
        auto& look = Part(barrelObject, "Barrel Sprite");
        Sprite(look, d.sprites[0], kStandingOrder);
        auto& circle = barrelObject.AddComponent<engine::CircleCollider2D>();
        // size.x is the diameter of one barrel, not the width of the row: 0.6 gives a radius of
        // 0.3 and a gap of 0.1 between neighbours.
        circle.SetRadius(d.size.x / 2);
        auto& barrel = barrelObject.AddComponent<Barrel>();
        barrel.cc = &circle;
        barrel.child = &look;
        barrel.particles = kBarrelExplosion;
        if (d.trackObstacle) AddObstacle(barrelObject, *d.trackObstacle);
    }
}

void BuildExplosion(GameObject& root) {
    auto& circle = root.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(1);
    circle.SetTrigger(true);
    // A fresh blast touches nothing until its circle is switched on, which is why the component is
    // handed the collider.
    circle.SetEnabled(false);
    root.AddComponent<BarrelExplosion>().cc = &circle;
}

} // namespace

void PlaceableTemplates::Build(GameObject& root, const TrackPlaceableObjectData& d) {
    // Barrels are left out because BuildBarrels gives each barrel its own obstacle; the root there
    // has no collider to be hit.
    const bool obstacleOnRoot = d.trackObstacle && d.kind != PlaceableKind::Barrels;
    switch (d.kind) {
        case PlaceableKind::Rock: {
            auto& rock = Placeable<TrackRock>(root, d);
            rock.sprite = &Sprite(root, d.sprites[0], kStandingOrder);
            auto& circle = root.AddComponent<engine::CircleCollider2D>();
            // Rocks are round, so only size.x counts, as the diameter; the circle is not a trigger
            // and stays solid.
            circle.SetRadius(d.size.x / 2);
            rock.col = &circle;
            rock.rockNum = d.rockNum;
            break;
        }
        case PlaceableKind::Mound: {
            auto& mound = Placeable<Mound3Layers>(root, d);
            engine::Ref<engine::SpriteRenderer>* layers[] = {&mound.layer1, &mound.layer2, &mound.layer3};
            // Sprites past the third are ignored, and with fewer the remaining references stay
            // empty, which Mound3Layers checks for. Draw orders rise 1, 2, 3 from the bottom layer
            // up.
            for (size_t i = 0; i < d.sprites.size() && i < 3; ++i)
                *layers[i] = &Sprite(Part(root, "Layer"), d.sprites[i], kFlatOrder + int(i));
            break;
        }
        case PlaceableKind::Puddle: {
            auto& puddle = Placeable<Puddle>(root, d);
            puddle.puddleSprite = &Sprite(root, d.sprites[0], kFlatOrder);
            // Water has a layer to itself, unlike oil, which shares the track trigger layer with
            // plates and signs.
            Trigger(root, d.size, engine::LayerMask::NameToLayer("Water"));
            break;
        }
        case PlaceableKind::Oil:
            Placeable<TrackPlaceableObject>(root, d);
            Sprite(root, d.sprites[0], kFlatOrder);
            Trigger(root, d.size, TrackTriggersLayer());
            break;
        case PlaceableKind::Ramp:
            Placeable<TrackPlaceableObject>(root, d);
            BuildRamp(root, d);
            break;
        case PlaceableKind::Wreck:
            Placeable<TrackPlaceableObject>(root, d);
            Sprite(root, d.sprites[0], kStandingOrder);
            // Solid, not a trigger, so a car runs into it instead of driving through.
            root.AddComponent<engine::BoxCollider2D>().SetSize(d.size);
            break;
        case PlaceableKind::BoostPlate:
        case PlaceableKind::HealthPlate:
            Placeable<TrackPlaceableObject>(root, d);
            Sprite(root, d.sprites[0], kFlatOrder);
            Trigger(root, d.size, TrackTriggersLayer());
            // Both plates are built alike and differ only in this flag, as do the two signs below.
            root.AddComponent<BoostPlate>().isHealthPlate = d.kind == PlaceableKind::HealthPlate;
            break;
        case PlaceableKind::CoinSign:
        case PlaceableKind::NitroSign:
            Placeable<TrackPlaceableObject>(root, d);
            Sprite(root, d.sprites[0], kStandingOrder);
            Trigger(root, d.size, TrackTriggersLayer());
            root.AddComponent<CoinSign>().isNitroSign = d.kind == PlaceableKind::NitroSign;
            break;
        case PlaceableKind::Checkpoint:
            Placeable<TrackPlaceableObject>(root, d);
            BuildCheckpoint(root, d);
            break;
        case PlaceableKind::Barrels:
            Placeable<TrackPlaceableObject>(root, d);
            BuildBarrels(root, d);
            break;
    }
    if (obstacleOnRoot) AddObstacle(root, *d.trackObstacle);
}

void PlaceableTemplates::Register() {
    auto add = [](const std::string& name, auto data) {
        // Makes repeated calls harmless and lets the first holder of a name keep it, so a
        // placeable object wins over an obstacle of the same name.
        if (engine::Templates::Exists(name)) return;
        // Captured by value, since the parameter is gone once add returns while the stored builder
        // still needs the data.
        engine::Templates::Register(name, [data](GameObject& root) { Build(root, *data); });
    };
    const GameData& gameData = MasterManager::GameData();
    for (const auto& name : gameData.placeableObjects) add(name, engine::Assets::Load<TrackPlaceableObjectData>(name));
    for (const auto& ref : gameData.obstacles) add(ref.path(), engine::Assets::Load<PlaceableObstacle>(ref.path()));
    if (!engine::Templates::Exists(kBarrelExplosion)) engine::Templates::Register(kBarrelExplosion, BuildExplosion);
}

} // namespace Korvella::Core
