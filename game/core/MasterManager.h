#pragma once
// The registry through which every part finds the authored data: the asset "MasterManager"
// names the game data, the level list and the rest; each property goes through it.
#include "engine/core/Assets.h"
#include "game/core/audio/AudioReferences.h"
#include "game/core/GameConfig.h"
#include "game/core/data/GameData.h"
#include "game/race/NitroChargers.h"
#include "game/track/Levels.h"

namespace Korvella::Core {

class MasterManager {
public:
    engine::AssetRef<Korvella::Core::GameData> gameData;
    engine::AssetRef<Korvella::Core::AudioReferences> audioReferences;
    engine::AssetRef<Korvella::Core::Levels> levels;
    engine::AssetRef<Korvella::Core::GameConfig> gameConfig;
    engine::AssetRef<Korvella::Core::EventList> eventList;
    engine::AssetRef<Korvella::Core::NitroChargers> nitroChargers;

    // The one registry asset, loaded on first use and kept until the assets are cleared or
    // their folder changes (then loaded again on the next call). A missing asset logs
    // "No instance" and throws, as nothing can be reached without it.
    static const MasterManager& Instance() {
        if (kept_ && keptGeneration_ == engine::Assets::Generation()) return *kept_;
        return Reload();
    }

    static const Korvella::Core::GameData& GameData() { return Instance().gameData.Get(); }
    static const Korvella::Core::AudioReferences& AudioReferences() { return Instance().audioReferences.Get(); }
    static const Korvella::Core::Levels& Levels() { return Instance().levels.Get(); }
    static const Korvella::Core::GameConfig& GameConfig() { return Instance().gameConfig.Get(); }
    static const Korvella::Core::EventList& EventList() { return Instance().eventList.Get(); }
    static const Korvella::Core::NitroChargers& NitroChargers() { return Instance().nitroChargers.Get(); }

    void Read(engine::AssetReader& r) {
        r("GameData", gameData);
        r("AudioReferences", audioReferences);
        r("Levels", levels);
        r("GameConfig", gameConfig);
        r("EventList", eventList);
        r("NitroChargers", nitroChargers);
    }

private:
    // Every part asks for the registry many times a frame: the asset found by its path is kept
    // with the assets' generation it was loaded under.
    static const MasterManager& Reload();
    static inline std::shared_ptr<const MasterManager> kept_;
    static inline uint64_t keptGeneration_ = 0;
};

} // namespace Korvella::Core
