#pragma once
// Turns a pointer down and up on its object into a swipe when it was quick and long enough
// and meets the authored limits per axis. Callers read the sign of the swipe's x.
#include "ZephylSDK/ui/widgets/ZephylGesture.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

#include <optional>

namespace QuillfenZephylSDK {

class ZephylGestureDetector : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Event<const ZephylGesture&> OnGestureDetected;
    ZephylGestureType GestureTypesToDetect = ZephylGestureType::Swipe;
    ZephylSwipeGestureRequirements SwipeRequirements;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    virtual std::optional<ZephylGesture> DetectGesture(const engine::PointerEventData& pointerUp, float currentTime) const;
    virtual std::optional<ZephylGesture> DetectSwipe(const engine::PointerEventData& pointerUp, float currentTime) const;
    // Real time since start-up, not slowed by the time scale.
    virtual float GetCurrentTime() const;
    static bool FulfillsMinDirectionRequirement(float value, const ZephylGestureDirectionRequirement& req);
    static bool FulfillsMaxDirectionRequirement(float value, const ZephylGestureDirectionRequirement& req);

    struct PointerDownInfo {
        float Timestamp = 0;
        glm::vec2 Position{0, 0};
    };
    bool pointerDown() const { return _pointerDown; }
    PointerDownInfo _pointerDownInfo;

private:
    bool _pointerDown = false;
};

} // namespace QuillfenZephylSDK
