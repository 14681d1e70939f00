/*
 * Decides from camera and box geometry whether one ad surface is seen, and pushes its load
 * impressions and screen-time intervals to the facade. Configure stores the creative, its textures
 * and its scene path and starts a routine that calls HandleFrame at the end of each frame.
 * HandleFrame asks the visibility checks and opens or closes a single interval. Closing reads the
 * stored fields, so the code closes the interval before it replaces or clears them. The frame's
 * camera planes and ActiveTrackerCount are shared between trackers.
 */
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionTracker.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/records/ZephylInGameAdAssetDataInternal.h"
#include "ZephylSDK/core/util/DateTimeUtils.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/util/SceneObjectUtils.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionDebugDrawing.h"
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAd.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QuillfenZephylSDK {

namespace {

constexpr const char* Tag = "ZephylInGameAdImpressionTracker";
using Flags = ZephylInGameAdImpressionTrackerLogFlags;

// The cameras rendered this frame with their frustum planes, worked out once a frame for
// every tracker.
struct FrameCameras {
    // Starts at the largest value, so the first call finds a mismatch and fills the lists.
    uint64_t frame = ~uint64_t(0);
    std::vector<const engine::Camera*> cameras;
    // Runs parallel to cameras: planes[i] belongs to cameras[i], so both lists must be filled in
    // the same order.
    std::vector<std::array<engine::Plane, 6>> planes;
};
FrameCameras& FrameRenderingCameras() {
    static FrameCameras frame;
    static const std::vector<engine::Camera*> none;
    auto* render = engine::RenderSystem::Find();
    const auto& rendered = render ? render->renderedCameras() : none;
    // The frame number alone is not enough, since the rendered list can differ between two calls
    // in one frame. The size is compared first so that std::equal does not read past the end of
    // the cached list.
    const bool same = frame.cameras.size() == rendered.size() && std::equal(rendered.begin(), rendered.end(), frame.cameras.begin());
    if (frame.frame != engine::Time::frameCount || !same) {
        frame.frame = engine::Time::frameCount;
        frame.cameras.assign(rendered.begin(), rendered.end());
        frame.planes.clear();
        for (auto* camera : rendered) frame.planes.push_back(camera->CalculateFrustumPlanes());
    }
    return frame;
}

// A vector of almost no length gives 0 degrees, which passes a maximum-angle test. The clamp
// matters because rounding can push the cosine just above 1, where acos returns NaN. For (1,0,0)
// and (1,1,0) the cosine is 1 / 1.414 = 0.707, which gives 45 degrees.
float AngleDegrees(glm::vec3 a, glm::vec3 b) {
    double la = glm::length(a), lb = glm::length(b);
    if (la * lb < 1e-15) return 0;
    double d = std::clamp(double(glm::dot(a, b)) / (la * lb), -1.0, 1.0);
    return float(std::acos(d) * 57.29578);
}

// Gives null for a null asset or one of another type; callers then push nothing to the facade.
const ZephylInGameAdAssetDataInternal* ServerAsset(const ZephylInGameAdAssetData* asset) {
    return dynamic_cast<const ZephylInGameAdAssetDataInternal*>(asset);
}

} // namespace

// Looked up anew for each report, so a changed user ID applies from the next push. Both warnings
// can appear in one call, and Valid needs the user ID and the facade together.
ZephylInGameAdImpressionTracker::Dependencies ZephylInGameAdImpressionTracker::GetImpressionDependencies() const {
    Dependencies d;
    d.UserId = TextOrEmpty(ZephylInGameAds::ImpressionUserId());
    if (d.UserId.empty()) engine::Log::Warning("Impression user ID not set. Have you set the user ID using ZephylInGameAds.SetImpressionUserId?");
    const bool facade = bool(ZephylConnectInternal::baseInstance);
    if (!facade) engine::Log::Warning("ZephylConnectInternal instance was not found.");
    d.Valid = !d.UserId.empty() && facade;
    return d;
}

void ZephylInGameAdImpressionTracker::Configure(ZephylInGameAd* ad, const ZephylInGameAds::TexturesPtr& adTextures, int surfaceIndex,
                                                const std::shared_ptr<ZephylInGameAdAssetData>& activeAdAsset, bool transitionsEnabled) {
    if (!ad) throw ZephylArgumentNullError("ad");
    // Must come before the fields are cleared, so that a running interval is reported with the
    // previous creative, surface and path.
    EndScreenTimeImpression();
    ZephylText previousTextureId = _adTextures && _adTextures->TextureInfo ? _adTextures->TextureInfo->textureId() : std::nullopt;
    const int previousSurfaceIndex = _surfaceIndex;
    const std::string previousPath = _sceneObjectName;
    auto previousAsset = _activeAdAsset;
    _ad.reset();
    _adTextures.reset();
    _surfaceIndex = 0;
    _sceneObjectName.clear();
    _activeAdAsset.reset();
    // Incomplete input leaves the tracker cleared. A routine that already runs goes on, but
    // HandleFrame does no measuring while the textures are null.
    if (!adTextures || !activeAdAsset || !adTextures->TextureInfo || !adTextures->TextureInfo->textureId()) return;
    _ad = engine::Ref<ZephylInGameAd>(ad);
    _adTextures = adTextures;
    _surfaceIndex = surfaceIndex;
    _sceneObjectName = SceneObjectUtils::GetSceneObjectPath(&gameObject());
    _activeAdAsset = activeAdAsset;
    // Load impressions are held back when texture, surface index, scene path and creative all
    // match the previous configuration. On a first call the previous texture ID is null, so the
    // loads are triggered.
    if (previousTextureId == adTextures->TextureInfo->textureId() && previousSurfaceIndex == surfaceIndex && previousPath == _sceneObjectName &&
        previousAsset && activeAdAsset->Matches(previousAsset.get())) {
        engine::Log::Info("Re-configured with same ads. Load impressions will not be triggered.");
    } else {
        TriggerLoadImpressions(transitionsEnabled);
    }
    // Reached with or without new loads. It does nothing if the routine is running or the object
    // is inactive; in the latter case OnEnable starts it later.
    StartOnEndOfFramesRoutine();
}

void ZephylInGameAdImpressionTracker::TriggerLoadImpressions(bool triggerForAllAssetsInSurface) {
    auto deps = GetImpressionDependencies();
    if (!deps.Valid || !_adTextures || !_adTextures->TexturesWithAssets) return;
    // TextureInfo is read without a check because Configure stores no textures that lack it.
    const auto& surfaces = _adTextures->TextureInfo->surfaces();
    if (_surfaceIndex < 0 || _surfaceIndex >= int(surfaces.size()) || !surfaces[size_t(_surfaceIndex)]) return;
    const auto& surface = *surfaces[size_t(_surfaceIndex)];
    const auto& assets = surface.assets();
    const auto& atlases = *_adTextures->TexturesWithAssets;
    // Asset i is paired with atlas i, so the shorter list sets the limit: 4 assets and 3 atlases
    // give 3 loads at most, or 1 when only the first creative is wanted.
    size_t n = std::min(assets.size(), atlases.size());
    if (!triggerForAllAssetsInSurface) n = std::min<size_t>(n, 1);
    auto* facade = ZephylConnectInternal::baseInstance.lock();
    for (size_t i = 0; i < n; ++i) {
        auto* asset = ServerAsset(assets[i].get());
        if (!asset || !atlases[i].Texture || !atlases[i].IsAssetInTexture(asset)) continue;
        // Test assets are kept out of the reports, but the log and the listeners below still get
        // them.
        if (!asset->IsTestAsset() && facade)
            facade->PushInGameAdLoadImpression(deps.UserId, TextOrEmpty(asset->sessionId()), TextOrEmpty(_adTextures->TextureInfo->textureId()),
                                               TextOrEmpty(surface.surfaceId()), _sceneObjectName, TextOrEmpty(asset->campaignId()),
                                               TextOrEmpty(asset->GetImageURL()), asset->GetImpressionURLs());
        LogUtils::ConditionalLog(GlobalLogFlags, Flags::TriggerLoadImpression, "#66FF66", Tag,
                                 "Load impression triggered: " + gameObject().name + " (" + TextOrEmpty(asset->GetImageURL()) + ")");
        _onLoadImpressionTriggered.Invoke(assets[i]);
    }
}

void ZephylInGameAdImpressionTracker::UpdateActiveAdAsset(const std::shared_ptr<ZephylInGameAdAssetData>& asset) {
    // A matching creative lets the interval run on even if it is a different object; null or
    // another creative ends it. This has to precede the assignment, because the report reads
    // _activeAdAsset.
    if (_activeAdAsset && !(asset && asset->Matches(_activeAdAsset.get()))) EndScreenTimeImpression();
    _activeAdAsset = asset;
}

void ZephylInGameAdImpressionTracker::Release() {
    // Reports the interval while the creative and textures are still set; the end call inside the
    // stop method then finds nothing open.
    EndScreenTimeImpression();
    StopOnEndOfFramesRoutine(false);
    _ad.reset();
    _adTextures.reset();
    _surfaceIndex = 0;
    _sceneObjectName.clear();
    _activeAdAsset.reset();
}

void ZephylInGameAdImpressionTracker::StartOnEndOfFramesRoutine() {
    // The flag makes repeated starts harmless and keeps ActiveTrackerCount at one per running
    // routine.
    if (_routineRunning || !gameObject().activeInHierarchy()) return;
    engine::RenderSystem::Ensure();
    _routineRunning = true;
    ++ActiveTrackerCount;
    _onEndOfFramesRoutine = StartRoutine(OnEndOfFrames());
}

void ZephylInGameAdImpressionTracker::StopOnEndOfFramesRoutine(bool lastWritesEventsToDisk) {
    if (!_routineRunning) return;
    // Ends the interval before the disk write below, so that its push can be part of what is
    // written.
    EndScreenTimeImpression();
    _routineRunning = false;
    _onEndOfFramesRoutine.Stop();
    // The count drops on each real stop, whatever the argument. With three running trackers
    // stopped by a pause it goes 2, 1, 0, and the third stop writes the file once for all of them.
    if (--ActiveTrackerCount == 0 && lastWritesEventsToDisk)
        if (auto* facade = ZephylConnectInternal::baseInstance.lock()) facade->WritePendingInGameAdImpressionEventsToDisk();
}

// Loops without an end of its own; StopOnEndOfFramesRoutine stops it through the handle. Waiting
// for the end of the frame lets the check use the cameras that rendered in it.
engine::Routine ZephylInGameAdImpressionTracker::OnEndOfFrames() {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        HandleFrame();
    }
}

