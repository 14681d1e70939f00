/*
 * Front end for collision settings and world queries. Queries look up the current world and report
 * nothing found when there is none; otherwise they turn their arguments into Box2D shapes and hand
 * them on with the layer mask. The layer matrix is static, so it can be set up before a world
 * exists.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Layers outside 0..31 are ignored here, whereas LayersCollide wraps them with & 31.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    // Ignoring layers 3 and 5 clears bit 5 of entry 3 and bit 3 of entry 5. LayersCollide reads
    // just one entry, so both must change for the answer not to depend on argument order.
    auto set = [&](int a, int b) {
        if (ignore) layerCollisionMatrix[size_t(a)] &= ~(1u << b);
        else layerCollisionMatrix[size_t(a)] |= 1u << b;
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Comes after both entries are written, so the world never refilters against a half-changed
    // pair.
    if (auto* world = PhysicsWorld::Find()) world->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) { return !LayersCollide(layer1, layer2); }

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) { PhysicsWorld::Instance().SetIgnoreCollision(a, b, ignore); }

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    auto* world = PhysicsWorld::Find();
    return world && world->IgnoresCollision(a, b);
}

int Physics2D::OverlapCircle(glm::vec2 point, float radius, std::span<Collider2D*> results, int layerMask) {
    auto* world = PhysicsWorld::Find();
    // Written as a negated test so that a NaN radius is refused along with negative ones; zero is
    // allowed.
    if (!world || !(radius >= 0)) return 0;
    b2CircleShape shape;
    shape.m_radius = radius;
    return world->Overlap(shape, b2Transform(b2Vec2(point.x, point.y), b2Rot(0)), layerMask, results);
}

int Physics2D::OverlapBox(glm::vec2 point, glm::vec2 size, float angle, std::span<Collider2D*> results, int layerMask) {
    auto* world = PhysicsWorld::Find();
    if (!world) return 0;
    // SetAsBox takes half extents. The floor of b2_linearSlop keeps a zero or very thin size from
    // making a polygon without area, and abs lets a negative size work like a positive one.
    glm::vec2 half = glm::max(glm::abs(size) * 0.5f, glm::vec2(b2_linearSlop));
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y);
    // The angle arrives in degrees, while b2Rot takes radians.
    return world->Overlap(shape, b2Transform(b2Vec2(point.x, point.y), b2Rot(angle * Mathf::Deg2Rad)), layerMask, results);
}

int Physics2D::OverlapPoint(glm::vec2 point, std::span<Collider2D*> results, int layerMask) {
    auto* world = PhysicsWorld::Find();
    return world ? world->OverlapPoint(point, layerMask, results) : 0;
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 point, float radius, int layerMask) {
    // One slot caps the search at a single result, which is the first found and not necessarily
    // the nearest.
    Collider2D* one[1] = {nullptr};
    return OverlapCircle(point, radius, one, layerMask) ? one[0] : nullptr;
}

Collider2D* Physics2D::OverlapBox(glm::vec2 point, glm::vec2 size, float angle, int layerMask) {
    Collider2D* one[1] = {nullptr};
    return OverlapBox(point, size, angle, one, layerMask) ? one[0] : nullptr;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, int layerMask) {
    Collider2D* one[1] = {nullptr};
    return OverlapPoint(point, one, layerMask) ? one[0] : nullptr;
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    auto* world = PhysicsWorld::Find();
    return world ? world->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

} // namespace engine
