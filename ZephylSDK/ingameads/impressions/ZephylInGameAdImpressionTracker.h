#pragma once
// Measures the impressions of one ad surface. Configured with the creative that shows first,
// it reports its load impressions; then after every rendered frame it checks whether the
// surface was seen well enough by one of the impression cameras (ZephylInGameAds):
//  - its renderer's bounds are inside the camera's frustum;
//  - the camera looks at a flagged side of the surface's box from the front, within the
//    maximum angle (when that limit is on) and the maximum distance (when that one is on);
//  - that side covers at least the minimum share of the screen (inside the camera's rect).
// While that holds it measures a screen-time interval, cut at 30 seconds; finished intervals
// and loads go through the facade into the pending impression events.
//
// The interval's start is the wall clock (UTC); its length comes from the frame's real-time
// clock, which never jumps.
#include "ZephylSDK/core/records/ZephylInGameAdAssetData.h"
#include "ZephylSDK/core/records/ZephylInGameAdImpressionTrackerSettings.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Clock.h"
#include "engine/render/Bounds.h"

#include "engine/core/Math.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine { class Camera; }

namespace QuillfenZephylSDK {

class ZephylInGameAd;


class ZephylInGameAdImpressionTracker final : public engine::Behaviour {
public:
    using ZephylInGameAdImpressionCallbackEvent = engine::Event<const std::shared_ptr<ZephylInGameAdAssetData>&>;
    using Settings = ZephylInGameAdImpressionTrackerSettings;   // the five thresholds, set by the backend

    static constexpr double ScreenTimeCutoffSeconds = 30;
    static constexpr double DefaultScreenTimeImpressionMinScreenArea = 0.03;
    static constexpr bool DefaultScreenTimeImpressionMaxDistanceEnabled = false;
    static constexpr float DefaultScreenTimeImpressionMaxDistance = 100;
    static constexpr bool DefaultScreenTimeImpressionMaxAngleEnabled = true;
    static constexpr float DefaultScreenTimeImpressionMaxAngle = 55;
    static inline int ActiveTrackerCount = 0;
    // Measures every impression camera and every side, and draws the measured boxes over the
    // frame: all flagged sides as outlines, the sides that counted filled.
    static inline bool GlobalDebugVisualizeImpressions = false;
    static inline engine::Color DebugSolidSidesColor{0, 1, 0, 0.5f};
    static inline engine::Color DebugWireframeSidesColor{1, 1, 1, 1};

    struct AreaAndAngle {
        double Area = 0;   // share of the screen
        float Angle = 0;   // degrees
    };
    // What one camera measured of the surface in the last frame (with the debug switch on).
    struct DebugImpressionData {
        engine::Ref<engine::Camera> Camera;
        std::array<glm::vec3, 8> WorldCorners{};
        int ApproximateCubeSideFlags = 0;
        int ImpressionSideFlags = 0;   // the sides that counted
        std::array<AreaAndAngle, 6> ScreenAreasAndAngles{};
        float Distance = 0;
    };
    const std::vector<DebugImpressionData>& GetDebugImpressionData() const { return _debugImpressionData; }
    static inline ZephylInGameAdImpressionTrackerLogFlags GlobalLogFlags = ZephylInGameAdImpressionTrackerLogFlags::None;

    ZephylInGameAdImpressionCallbackEvent& OnLoadImpressionTriggered() { return _onLoadImpressionTriggered; }
    ZephylInGameAdImpressionCallbackEvent& OnStartScreenTimeImpression() { return _onStartScreenTimeImpression; }
    ZephylInGameAdImpressionCallbackEvent& OnEndScreenTimeImpression() { return _onEndScreenTimeImpression; }

    // A null ad raises ZephylArgumentNullError("ad").
    void Configure(ZephylInGameAd* ad, const ZephylInGameAds::TexturesPtr& adTextures, int surfaceIndex,
                   const std::shared_ptr<ZephylInGameAdAssetData>& activeAdAsset, bool transitionsEnabled);
    void Release();
    // The creative showing now (null during a transition); a change ends a running interval.
    void UpdateActiveAdAsset(const std::shared_ptr<ZephylInGameAdAssetData>& asset);
    void StartScreenTimeImpressionHandling() { StartOnEndOfFramesRoutine(); }
    void StopScreenTimeImpressionHandling(bool lastWritesEventsToDisk) { StopOnEndOfFramesRoutine(lastWritesEventsToDisk); }

    bool IsScreenTimeImpressionActive() const { return _screenTimeImpressionStartTime.has_value(); }
    const std::shared_ptr<ZephylInGameAdAssetData>& ActiveAdAsset() const { return _activeAdAsset; }
    const std::optional<engine::DateTime>& ScreenTimeImpressionStartTime() const { return _screenTimeImpressionStartTime; }
    const std::string& sceneObjectName() const { return _sceneObjectName; }

    // This frame's check over the impression cameras that were rendered.
    bool ValidateScreenTimeImpressionForFrame();
    // The check for one camera (public for tests); with `debug`, every side is measured and
    // the result appended to it.
    bool ValidateScreenTimeImpressionForCamera(const engine::Camera& camera, std::vector<DebugImpressionData>* debug = nullptr);
    // The sides that the camera sees from the front (bits removed for sides seen from behind).
    static int StripIncorrectViewDirectionSideFlags(int flags, glm::vec3 cameraLocal, const std::array<glm::vec3, 8>& localCorners);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    struct Dependencies {
        std::string UserId;
        bool Valid = false;
    };
    Dependencies GetImpressionDependencies() const;
    void TriggerLoadImpressions(bool triggerForAllAssetsInSurface);
    void StartOnEndOfFramesRoutine();
    void StopOnEndOfFramesRoutine(bool lastWritesEventsToDisk);
    engine::Routine OnEndOfFrames();
    void HandleFrame();
    void StartScreenTimeImpression();
    void EndScreenTimeImpression();
    double ElapsedSeconds() const;

    ZephylInGameAdImpressionCallbackEvent _onLoadImpressionTriggered, _onStartScreenTimeImpression, _onEndScreenTimeImpression;
    engine::Ref<ZephylInGameAd> _ad;
    ZephylInGameAds::TexturesPtr _adTextures;
    int _surfaceIndex = 0;
    std::string _sceneObjectName;
    std::shared_ptr<ZephylInGameAdAssetData> _activeAdAsset;
    std::optional<engine::DateTime> _screenTimeImpressionStartTime;
    double _stopwatchStart = 0;   // Time::realtimeSinceStartup at the start
    engine::RoutineHandle _onEndOfFramesRoutine;
    bool _routineRunning = false;
    std::vector<DebugImpressionData> _debugImpressionData;
};

} // namespace QuillfenZephylSDK