void ZephylInGameAdImpressionTracker::OnEnable() { StartOnEndOfFramesRoutine(); }
void ZephylInGameAdImpressionTracker::OnDisable() { StopOnEndOfFramesRoutine(false); }
void ZephylInGameAdImpressionTracker::OnDestroy() { StopOnEndOfFramesRoutine(false); }
// Pausing asks for the disk write, while losing focus, disabling and destroying do not. If pause
// and focus loss both arrive, the second stop returns at once because the routine is already
// stopped.
void ZephylInGameAdImpressionTracker::OnApplicationPause(bool paused) {
    if (paused) StopOnEndOfFramesRoutine(true);
    else if (isActiveAndEnabled()) StartOnEndOfFramesRoutine();
}
void ZephylInGameAdImpressionTracker::OnApplicationFocus(bool focused) {
    if (!focused) StopOnEndOfFramesRoutine(false);
    else if (isActiveAndEnabled()) StartOnEndOfFramesRoutine();
}

double ZephylInGameAdImpressionTracker::ElapsedSeconds() const {
    // Cuts down to whole milliseconds. The small addend keeps a rounding error from costing one:
    // 249.9999999999 ms becomes 250, not 249.
    return std::floor((engine::Time::realtimeSinceStartup - _stopwatchStart) * 1000.0 + 1e-6) / 1000.0;
}

