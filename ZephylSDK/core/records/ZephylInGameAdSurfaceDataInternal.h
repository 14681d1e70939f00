#pragma once
#include "ZephylSDK/core/records/ZephylInGameAdSurfaceData.h"
#include "ZephylSDK/core/records/ZephylInGameAdType.h"
#include "ZephylSDK/core/records/ZephylJson.h"

#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylInGameAdSurfaceDataInternal final : public ZephylInGameAdSurfaceData {
public:
    // The click links of generated test creatives (settings), alternating by creative index.
    static inline std::vector<std::string> TestClickUrls{"https://www.example.com/", "https://social.example.com/"};

    // A JSON null raises ZephylArgumentNullError("json").
    ZephylInGameAdSurfaceDataInternal(const ZephylText& sessionId, const ZephylJson& json, ZephylInGameAdType adType);

    // Two to four test creatives of the given size, with random display durations of 3 to 10 s.
    static std::vector<std::shared_ptr<ZephylInGameAdAssetData>> CreateTestAssets(const ZephylText& sessionId, int width,
                                                                                   int height);
};

} // namespace QuillfenZephylSDK
