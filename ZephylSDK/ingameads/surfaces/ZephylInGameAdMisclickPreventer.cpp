/*
 * Adds up how far each touch has travelled and derives the drag flag from it, once per frame.
 * Update and MovedDistance both go through UpdateTouchInfos, so whichever runs first in a frame
 * does the work and the other reads the same result. A touch's record outlives the frame in which
 * it ends, so a click handled in that frame still sees the drag.
 */
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdMisclickPreventer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace QuillfenZephylSDK {

ZephylInGameAdMisclickPreventer& ZephylInGameAdMisclickPreventer::EnsureInstance() {
    if (auto* existing = Instance.lock()) return *existing;
    auto& object = engine::GameObject::Create("ZephylInGameAdMisclickPreventer");
    engine::GameObject::DontDestroyOnLoad(&object);
    auto& preventer = object.AddComponent<ZephylInGameAdMisclickPreventer>();
    Instance = engine::Ref<ZephylInGameAdMisclickPreventer>(&preventer);
    return preventer;
}

void ZephylInGameAdMisclickPreventer::OnDestroy() {
    // A duplicate being destroyed leaves the registered instance in place.
    if (Instance.get() == this) Instance.reset();
}

void ZephylInGameAdMisclickPreventer::UpdateTouchInfos() {
    // A second pass in one frame would add deltaPosition twice and forget touches that ended in
    // this frame.
    if (_updatedFrame == engine::Time::frameCount) return;
    _updatedFrame = engine::Time::frameCount;
    ClearExpiredTouchInfos();
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        TouchInfo* info = nullptr;
        for (auto& t : _touchInfos)
            if (t.FingerId == touch.fingerId) info = &t;
        // Began restarts the record of a reused finger id. A touch first seen midway starts at 0
        // and still gets this frame's movement.
        if (touch.phase == engine::TouchPhase::Began || !info) {
            if (!info) info = &_touchInfos.emplace_back();
            *info = TouchInfo{touch.fingerId, 0, false};
        }
        // This is path length, not displacement: 8 pixels right and 8 back make 16, which passes
        // the limit of 15.
        if (touch.phase != engine::TouchPhase::Began) info->MovedDistance += glm::length(touch.deltaPosition);
        info->Ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    }
    _preventAdClick = false;
    for (auto& t : _touchInfos)
        if (t.MovedDistance >= MinDragDistancePixels) _preventAdClick = true;
}

// A touch that ended last frame is forgotten now.
void ZephylInGameAdMisclickPreventer::ClearExpiredTouchInfos() {
    // Runs backwards so that an erase does not shift entries still to be visited.
    for (size_t i = _touchInfos.size(); i-- > 0;)
        if (_touchInfos[i].Ended) _touchInfos.erase(_touchInfos.begin() + std::ptrdiff_t(i));
}

float ZephylInGameAdMisclickPreventer::MovedDistance(int fingerId) {
    UpdateTouchInfos();
    for (auto& t : _touchInfos)
        if (t.FingerId == fingerId) return t.MovedDistance;
    return 0;
}

void ZephylInGameAdMisclickPreventer::Update() { UpdateTouchInfos(); }

} // namespace QuillfenZephylSDK