void ZephylInGameAdImpressionTracker::HandleFrame() {
    _debugImpressionData.clear();
    if (GlobalDebugVisualizeImpressions) ZephylInGameAdImpressionDebugDrawing::Ensure();
    // Tested once a frame, so an interval can run past the cutoff by part of a frame: with frames
    // at 29.99 s and 30.02 s it ends at 30.02 s. After the return, a surface that is still visible
    // opens a new interval in the next frame at the earliest.
    if (IsScreenTimeImpressionActive() && ElapsedSeconds() >= ScreenTimeCutoffSeconds) {
        EndScreenTimeImpression();
        return;
    }
    auto* ad = _ad.lock();
    if (!_adTextures || !_activeAdAsset || !ad || !ad->Renderer()) return;
    const bool visible = ValidateScreenTimeImpressionForFrame();
    // Acts when the answer changes; a visible surface with an open interval just lets it run.
    if (visible && !IsScreenTimeImpressionActive()) StartScreenTimeImpression();
    else if (!visible && IsScreenTimeImpressionActive()) EndScreenTimeImpression();
}

bool ZephylInGameAdImpressionTracker::ValidateScreenTimeImpressionForFrame() {
    auto& frame = FrameRenderingCameras();
    const auto& impressionCameras = ZephylInGameAds::ImpressionCameras();
    if (frame.cameras.empty() || !impressionCameras || impressionCameras->empty()) return false;
    auto* ad = _ad.lock();
    if (!ad || !ad->Renderer()) return false;
    const engine::Bounds worldBounds = ad->Renderer()->bounds();
    bool visible = false;
    for (auto& ref : *impressionCameras) {
        auto* camera = ref.lock();
        if (!camera) continue;
        auto it = std::find(frame.cameras.begin(), frame.cameras.end(), camera);
        if (it == frame.cameras.end()) continue;   // not rendered this frame
        // A cheap test of the whole box comes before the side-by-side measurement. The camera's
        // position in the list also picks its planes.
        if (!engine::Camera::TestPlanesAABB(frame.planes[size_t(it - frame.cameras.begin())], worldBounds)) continue;
        if (!GlobalDebugVisualizeImpressions) {
            // One passing camera settles the answer; in debug mode the loop goes on so that the
            // other cameras are measured too.
            if (ValidateScreenTimeImpressionForCamera(*camera)) return true;
        } else if (ValidateScreenTimeImpressionForCamera(*camera, &_debugImpressionData)) {
            visible = true;
        }
    }
    return visible;
}

