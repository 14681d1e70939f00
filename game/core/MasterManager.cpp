#include "game/core/MasterManager.h"

#include "engine/core/Log.h"

namespace Korvella::Core {

const MasterManager& MasterManager::Instance() {
    try {
        return *engine::Assets::Load<MasterManager>("MasterManager");
    } catch (const engine::AssetError& e) {
        engine::Log::Error(std::string("No instance: ") + e.what());
        throw;
    }
}

} // namespace Korvella::Core
