/*
 * Carries one in-game ads answer: the textures, the ids that came with them and the limits for
 * counting screen time. It is a plain value holder that stores what it is given without checking
 * ranges. Copies of a result share the same texture objects, since the list holds shared pointers.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoData.h"

#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

// What RequestInGameAds answers: the ad textures with the impression thresholds to use.
class ZephylAPIRequestInGameAdsResult {
public:
    // Leaves both ids null, the list empty and both optional limits switched off.
    ZephylAPIRequestInGameAdsResult() = default;
    ZephylAPIRequestInGameAdsResult(ZephylText userId, ZephylText sessionId,
                                    std::vector<std::shared_ptr<ZephylInGameAdTextureInfoData>> textureInfos,
                                    double screenTimeImpressionMinScreenArea, bool screenTimeImpressionMaxDistanceEnabled,
                                    float screenTimeImpressionMaxDistance, bool screenTimeImpressionMaxAngleEnabled,
                                    float screenTimeImpressionMaxAngle)
        : UserId(std::move(userId)), SessionId(std::move(sessionId)), TextureInfos(std::move(textureInfos)),
          ScreenTimeImpressionMinScreenArea(screenTimeImpressionMinScreenArea),
          ScreenTimeImpressionMaxDistanceEnabled(screenTimeImpressionMaxDistanceEnabled),
          ScreenTimeImpressionMaxDistance(screenTimeImpressionMaxDistance),
          ScreenTimeImpressionMaxAngleEnabled(screenTimeImpressionMaxAngleEnabled),
          ScreenTimeImpressionMaxAngle(screenTimeImpressionMaxAngle) {}

    ZephylText UserId;
    ZephylText SessionId;
    std::vector<std::shared_ptr<ZephylInGameAdTextureInfoData>> TextureInfos;
    double ScreenTimeImpressionMinScreenArea = 0;   // share of the screen, 0.03 = 3 %
    // The flag decides whether the distance below applies, so a distance of 0 does not by itself
    // mean "no limit". The angle pair works the same way.
    bool ScreenTimeImpressionMaxDistanceEnabled = false;
    float ScreenTimeImpressionMaxDistance = 0;      // scene units
    bool ScreenTimeImpressionMaxAngleEnabled = false;
    float ScreenTimeImpressionMaxAngle = 0;         // degrees
};

} // namespace QuillfenZephylSDK