// Bits 0 to 5 stand for the outer faces of the box sides and bits 6 to 11 for their inner faces.
// Camera and corners must be in the same local space. Take sides at x = 1 and x = -1 with a camera
// at x = 3: it is in front of the outer face at 1 and the inner face at -1, so those bits stay,
// while the other two for this axis are cleared. A camera exactly in a side's plane sees it
// edge-on and loses the bit.
int ZephylInGameAdImpressionTracker::StripIncorrectViewDirectionSideFlags(int flags, glm::vec3 cameraLocal,
                                                                          const std::array<glm::vec3, 8>& corners) {
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 n = MeshUtils::CubeNormals[size_t(i)];
        const int o = MeshUtils::GetOppositeCubeNormalIndex(i);
        if (glm::dot(n, cameraLocal - corners[size_t(MeshUtils::CubeFaces[size_t(i)][0])]) <= 0) flags &= ~(1 << i);
        // The inner face of the opposite side looks along this same normal, so it is tested with n
        // but with a corner of side o.
        if (glm::dot(n, cameraLocal - corners[size_t(MeshUtils::CubeFaces[size_t(o)][0])]) <= 0) flags &= ~(1 << (6 + o));
    }
    return flags;
}

// Passes if at least one flagged side meets the distance, angle and area limits together. Without
// debug it returns as soon as the answer is known; with debug, failed limits do not stop the
// measuring, they just keep the side from counting.
bool ZephylInGameAdImpressionTracker::ValidateScreenTimeImpressionForCamera(const engine::Camera& camera,
                                                                            std::vector<DebugImpressionData>* debug) {
    auto* ad = _ad.lock();
    if (!ad) return false;
    const glm::mat4 toWorld = ad->transform().localToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 cameraPosition = camera.transform().position();
    const glm::vec3 cameraLocal = glm::vec3(toLocal * glm::vec4(cameraPosition, 1));
    const auto& localCorners = ad->LocalBoundsCorners;
    int flags = StripIncorrectViewDirectionSideFlags(ad->ApproximateCubeSideFlags(), cameraLocal, localCorners);
    if (flags == 0) return false;
    // Measured to the object's origin, not to the nearest point of its box.
    const float distance = glm::length(ad->transform().position() - cameraPosition);
    const bool tooFar = Settings::ScreenTimeImpressionMaxDistanceEnabled && distance > Settings::ScreenTimeImpressionMaxDistance;
    if (tooFar && !debug) return false;
    DebugImpressionData data;

    std::array<glm::vec3, 8> world{}, screen{};
    for (size_t i = 0; i < 8; ++i) {
        world[i] = glm::vec3(toWorld * glm::vec4(localCorners[i], 1));
        screen[i] = camera.WorldToScreenPoint(world[i]);
    }
    const engine::Rect pixelRect = camera.pixelRect();
    const glm::vec2 screenSize = camera.targetSize();
    const double screenArea = double(screenSize.x) * double(screenSize.y);
    // Points back from the view direction, towards the camera, so it can be compared with a side's
    // normal. The 0 as fourth component leaves the object's position out of the transform.
    glm::vec3 view = glm::vec3(toLocal * glm::vec4(-camera.transform().forward(), 0));
    view = glm::length(view) <= 1e-5f ? glm::vec3(0) : glm::normalize(view);
    bool passed = false;
    for (int s = 0; s < 6; ++s) {
        const bool outward = (flags & (1 << s)) != 0, inward = (flags & (1 << (6 + s))) != 0;
        if (!outward && !inward) continue;
        const auto& face = MeshUtils::CubeFaces[size_t(s)];
        float angle = std::numeric_limits<float>::infinity();
        if (Settings::ScreenTimeImpressionMaxAngleEnabled || debug) {
            glm::vec3 centre(0);
            for (int c : face) centre += world[size_t(c)];
            centre /= 4.0f;
            const glm::vec3 toCamera = glm::vec3(toLocal * glm::vec4(cameraPosition - centre, 0));
            // An inner face looks into the box, so its normal is that of the opposite side.
            const glm::vec3 normal = MeshUtils::CubeNormals[size_t(inward ? MeshUtils::GetOppositeCubeNormalIndex(s) : s)];
            // The worse of two angles counts: where the camera stands and where it looks. With 20
            // and 60 degrees the side has 60 and fails a limit of 55.
            angle = std::max(AngleDegrees(toCamera, normal), AngleDegrees(view, normal));
        }
        const bool angleFails = Settings::ScreenTimeImpressionMaxAngleEnabled && angle > Settings::ScreenTimeImpressionMaxAngle;
        if (angleFails && !debug) continue;
        // The extremes start reversed, so the first corner replaces all four.
        float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
        for (int c : face) {
            minX = std::min(minX, screen[size_t(c)].x);
            maxX = std::max(maxX, screen[size_t(c)].x);
            minY = std::min(minY, screen[size_t(c)].y);
            maxY = std::max(maxY, screen[size_t(c)].y);
        }
        // Clamping drops what lies outside the camera's rect. With a rect from 0 to 1920, a side
        // from 2000 to 2100 has both ends moved to 1920 and gets width 0.
        minX = std::clamp(minX, pixelRect.x, pixelRect.xMax());
        maxX = std::clamp(maxX, pixelRect.x, pixelRect.xMax());
        minY = std::clamp(minY, pixelRect.y, pixelRect.yMax());
        maxY = std::clamp(maxY, pixelRect.y, pixelRect.yMax());
        // The area is the upright rectangle around the four corners, as a share of the whole
        // target and not of the camera's rect. On a 1920 x 1080 target, a 480 x 270 rectangle
        // gives 129600 / 2073600 = 0.0625. An empty target gives 0.
        const double area = screenArea > 0 ? double(maxX - minX) * double(maxY - minY) / screenArea : 0;
        const bool counts = !tooFar && !angleFails && area >= Settings::ScreenTimeImpressionMinScreenArea;
        if (!debug) {
            if (counts) return true;
            continue;
        }
        data.ScreenAreasAndAngles[size_t(s)] = {area, angle};
        if (counts) {
            data.ImpressionSideFlags |= (outward ? 1 << s : 0) | (inward ? 1 << (6 + s) : 0);
            passed = true;
        }
    }
    if (debug) {
        data.Camera = engine::Ref<engine::Camera>(const_cast<engine::Camera*>(&camera));
        data.WorldCorners = world;
        // Keeps the flags as they were before stripping, so sides seen from behind are included.
        data.ApproximateCubeSideFlags = ad->ApproximateCubeSideFlags();
        data.Distance = distance;
        debug->push_back(data);
    }
    return passed;
}

