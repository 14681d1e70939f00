#pragma once
// Zombie mode's manager in the race scene: two fixed pools of zombies (standard and boomer,
// made with MakePool when it wakes in zombie mode) and the zombies started at the track's coin
// spots. Outside zombie mode it makes no zombie, Init does nothing and no zombie is started by it.
//
//   ZombieManager::instance->PlaceZombie(coinSpot);   // a free standard zombie starts there
#include "game/track/zombies/Zombie.h"
#include "game/track/zombies/ZombiePosition.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace Korvella::Core {

class CurveTrackCreator;

class ZombieManager : public engine::Behaviour {
public:
    static inline engine::Ref<ZombieManager> instance;   // set when it wakes

    engine::Ref<CurveTrackCreator> trackCreator;
    engine::Template standardZombie = &Zombie::BuildStandard;
    engine::Template boomerZombie = &Zombie::BuildBoomer;
    engine::Ref<engine::Transform> _transform;            // this object's own when not set
    int32_t standardZombieCount = 80;
    int32_t boomerZombieCount = 5;
    float renderAhead = 10;                               // a queued zombie starts this far ahead of the player
    std::vector<ZombiePosition> zombiePositions;          // queued, in ascending y
    std::vector<engine::Ref<Zombie>> standardZombiePool, boomerZombiePool;
    bool inited = false;
    int32_t index = 0;

    // The track generator's call once the road exists; only in zombie mode it empties the
    // queue and switches the queue's walk on.
    void Init();
    // A free standard zombie starts at the spot; none free leaves it empty.
    void PlaceZombie(glm::vec2 position);
    // The first zombie of that type's pool, in pool order, that is not in use; false when all
    // are. A type other than the two is an ArgumentOutOfRangeError naming "zombieType".
    bool GetZombie(ZombieType zombieType, Zombie*& zombie);
    void RenderZombie(const ZombiePosition& position);
    // Orders queue entries by y, ascending (negative, zero or positive).
    static int SortByY(const ZombiePosition& a, const ZombiePosition& b);
    // Destroys both pools' zombies and makes them again from the templates, each ended.
    void MakePool();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Korvella::Core
