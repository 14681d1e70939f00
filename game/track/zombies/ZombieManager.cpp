/*
 * Hands out zombies from two fixed pools, either at once through PlaceZombie or, after Init, as
 * the player comes near the queued positions. Zombies are not handed back: each clears its own
 * `inUse` when its use ends, and GetZombie searches for one that is free.
 */
#include "game/track/zombies/ZombieManager.h"

#include "game/core/dev/GameTests.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/race/Car.h"
#include "game/race/TrackManager.h"

namespace Korvella::Core {

void ZombieManager::Awake() {
    instance = this;
    // The pools belong to the scene; outside zombie mode they are not made at all.
    if (GameTests::Switches().zombieMode && standardZombiePool.empty() && boomerZombiePool.empty()) MakePool();
}

void ZombieManager::OnDestroy() {
    // A manager that has already been replaced must not clear its successor's reference.
    if (instance == this) instance.reset();
}

void ZombieManager::Init() {
    if (!GameTests::Switches().zombieMode) return;
    zombiePositions.clear();
    index = 0;
    inited = true;
}

void ZombieManager::PlaceZombie(glm::vec2 position) {
    Zombie* zombie = nullptr;
    if (GetZombie(ZombieType::Standard, zombie)) zombie->StartUse(position);
}

bool ZombieManager::GetZombie(ZombieType zombieType, Zombie*& zombie) {
    std::vector<engine::Ref<Zombie>>* pool = nullptr;
    switch (zombieType) {
    case ZombieType::Standard: pool = &standardZombiePool; break;
    case ZombieType::Boomer: pool = &boomerZombiePool; break;
    default: throw ArgumentOutOfRangeError("zombieType");
    }
    // Finding a zombie does not reserve it: it counts as free until StartUse, so two searches in a
    // row return the same one. Destroyed zombies are passed over.
    for (auto& ref : *pool) {
        Zombie* candidate = ref.lock();
        if (!candidate || candidate->inUse) continue;
        zombie = candidate;
        return true;
    }
    zombie = nullptr;
    return false;
}

void ZombieManager::RenderZombie(const ZombiePosition& position) {
    Zombie* zombie = nullptr;
    if (GetZombie(position.zombieType, zombie)) zombie->StartUse(position.pos);
}

int ZombieManager::SortByY(const ZombiePosition& a, const ZombiePosition& b) {
    return a.pos.y < b.pos.y ? -1 : a.pos.y > b.pos.y ? 1 : 0;
}

void ZombieManager::MakePool() {
    for (auto* pool : {&standardZombiePool, &boomerZombiePool}) {
        for (auto& ref : *pool)
            if (Zombie* zombie = ref.lock()) engine::GameObject::DestroyImmediate(&zombie->gameObject());
        pool->clear();
    }
    engine::Transform* parent = _transform.lock();
    if (!parent) parent = &transform();
    auto fill = [parent](std::vector<engine::Ref<Zombie>>& pool, const engine::Template& made, int32_t count,
                         const char* name) {
        for (int32_t i = 0; i < count; ++i) {
            Zombie* zombie = engine::GameObject::Instantiate(made, parent, name).GetComponent<Zombie>();
            if (!zombie) continue;
            // Puts the new zombie into its pooled state, parked with collider and animator off,
            // before it can be found.
            zombie->EndUse();
            pool.emplace_back(zombie);
        }
    };
    fill(standardZombiePool, standardZombie, standardZombieCount, "Zombie");
    fill(boomerZombiePool, boomerZombie, boomerZombieCount, "Boomer");
}

void ZombieManager::Update() {
    if (!inited || zombiePositions.empty()) return;
    auto* manager = TrackManager::instance.lock();
    Car* player = manager ? manager->player : nullptr;
    if (!player) return;
    for (ZombiePosition& entry : zombiePositions) {
        if (entry.rendered) continue;
        // With renderAhead at 10 and the player at y 25, an entry at 34 starts and one at 35 still
        // waits, as does everything behind it.
        if (player->position.y + renderAhead <= entry.pos.y) break;   // the queue is in ascending y
        // Marked before the pool is asked, so an entry that finds no free zombie is dropped and
        // not tried again.
        entry.rendered = true;
        RenderZombie(entry);
    }
}

} // namespace Korvella::Core
