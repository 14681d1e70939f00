/*
 * The slow path behind Instance(): the old registry is dropped before the load, so a failed load
 * leaves nothing kept and the next call tries again.
 */
#include "game/core/MasterManager.h"

#include "engine/core/Log.h"

namespace Korvella::Core {

const MasterManager& MasterManager::Reload() {
    try {
        kept_.reset();
        kept_ = engine::Assets::Load<MasterManager>("MasterManager");
        keptGeneration_ = engine::Assets::Generation();
        return *kept_;
    } catch (const engine::AssetError& e) {
        engine::Log::Error(std::string("No instance: ") + e.what());
        throw;
    }
}

} // namespace Korvella::Core