void ZephylInGameAdImpressionTracker::StartScreenTimeImpression() {
    _screenTimeImpressionStartTime = engine::Clock::UtcNow();
    _stopwatchStart = engine::Time::realtimeSinceStartup;
    auto* asset = ServerAsset(_activeAdAsset.get());
    LogUtils::ConditionalLog(GlobalLogFlags, Flags::StartScreenTimeImpression, "#99FF99", Tag,
                             "Screen time impression started: " + gameObject().name + " (" + (asset ? TextOrEmpty(asset->GetImageURL()) : "") + ")");
    // Called after the start time is set, so listeners already see the interval as active.
    _onStartScreenTimeImpression.Invoke(_activeAdAsset);
}

void ZephylInGameAdImpressionTracker::EndScreenTimeImpression() {
    // Makes the call harmless when no interval is open, which the many callers rely on.
    if (!_screenTimeImpressionStartTime) return;
    const int64_t start = DateTimeUtils::ParseUtcUnixTimeMilliseconds(*_screenTimeImpressionStartTime);
    // Rounds instead of truncating, because 1.234 * 1000 may come out slightly below 1234.
    const int64_t elapsed = int64_t(std::llround(ElapsedSeconds() * 1000.0));
    // Cleared before the push and the listeners, so a nested call from one of them returns at once
    // and does not report the interval twice.
    _screenTimeImpressionStartTime.reset();
    // Derived from the measured length, so a wall clock adjusted meanwhile does not distort the
    // interval: start 5000 and 1234 ms elapsed give 6234.
    const int64_t end = start + elapsed;
    auto* asset = ServerAsset(_activeAdAsset.get());
    if (asset && !asset->IsTestAsset() && _adTextures && _adTextures->TextureInfo) {
        auto deps = GetImpressionDependencies();
        auto* facade = ZephylConnectInternal::baseInstance.lock();
        const auto& surfaces = _adTextures->TextureInfo->surfaces();
        // Stays null if the index does not fit the surfaces; the interval is then still pushed,
        // with an empty surface ID.
        ZephylText surfaceId;
        if (_surfaceIndex >= 0 && _surfaceIndex < int(surfaces.size()) && surfaces[size_t(_surfaceIndex)])
            surfaceId = surfaces[size_t(_surfaceIndex)]->surfaceId();
        if (deps.Valid && facade)
            facade->PushInGameAdScreenTimeImpression(deps.UserId, TextOrEmpty(asset->sessionId()), TextOrEmpty(_adTextures->TextureInfo->textureId()),
                                                     TextOrEmpty(surfaceId), _sceneObjectName, TextOrEmpty(asset->campaignId()),
                                                     TextOrEmpty(asset->GetImageURL()), asset->GetImpressionURLs(), start, end);
    }
    const std::string url = asset ? TextOrEmpty(asset->GetImageURL()) : std::string();
    LogUtils::ConditionalLog(GlobalLogFlags, Flags::EndScreenTimeImpression, "#CCFFCC", Tag,
                             "Screen time impression ended: " + gameObject().name + " (" + (url.empty() ? std::string() : url + ", ") +
                                 std::to_string(elapsed) + "ms)");
    _onEndScreenTimeImpression.Invoke(_activeAdAsset);
}

} // namespace QuillfenZephylSDK
