#pragma once
// Makes every pooled track object when the race scene starts and lends them out by kind.
// Pools never grow: when every copy of a kind is in use, a request gets nothing and the
// caller goes without.
//
//   PooledObject* coin = nullptr;
//   if (PoolManager::instance->GetFromPool(PoolId::Coin, coin)) {
//       coin->transform().SetPosition({x, y, 0});
//       coin->chunkID = chunk;
//       coin->SetColor(theme);
//   }
//   ...
//   coin->PutBackInPool();   // when the chunk is switched off
//
// Order of draws from RNG. A copy built from a template whose root is active wakes at once,
// and the kinds that pick a sprite when their object is activated (trees, bushes,
// spectators) draw from the seeded source then; GetFromPool draws again when it activates a
// copy that is still switched off. In the race scene the order is fixed as: the track
// creator seeds RNG when it wakes; this manager builds its pools when it is first enabled,
// in the same wake pass (the scene builds the creator's object before this one, which is
// also what gives this manager the world's pool list); the track is built in the creator's
// Start, in the next frame pass; the chunks then take their copies. Templates whose root is
// built inactive make no draws while the pools are built.
#include "game/core/pools/PoolId.h"
#include "game/core/pools/PooledObject.h"
#include "game/core/pools/PooledObjects.h"

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <map>
#include <vector>

namespace Korvella::Core {

class CurveTrackCreator;

class PoolManager : public engine::Behaviour {
public:
    static inline engine::Ref<PoolManager> instance;   // set when created; no duplicate check

    engine::Ref<CurveTrackCreator> curveTrackCreator;   // its data asset's pools are the world's own
    engine::AssetRef<PooledObjects> globalPools;        // the pools common to all worlds (none when empty)
    std::vector<engine::Ref<PooledObject>> spawnedPool;   // every copy, in creation order
    std::map<PoolId, std::vector<engine::Ref<PooledObject>>> pool;   // the copies by kind, in creation order

    // The first copy of that kind, in creation order, that is not in use: marks it in use,
    // switches its object on if it is off and returns true. False and null when every copy
    // is in use. A kind with no pool at all is an ArgumentOutOfRangeError ("poolId").
    bool GetFromPool(PoolId id, PooledObject*& obj);

    // Destroys the copies made before, then makes poolSize copies of each template of the
    // world's list followed by the global list, under this object and switched off, and
    // sorts them into `pool` by the template's own kind. A missing template, or one without a
    // PooledObject on its root, is an AssetError naming it.
    void CreatePools();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CreateCopies(const PooledObjectData& data);
    bool created_ = false;
};

} // namespace Korvella::Core
