/*
 * Turns touches into ad clicks. Update follows one finger from press to release and tests both
 * points against the projected mesh; a release that still hits goes to OnClick, which filters it
 * and runs either the application's action or the default one. The default action reads the URL
 * from ActiveAdAsset, which the owning surface or its group replaces as creatives change. The
 * misclick preventer and the UI event system are requested in Awake, before the first Update needs
 * them.
 */
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdClickHandler.h"

#include "ZephylSDK/core/records/ZephylInGameAdAssetDataInternal.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdMisclickPreventer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/EventSystem.h"

namespace QuillfenZephylSDK {

void ZephylInGameAdClickHandler::Awake() {
    ZephylInGameAdMisclickPreventer::EnsureInstance();
    engine::EventSystem::current();   // taps reach us through the UI's pointer routing
}

// Can still return null when neither an own camera nor a main camera exists; Update then does
// nothing for that frame.
engine::Camera* ZephylInGameAdClickHandler::CameraForClicks() const {
    if (auto* camera = ClickCamera.lock()) return camera;
    return engine::Camera::main();
}

bool ZephylInGameAdClickHandler::HitTest(const engine::Camera& camera, glm::vec2 screen) const {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return false;
    const auto& mesh = *filter->mesh;
    const glm::mat4 m = transform().localToWorldMatrix();
    auto project = [&](int i, glm::vec3& out) {
        // An index outside the vertex list, or a point not in front of the camera (z of 0 or
        // less), rejects the whole triangle; triangles are not clipped, so one such corner is
        // enough.
        if (i < 0 || size_t(i) >= mesh.vertices.size()) return false;
        out = camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(mesh.vertices[size_t(i)], 1)));
        return out.z > 0;
    };
    // The sign tells on which side of the line from a to b the point lies. For corners (0,0),
    // (10,0), (0,10), the point (2,2) gives 20, 60, 20 and is inside; (8,8) gives 80, -60, 80 and
    // is outside.
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        glm::vec3 a, b, c;
        if (!project(mesh.triangles[t], a) || !project(mesh.triangles[t + 1], b) || !project(mesh.triangles[t + 2], c)) continue;
        float d1 = side(a, b, screen), d2 = side(b, c, screen), d3 = side(c, a, screen);
        bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
        // Only mixed signs mean a miss, so both windings are accepted and a point exactly on an
        // edge, where a value is 0, still hits.
        if (!(negative && positive)) return true;
    }
    return false;
}

void ZephylInGameAdClickHandler::Update() {
    auto* camera = CameraForClicks();
    if (!camera) return;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            // Only the first finger to land on the surface is followed; further touches are
            // ignored until it lifts, and -1 means none is held.
            if (_pressedFinger < 0 && HitTest(*camera, touch.position)) _pressedFinger = touch.fingerId;
        } else if ((touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) &&
                   touch.fingerId == _pressedFinger) {
            // Cleared for a cancelled touch as well, which ends the press without a click, and
            // before the second hit test, so a finger that slid off the surface does not stay
            // held.
            _pressedFinger = -1;
            if (touch.phase == engine::TouchPhase::Ended && HitTest(*camera, touch.position)) OnClick(touch.position, touch.fingerId);
        }
    }
}

// Without a preventer no tap counts as a misclick. The distance limit is inclusive: a finger that
// moved exactly MinDragDistancePixels is already treated as dragging.
bool ZephylInGameAdClickHandler::IsMisclick(int fingerId) const {
    auto* preventer = ZephylInGameAdMisclickPreventer::Instance.lock();
    if (!preventer) return false;
    return preventer->PreventAdClick() || preventer->MovedDistance(fingerId) >= ZephylInGameAdMisclickPreventer::MinDragDistancePixels;
}

bool ZephylInGameAdClickHandler::ShouldIgnoreUIElement(const engine::GameObject* element) const {
    for (auto& ignore : IgnoreUIElements)
        if (auto* o = ignore.Object.lock(); o && o == element) return true;
    return false;
}

// Our UI reports the topmost graphic under a point; an ignored one lets the click through.
bool ZephylInGameAdClickHandler::IsClickBlockedByUI(glm::vec2 screen) const {
    auto* hit = engine::EventSystem::current().Raycast(screen);
    if (!hit || ShouldIgnoreUIElement(hit)) return false;
    engine::Log::Info("Ad click blocked by " + hit->name + ".");
    return true;
}

// The UI raycast comes after the cheaper checks, so its log line appears only for taps that would
// otherwise count. A custom action replaces the default entirely: no URL is opened and no click is
// logged here.
void ZephylInGameAdClickHandler::OnClick(glm::vec2 screen, int fingerId) {
    if (!ClicksEnabled) return;
    if (IsMisclick(fingerId)) return;
    if (PreventClicksThroughUI && IsClickBlockedByUI(screen)) return;
    if (CustomClickAction) {
        CustomClickAction();
        return;
    }
    DefaultClickAction();
}

ZephylText ZephylInGameAdClickHandler::GetClickURL(const ZephylInGameAdAssetData* asset) {
    // The cast gives null for a null asset and for one of another type, so both end as no URL.
    if (auto* internal = dynamic_cast<const ZephylInGameAdAssetDataInternal*>(asset)) return internal->GetClickURL();
    return std::nullopt;
}

void ZephylInGameAdClickHandler::DefaultClickAction() {
    ZephylText url = GetClickURL(ActiveAdAsset.get());
    if (!IsNullOrEmpty(url)) {
        // Click URLs come from the backend: only web links go to the browser.
        if (engine::Platform::IsWebUrl(*url)) engine::Platform::urlOpener().Open(*url);
        else engine::Log::Warning("Ad click URL not opened: it is not an http or https URL.");
    }
    // Logged even when nothing was opened, with a placeholder for a missing URL.
    LogUtils::ConditionalLog(GlobalLogFlags, ZephylInGameAdClickHandlerLogFlags::Click, "#66CC66", "ZephylInGameAdClickHandler",
                             "Clicked " + gameObject().name + " - URL: " + (IsNullOrEmpty(url) ? std::string("(No URL)") : *url));
}

} // namespace QuillfenZephylSDK
