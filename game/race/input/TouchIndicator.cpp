/*
 * Draws a marker that eases towards the tracked touch position and between scale 0 and 4. Awake
 * only subscribes to the tracker's static announcement; the start and end handlers are attached
 * when a tracker announces itself, so this Awake has to come before the tracker's.
 */
#include "game/race/input/TouchIndicator.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/input/TouchManager.h"

namespace Korvella::Core {

void TouchIndicator::Awake() {
    awake_ = TouchManager::OnAwake.Add([this] { TrackerRegistered(); });
    for (auto& image : myImages)
        if (auto* i = image.lock()) i->SetEnabled(false);
}

void TouchIndicator::TrackerRegistered() {
    auto* tracker = TouchManager::instance.lock();
    if (!tracker) return;
    started_ = tracker->OnTouchStarted.Add([this] {
        for (auto& image : myImages)
            if (auto* i = image.lock()) i->SetEnabled(true);
        touchOn = true;
        // Jumps straight to the touch, so the marker does not slide over from where the last one
        // ended.
        if (auto* rect = recTransform.lock()) rect->transform().SetPosition2D(TouchManager::TouchPos());
    });
    ended_ = tracker->OnTouchEnded.Add([this] { touchOn = false; });
}

void TouchIndicator::Update() {
    auto* rect = recTransform.lock();
    if (!rect) return;
    float k = engine::Mathf::Clamp01(engine::Time::deltaTime * 20);
    glm::vec2 at = rect->transform().position2D();
    // At 60 frames a second k is about 0.33, so a third of the remaining way goes each frame; the
    // clamp keeps a long frame from overshooting.
    rect->transform().SetPosition2D(at + (TouchManager::TouchPos() - at) * k);
    glm::vec3 target = touchOn ? glm::vec3(4) : glm::vec3(0);
    glm::vec3& scale = rect->transform().localScale;
    scale += (target - scale) * k;
}

} // namespace Korvella::Core
