/*
 * Builds a fixed stock of switched-off copies under this object and lends them out by kind. The
 * first enable runs CreatePools, which has CreateCopies fill spawnedPool and then groups those
 * references into pool. GetFromPool searches there and marks its pick with inUse, which keeps the
 * copy out of later searches until it is cleared.
 */
#include "game/core/pools/PoolManager.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/track/CurveTrackCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

#include <stdexcept>
#include <string>

namespace Korvella::Core {

void PoolManager::Awake() { instance = this; }

void PoolManager::OnDestroy() {
    // A later manager may have taken over instance; its reference must survive this one's end.
    if (instance == this) instance.reset();
}

void PoolManager::OnEnable() {
    if (created_) return;
    created_ = true;
    CreatePools();
}

bool PoolManager::GetFromPool(PoolId id, PooledObject*& obj) {
    obj = nullptr;
    auto kind = pool.find(id);
    if (kind == pool.end())
        throw ArgumentOutOfRangeError("poolId", "there is no pool of " + std::string(ToString(id)));
    for (auto& ref : kind->second) {
        PooledObject* copy = ref.lock();
        // A reference whose copy was destroyed locks to null and is passed over.
        if (!copy || copy->inUse) continue;
        copy->inUse = true;
        if (!copy->gameObject().activeSelf()) copy->gameObject().SetActive(true);
        obj = copy;
        return true;
    }
    return false;
}

void PoolManager::CreatePools() {
    for (auto& ref : spawnedPool)
        if (auto* copy = ref.lock()) engine::GameObject::DestroyImmediate(&copy->gameObject());
    spawnedPool.clear();
    pool.clear();

    if (auto* creator = curveTrackCreator.lock()) {
        if (!creator->data)
            throw std::logic_error("PoolManager: the track creator has no world data yet; "
                                   "it must be woken before the pool manager");
        for (const PooledObjectData& data : creator->data->pools) CreateCopies(data);
    }
    if (!globalPools.empty())
        for (const PooledObjectData& data : globalPools->pools) CreateCopies(data);

    // Grouped by the copy's own poolId, not data.id. A kind that ends up with no copies gets no
    // entry, so GetFromPool throws for it instead of returning false.
    for (auto& ref : spawnedPool)
        if (auto* copy = ref.lock()) pool[copy->poolId].push_back(ref);
}

void PoolManager::CreateCopies(const PooledObjectData& data) {
    engine::Template build;
    try {
        build = engine::Templates::Get(data.obj);
    } catch (const engine::TemplateNotFoundError&) {
        throw engine::AssetError("pool of " + std::string(ToString(data.id)) + ": no template named \"" + data.obj + "\"");
    }
    for (int i = 0; i < data.poolSize; ++i) {
        engine::GameObject& object = engine::GameObject::Instantiate(build, &transform(), data.obj);
        auto* copy = object.GetComponent<PooledObject>();
        if (!copy) {
            // Not yet listed in spawnedPool, so no later CreatePools would clean it up.
            engine::GameObject::DestroyImmediate(&object);
            throw engine::AssetError("pool of " + std::string(ToString(data.id)) + ": template \"" + data.obj +
                                     "\" has no PooledObject on its root");
        }
        object.SetActive(false);
        spawnedPool.emplace_back(copy);
    }
}

} // namespace Korvella::Core
