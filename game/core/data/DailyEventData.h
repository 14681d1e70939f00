#pragma once
// An authored race-event asset: one DailyEvent under "data".
#include "game/core/data/DailyEvent.h"

#include "engine/core/Assets.h"

#include <string>

namespace Korvella::Core {

struct DailyEventData {
    DailyEvent data;

    void Save() {}   // authoring only; nothing to do at run time
    void Read(engine::AssetReader& r) { r("data", data); }
};

// The asset's name: the last part of its path ("Events List/000 - Starting Rally" gives
// "000 - Starting Rally").
inline std::string AssetName(const std::string& assetPath) {
    auto slash = assetPath.find_last_of('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

} // namespace Korvella::Core
