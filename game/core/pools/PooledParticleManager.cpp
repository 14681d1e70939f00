/*
 * Keeps a fixed set of effect copies per kind and plays an idle one on request. LoadConfig reads
 * the authored entries and registers their templates; the first enable runs CreatePools, which
 * instantiates what config lists, so config must be filled and its templates registered before
 * that enable. DoParticle afterwards only searches the lists.
 */
#include "game/core/pools/PooledParticleManager.h"

#include "game/core/pools/ParticleEffectData.h"
#include "game/core/pools/PooledParticles.h"
#include "game/core/util/ArgumentOutOfRangeError.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

#include <stdexcept>
#include <string>

namespace Korvella::Core {

void PooledParticleManager::Awake() { instance = this; }

void PooledParticleManager::OnDestroy() {
    // Leaves instance alone if a newer manager has already replaced this one.
    if (instance == this) instance.reset();
}

void PooledParticleManager::OnEnable() {
    if (created_) return;
    created_ = true;
    CreatePools();
}

void PooledParticleManager::DoParticle(ParticleType type, glm::vec2 position) {
    auto kind = particles.find(type);
    if (kind == particles.end())
        throw ArgumentOutOfRangeError("particleType", "there is no pool of " + std::string(ToString(type)));
    for (auto& ref : kind->second) {
        PooledParticle* effect = ref.lock();
        // The effect clears inUse itself when its burst stops, so callers have nothing to hand
        // back.
        if (!effect || effect->inUse) continue;
        effect->Use(position);
        return;
    }
}

void PooledParticleManager::CreatePools() {
    for (const PooledParticleConfig& entry : config) {
        std::string kindName(ToString(entry.particleType));
        // Checked before operator[] below, which would itself insert the key. Configs read through
        // PooledParticles already have one entry per kind; this covers a config filled another
        // way.
        if (particles.contains(entry.particleType))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + kindName);
        auto& list = particles[entry.particleType];
        engine::Template build;
        try {
            build = engine::Templates::Get(entry.obj);
        } catch (const engine::TemplateNotFoundError&) {
            throw engine::AssetError("particles of " + kindName + ": no template named \"" + entry.obj + "\"");
        }
        for (int i = 0; i < entry.amountToPool; ++i) {
            engine::GameObject& object = engine::GameObject::Instantiate(build, &transform(), entry.obj);
            auto* effect = object.GetComponent<PooledParticle>();
            if (!effect) {
                engine::GameObject::DestroyImmediate(&object);
                throw engine::AssetError("particles of " + kindName + ": template \"" + entry.obj +
                                         "\" has no PooledParticle on its root");
            }
            list.emplace_back(effect);
            effect->PutBack();
        }
    }
}

std::vector<PooledParticleConfig> PooledParticleManager::LoadConfig(const std::string& assetPath) {
    auto content = engine::Assets::Load<PooledParticles>(assetPath);
    for (const PooledParticleConfig& entry : content->particles) {
        // An existing template wins, which also keeps two kinds that share one effect from
        // registering it twice.
        if (engine::Templates::Exists(entry.obj)) continue;
        auto look = engine::Assets::Load<ParticleEffectData>(entry.obj);
        // look is captured by value because the builder can run after this loop's local is gone.
        engine::Templates::Register(entry.obj, [look](engine::GameObject& root) { PooledParticle::Build(root, *look); });
    }
    return content->particles;
}

} // namespace Korvella::Core
